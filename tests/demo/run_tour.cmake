# Runs `zeko --demo --headless` with its scratch folder under WORK and checks the tour's pictures.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} ${ZEKO} --demo --headless
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the demo tour failed (${result})")
endif()
file(GLOB pictures ${WORK}/zeko-demo-*/tour/*.png)
list(LENGTH pictures count)
if(count LESS 12)
  message(FATAL_ERROR "the demo tour left ${count} pictures, not 12")
endif()
