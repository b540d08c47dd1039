# Runs one headless script with a sensor on COM2: in a fresh work folder holding a copy of the
# data directory and the configuration given.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
file(COPY ${DATA}/ DESTINATION ${WORK}/data)
file(COPY ${CONFIG} DESTINATION ${WORK}/root)
execute_process(
  COMMAND ${ZEKO} --headless --script ${SCRIPT} --data ${WORK}/data --root ${WORK}/root
          --com2 ${COM2}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario failed (${result})")
endif()
