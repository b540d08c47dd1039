# Builds one fuzz target with clang, libFuzzer and the address and undefined-behaviour
# sanitizers, then runs it for SECONDS over its committed corpus. Called by ctest:
#   cmake -DSOURCE=<repo> -DBUILD=<dir> -DGENERATOR=<gen> -DTARGET=<name> -DSECONDS=<n> -P run_fuzz.cmake
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
set(SANITIZERS "-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined \
-fsanitize-coverage-ignorelist=${SOURCE}/tests/fuzz/coverage_ignore.txt")
# Configured every time, so that a fuzz target added since the last run is known.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G ${GENERATOR}
          -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
          -DCMAKE_CXX_FLAGS=${SANITIZERS} -DZEKO_FUZZ=ON -DZEKO_BENCH=OFF
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  file(REMOVE ${BUILD}/CMakeCache.txt)
  message(FATAL_ERROR "configuring the fuzz build failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target fuzz_${TARGET} -j ${cores}
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building fuzz_${TARGET} failed")
endif()

set(corpus ${SOURCE}/tests/fuzz/corpus/${TARGET})
set(found ${BUILD}/found/${TARGET})
set(artifacts ${BUILD}/artifacts/${TARGET}/)
file(MAKE_DIRECTORY ${found} ${artifacts})
execute_process(
  COMMAND ${BUILD}/fuzz_${TARGET} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -max_len=2048 -print_final_stats=1 -artifact_prefix=${artifacts}
          -dict=${SOURCE}/tests/fuzz/${TARGET}.dict ${found} ${corpus}
  RESULT_VARIABLE fuzzed)
if(NOT fuzzed EQUAL 0)
  file(GLOB crashes ${artifacts}*)
  message(FATAL_ERROR "fuzz_${TARGET} found a failing input: ${crashes}")
endif()
