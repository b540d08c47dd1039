# The build's layering rules, each shown failing on a fixture: engine code including a back
# end's header, a back end including an engine header, engine code calling the host.
foreach(rule engine_includes_backend backend_includes_engine engine_calls_host)
  add_test(NAME layering.${rule}
    COMMAND ${CMAKE_COMMAND} -DRULE=${rule} -DSOURCE=${CMAKE_SOURCE_DIR} -DCXX=${CMAKE_CXX_COMPILER}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layering -P ${CMAKE_CURRENT_LIST_DIR}/check_layering.cmake)
endforeach()
