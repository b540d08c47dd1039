# The installed tree: `cmake --install` into a temporary prefix, then the installed program
# started headless from an empty working directory finds its bundled maps; a copy of it with no
# data beside it ends with the catalogue's "-NotFound" and says where it looked.
add_test(NAME install.tree
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/install-tree
          -P ${CMAKE_CURRENT_LIST_DIR}/install_tree.cmake)

# The README's run command, then `cmake --install` of what it built: a build of its own from
# the source tree (minutes), the test tool chain not needed for it.
add_test(NAME install.after_run
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/after_run.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/install-after-run)
set_tests_properties(install.after_run PROPERTIES TIMEOUT 1200 LABELS slow)
