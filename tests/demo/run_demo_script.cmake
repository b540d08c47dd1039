# Runs one headless script against the built-in TNC with the demo's maps, traffic and
# configuration, in a fresh work folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data/demo ${WORK}/root)
file(COPY ${SOURCE}/data/maps/ DESTINATION ${WORK}/data)
file(COPY ${SOURCE}/data/demo/traffic.txt DESTINATION ${WORK}/data/demo)
file(COPY ${SOURCE}/data/demo/CFIG214.ZEK DESTINATION ${WORK}/root)
execute_process(
  COMMAND ${ZEKO} --headless --script ${SCRIPT} --com1 sim --data ${WORK}/data --root ${WORK}/root
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "demo script failed (${result})")
endif()
