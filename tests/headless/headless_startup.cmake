# `zeko --headless` runs the start-up in simulated time, writes the screen as a PNG and says
# where it is; so does `zeko` where there is no display (MODE window).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
file(COPY ${MAPS}/ DESTINATION ${WORK}/data)
if(MODE STREQUAL "window")
  set(headless)
else()
  set(headless --headless)
endif()
execute_process(
  COMMAND ${ZEKO} ${headless} --data ${WORK}/data --root ${WORK}/root --snapshot ${WORK}/start.png
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit status ${result}: ${output}${errors}")
endif()
if(NOT EXISTS ${WORK}/start.png)
  message(FATAL_ERROR "no snapshot written: ${output}${errors}")
endif()
file(READ ${WORK}/start.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the snapshot is not a PNG")
endif()
# Without a display stderr says so and nothing else: no word from the window system's probing.
if(MODE STREQUAL "window" AND NOT errors STREQUAL "zeko: no display (DISPLAY is not set); the station runs headless instead\n")
  message(FATAL_ERROR "stderr holds more than the missing display: ${errors}")
endif()
string(FIND "${output}" "${WORK}/start.png" said)
if(said EQUAL -1)
  message(FATAL_ERROR "it did not say where the snapshot is: ${output}")
endif()
