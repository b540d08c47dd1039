# The demo's headless tour, as the README's run command gives it on a machine without a
# display: it must run to its end and leave every picture it names.
add_test(NAME demo.tour
  COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/demo-tour
          -P ${CMAKE_CURRENT_LIST_DIR}/run_tour.cmake)
