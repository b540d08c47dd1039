# Shows each layering rule of the build failing on a small fixture, beside a clean fixture that
# passes, so that the rule cannot pass by failing on everything:
#   cmake -DRULE=<engine_includes_backend|backend_includes_engine|engine_calls_host>
#         -DSOURCE=<repo> -DCXX=<compiler> -DWORK=<dir> -P check_layering.cmake
set(fixtures ${CMAKE_CURRENT_LIST_DIR}/fixtures)
set(checker ${SOURCE}/cmake/check_engine_includes.cmake)
file(MAKE_DIRECTORY ${WORK})

# Runs the include checker with the fixture as the one file of the given layer.
function(check_includes layer fixture result output)
  file(WRITE ${WORK}/${RULE}-list.txt "${fixtures}/${fixture}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -D${layer}_LIST=${WORK}/${RULE}-list.txt -P ${checker}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# Compiles the fixture as an engine source file is compiled.
function(compile_engine fixture result output)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -include ${SOURCE}/cmake/engine_forbidden.h
            -I${SOURCE}/src ${fixtures}/${fixture}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

function(expect_failure code out expected what)
  if(code EQUAL 0)
    message(FATAL_ERROR "${what} passed the check")
  endif()
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "${what} failed without naming \"${expected}\":\n${out}")
  endif()
endfunction()

if(RULE STREQUAL "engine_includes_backend" OR RULE STREQUAL "backend_includes_engine")
  if(RULE STREQUAL "engine_includes_backend")
    set(layer ENGINE)
    set(clean engine_clean.cpp)
    set(expected "engine_includes_backend.cpp: #include \"platform/host/disk_files.h\"")
  else()
    set(layer BACKEND)
    set(clean backend_clean.cpp)
    set(expected "backend_includes_engine.cpp: #include \"core/text.h\"")
  endif()
  check_includes(${layer} ${clean} code out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the clean fixture failed the include check:\n${out}")
  endif()
  check_includes(${layer} ${RULE}.cpp code out)
  expect_failure(${code} "${out}" "${expected}" "${RULE}.cpp")
elseif(RULE STREQUAL "engine_calls_host")
  compile_engine(engine_clean.cpp code out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the clean fixture does not compile as engine code:\n${out}")
  endif()
  compile_engine(engine_calls_host.cpp code out)
  foreach(name getenv system time rand srand fopen printf exit abort sleep usleep)
    expect_failure(${code} "${out}" "ENGINE_MUST_NOT_CALL_${name}" "a call of ${name}")
  endforeach()
else()
  message(FATAL_ERROR "no such rule: ${RULE}")
endif()
