# The window under a virtual X display: start the station, type at its first question, see the
# next one come, end it; then end a running station and find its situation saved. Skipped only where there is no Xvfb or xdotool.
add_test(NAME window.smoke
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/smoke.sh $<TARGET_FILE:zeko> ${CMAKE_SOURCE_DIR}/data/maps
          ${CMAKE_SOURCE_DIR}/data/demo/CFIG214.ZEK ${CMAKE_CURRENT_BINARY_DIR}/window-smoke)
set_tests_properties(window.smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The keyboard mapping of the window is tested without a window.
target_link_libraries(window_tests PRIVATE zeko_sdl)

# A flood of new beacons on a pseudo-terminal TNC: a key and the close are still taken.
add_test(NAME window.flood
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/flood.sh $<TARGET_FILE:zeko> ${CMAKE_SOURCE_DIR}/data/maps
          ${CMAKE_SOURCE_DIR}/data/demo/CFIG214.ZEK ${CMAKE_CURRENT_BINARY_DIR}/window-flood)
set_tests_properties(window.flood PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# An idle window sleeps until its display has an event: a key is still taken at once.
add_test(NAME window.idle_key
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/idle_key.sh $<TARGET_FILE:zeko> ${CMAKE_SOURCE_DIR}/data/maps
          ${CMAKE_SOURCE_DIR}/data/demo/CFIG214.ZEK ${CMAKE_CURRENT_BINARY_DIR}/window-idle-key)
set_tests_properties(window.idle_key PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# A window session recorded, and the recording replayed in a window made faster with F12.
add_test(NAME window.record
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/record.sh $<TARGET_FILE:zeko> ${CMAKE_SOURCE_DIR}/data/maps
          ${CMAKE_SOURCE_DIR}/data/demo/CFIG214.ZEK ${CMAKE_CURRENT_BINARY_DIR}/window-record)
set_tests_properties(window.record PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
# The four ways a station is ended from outside: its display lost, SIGHUP, SIGINT, SIGTERM.
add_test(NAME window.endings
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/endings.sh $<TARGET_FILE:zeko> ${CMAKE_CURRENT_BINARY_DIR}/window-endings)
set_tests_properties(window.endings PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)

# In the sanitizer build the GL driver that SDL loads at run time leaks at exit, and
# LeakSanitizer cannot name its frames for a suppression: leak checking is off for these
# tests there; address and undefined-behaviour errors still fail them.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  set_tests_properties(window.smoke window.flood window.idle_key window.record window.endings PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
