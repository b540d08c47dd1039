# The demo's headless tour, as the README's run command gives it on a machine without a
# display: it must run to its end and leave every picture it names.
add_test(NAME demo.tour
  COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/demo-tour
          -P ${CMAKE_CURRENT_LIST_DIR}/run_tour.cmake)

# Messages with the demo station that takes part in them.
add_test(NAME demo.messages
  COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DSOURCE=${CMAKE_SOURCE_DIR}
          -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/messages.zs -DWORK=${CMAKE_CURRENT_BINARY_DIR}/demo-messages
          -P ${CMAKE_CURRENT_LIST_DIR}/run_demo_script.cmake)
