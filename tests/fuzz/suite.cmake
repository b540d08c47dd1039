# The fuzz targets over what the station reads from outside. They need clang's libFuzzer, so the
# suite builds them in a separate clang build under the build tree (ZEKO_FUZZ=ON) and runs each
# for a bounded time over its committed corpus; new interesting inputs stay in the build tree.
set(ZEKO_FUZZ_TARGETS intake config maps kiss files sensors recording records gpsd tcp traffic webpaths)

if(ZEKO_FUZZ)
  foreach(target ${ZEKO_FUZZ_TARGETS})
    add_executable(fuzz_${target} ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzz.cpp)
    target_link_libraries(fuzz_${target} PRIVATE zeko_test_support)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endforeach()
  target_link_libraries(fuzz_webpaths PRIVATE zeko_web)
else()
  set(ZEKO_FUZZ_SECONDS 45 CACHE STRING "How long the suite runs each fuzz target")
  foreach(target ${ZEKO_FUZZ_TARGETS})
    add_test(NAME fuzz.${target}
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}/fuzz-build
              -DGENERATOR=${CMAKE_GENERATOR} -DTARGET=${target} -DSECONDS=${ZEKO_FUZZ_SECONDS}
              -P ${CMAKE_CURRENT_LIST_DIR}/run_fuzz.cmake)
    # The first run builds the engine with clang and the sanitizers before fuzzing.
    # The targets share one clang build, so they take turns.
    set_tests_properties(fuzz.${target} PROPERTIES TIMEOUT 1800 LABELS fuzz RESOURCE_LOCK fuzz-build)
  endforeach()
endif()
