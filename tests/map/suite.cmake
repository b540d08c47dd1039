# The map screen's end-to-end scripts, run with the bundled maps as the data directory; a script
# whose name ends in _cga runs on the 640x200 display.
file(GLOB MAP_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scenarios/*.zs)
foreach(script ${MAP_SCENARIOS})
  get_filename_component(name ${script} NAME_WE)
  if(name MATCHES "_cga$")
    add_test(NAME scenario.${name}
      COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DVIDEO=cga -DSCRIPT=${script}
              -DMAPS=${CMAKE_SOURCE_DIR}/data/maps -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario-${name}
              -P ${CMAKE_SOURCE_DIR}/tests/headless/video_fallback.cmake)
  else()
    add_test(NAME scenario.${name}
      COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DSCRIPT=${script}
              -DDATA=${CMAKE_SOURCE_DIR}/data/maps -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario-${name}
              -P ${CMAKE_SOURCE_DIR}/tests/scenarios/run_scenario.cmake)
  endif()
endforeach()
