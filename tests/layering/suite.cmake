# The build's floors, each rule shown failing on a small planted tree beside the clean real
# tree: an include that runs up a floor, one that would close a circle, a table that runs in a
# circle, a back end reaching into the engine, engine code including or calling the host.
foreach(rule tree_is_clean include_up_a_floor include_closing_a_circle table_with_a_circle
             backend_includes_engine engine_includes_host engine_calls_host)
  add_test(NAME layering.${rule}
    COMMAND ${CMAKE_COMMAND} -DRULE=${rule} -DSOURCE=${CMAKE_SOURCE_DIR} -DCXX=${CMAKE_CXX_COMPILER}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layering/${rule} -P ${CMAKE_CURRENT_LIST_DIR}/check_layering.cmake)
endforeach()
