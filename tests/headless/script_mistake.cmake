# A script with a mistake is refused before anything runs, naming the file and line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/root)
file(WRITE ${WORK}/bad.zs "# a comment\nboot\nkey enter nosuchkey\n")
execute_process(
  COMMAND ${ZEKO} --headless --script ${WORK}/bad.zs --data ${WORK}/data --root ${WORK}/root
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 2)
  message(FATAL_ERROR "exit status ${result}, not 2: ${output}${errors}")
endif()
string(FIND "${errors}" "bad.zs:3: no key is called \"nosuchkey\"" said)
if(said EQUAL -1)
  message(FATAL_ERROR "the mistake was not reported: ${errors}")
endif()
