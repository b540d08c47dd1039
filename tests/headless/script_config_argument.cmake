# A script run takes the /XXX of its command line as the station's start does: the plain
# "boot" reads CFIG214.XXX (the view of the mobile configuration, range .125), without
# asking the questions.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
file(COPY ${MAPS}/ DESTINATION ${WORK}/data)
file(COPY_FILE ${CONFIG} ${WORK}/root/CFIG214.TST)
file(WRITE ${WORK}/boot.zs "clock 1996-09-14 12:00:00.00\nboot\nrun 3\n"
           "expect-contains 1 \"Rng.125 Miles\"\n")
execute_process(
  COMMAND ${ZEKO} --headless --script ${WORK}/boot.zs /TST --data ${WORK}/data --root ${WORK}/root
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the /TST configuration was not read (${result}): ${output}${errors}")
endif()
