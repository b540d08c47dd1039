# The situation page: its server's unit tests link the web back end; the page itself is tested
# in Debian's chromium driven by npm's playwright-core.
target_link_libraries(web_tests PRIVATE zeko_web)
find_program(NODE node)
add_test(NAME web.situation_page
  COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/situation_page.test.mjs $<TARGET_FILE:zeko>
          ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/tests/web)
set_tests_properties(web.situation_page PROPERTIES TIMEOUT 120)
