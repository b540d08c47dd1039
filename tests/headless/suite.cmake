# The command line of the program: version and usage, a mistaken option, the headless start-up
# with its PNG snapshot (asked for, and where there is no display), a script with a mistake in
# it, a script taking the command line's /XXX, and the CGA and mono fall-backs.
add_test(NAME zeko.version COMMAND zeko --version)
set_tests_properties(zeko.version PROPERTIES PASS_REGULAR_EXPRESSION "^3\\.06\n$")
add_test(NAME zeko.help COMMAND zeko --help)
set_tests_properties(zeko.help PROPERTIES
  PASS_REGULAR_EXPRESSION "--script FILE.*--snapshot FILE.*--version")
add_test(NAME zeko.unknown_option COMMAND zeko --no-such-option)
set_tests_properties(zeko.unknown_option PROPERTIES WILL_FAIL TRUE)
add_test(NAME zeko.headless_startup
  COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DMAPS=${CMAKE_SOURCE_DIR}/data/maps
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/headless-startup
          -P ${CMAKE_CURRENT_LIST_DIR}/headless_startup.cmake)
add_test(NAME zeko.no_display_falls_back
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          --unset=XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy
          ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DMAPS=${CMAKE_SOURCE_DIR}/data/maps
          -DMODE=window -DWORK=${CMAKE_CURRENT_BINARY_DIR}/no-display
          -P ${CMAKE_CURRENT_LIST_DIR}/headless_startup.cmake)
add_test(NAME zeko.script_mistake
  COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko>
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/script-mistake
          -P ${CMAKE_CURRENT_LIST_DIR}/script_mistake.cmake)
foreach(video cga mono)
  add_test(NAME zeko.video_${video}
    COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DVIDEO=${video}
            -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/video_${video}.zs -DMAPS=${CMAKE_SOURCE_DIR}/data/maps
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/video-${video}
            -P ${CMAKE_CURRENT_LIST_DIR}/video_fallback.cmake)
endforeach()
add_test(NAME zeko.script_config_argument
  COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DMAPS=${CMAKE_SOURCE_DIR}/data/maps
          -DCONFIG=${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/config/mobile
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/script-config-argument
          -P ${CMAKE_CURRENT_LIST_DIR}/script_config_argument.cmake)
