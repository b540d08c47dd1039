# Runs a headless script with a --video adapter in a fresh work folder holding the maps.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
file(COPY ${MAPS}/ DESTINATION ${WORK}/data)
execute_process(
  COMMAND ${ZEKO} --headless --video ${VIDEO} --script ${SCRIPT} --data ${WORK}/data
          --root ${WORK}/root
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the ${VIDEO} run failed (${result})")
endif()
