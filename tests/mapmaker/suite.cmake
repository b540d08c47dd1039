# The map maker's tests drive its core library.
if(TARGET mapmaker_tests)
  target_link_libraries(mapmaker_tests PRIVATE zeko_mapmaker_core)
endif()
# The bundled maps around the demo home at 8 to 256 miles, against the pictures kept.
add_test(NAME mapmaker.views
  COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DSOURCE=${CMAKE_SOURCE_DIR}
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/mapmaker-views
          -P ${CMAKE_SOURCE_DIR}/tests/mapmaker/views/run.cmake)
