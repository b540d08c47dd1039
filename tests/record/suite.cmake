# A session recorded and replayed headless: the same screens at the end, a recording cut by
# kill -9, files refused or partly unreadable, a full disk, the tracks of a recording as GPX.
add_test(NAME record.record_replay
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/record_replay.sh $<TARGET_FILE:zeko> $<TARGET_FILE:zeko-export>
          ${CMAKE_SOURCE_DIR}/data/maps
          ${CMAKE_SOURCE_DIR}/data/demo/CFIG214.ZEK ${CMAKE_CURRENT_LIST_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/record-replay)
set_tests_properties(record.record_replay PROPERTIES TIMEOUT 120)
