# Runs one headless script in a fresh work folder holding a copy of the data directory.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
execute_process(
  COMMAND ${ZEKO} --headless --script ${SCRIPT} --data ${WORK}/data --root ${WORK}/root
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario failed (${result})")
endif()
