# Runs `zeko --demo --headless` with TMPDIR under WORK and checks the tour's pictures, and that
# the demo's scratch copy is gone at the end (or kept, and said so, with --keep).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} ${ZEKO} --demo --headless
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the demo tour failed (${result})")
endif()
file(GLOB pictures ${WORK}/zeko-tour-*/*.png)
list(LENGTH pictures count)
if(count LESS 12)
  message(FATAL_ERROR "the demo tour left ${count} pictures, not 12")
endif()
file(GLOB scratch ${WORK}/zeko-demo-*)
if(scratch)
  message(FATAL_ERROR "the demo left its scratch copy behind: ${scratch}")
endif()

# With --keep the scratch copy stays where the demo says.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} ${ZEKO} --demo --headless --keep
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(GLOB scratch ${WORK}/zeko-demo-*)
if(NOT result EQUAL 0 OR NOT scratch OR NOT EXISTS ${scratch}/data/MAPLIST.map)
  message(FATAL_ERROR "--keep did not keep the scratch copy: ${output}${errors}")
endif()
string(FIND "${output}" "kept in ${scratch}" said)
if(said EQUAL -1)
  message(FATAL_ERROR "--keep did not say where the scratch copy is: ${output}")
endif()
