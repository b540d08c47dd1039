# Shows each rule of the floors check failing on a planted tree, and the real tree passing:
#   cmake -DRULE=<rule> -DSOURCE=<repo> -DCXX=<compiler> -DWORK=<dir> -P check_layering.cmake
set(fixtures ${CMAKE_CURRENT_LIST_DIR}/fixtures)
set(checker ${SOURCE}/cmake/check_floors.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the floors check over `root` with `table`.
function(check_floors root table result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DTABLE=${table} -P ${checker}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# A tree of one file, `path`, holding `text`, checked against the real table.
function(check_planted path text result output)
  file(REMOVE_RECURSE ${WORK}/tree)
  file(WRITE ${WORK}/tree/${path} "${text}")
  check_floors(${WORK}/tree ${SOURCE}/cmake/floors.txt code out)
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
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} failed without naming \"${expected}\":\n${out}")
  endif()
endfunction()

# A planted include, refused with its file and include named; the same file with an include
# the table allows passes, so the rule cannot pass by failing on everything.
function(expect_planted_refused path bad good expected)
  check_planted(${path} "${good}\n" code out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "an allowed include failed the check:\n${out}")
  endif()
  check_planted(${path} "${good}\n${bad}\n" code out)
  expect_failure(${code} "${out}" "${path}: ${bad} (${expected})" "${path}")
endfunction()

if(RULE STREQUAL "tree_is_clean")
  check_floors(${SOURCE} ${SOURCE}/cmake/floors.txt code out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the tree fails its own floors:\n${out}")
  endif()
elseif(RULE STREQUAL "include_up_a_floor")
  # The ground of data including a room above it.
  expect_planted_refused(src/state/planted.h "#include \"map/view.h\""
                         "#include \"core/text.h\"" "state may not include map")
elseif(RULE STREQUAL "include_closing_a_circle")
  # The files include the tables; the tables calling into the files would close a circle.
  expect_planted_refused(src/stations/planted.cpp "#include \"files/track_history.h\""
                         "#include \"state/state.h\"" "stations may not include files")
  # Decode and transmit both stand on the TNC link, neither on the other.
  expect_planted_refused(src/transmit/planted.cpp "#include \"decode/intake.h\""
                         "#include \"link/tnc_link.h\"" "transmit may not include decode")
elseif(RULE STREQUAL "table_with_a_circle")
  file(STRINGS ${SOURCE}/cmake/floors.txt lines)
  set(table "")
  foreach(line ${lines})
    if(line MATCHES "^stations ")
      string(APPEND line " files")
    endif()
    string(APPEND table "${line}\n")
  endforeach()
  file(WRITE ${WORK}/floors.txt "${table}")
  file(MAKE_DIRECTORY ${WORK}/empty)
  check_floors(${WORK}/empty ${WORK}/floors.txt code out)
  expect_failure(${code} "${out}" "include each other in a circle" "a table with a circle")
elseif(RULE STREQUAL "backend_includes_engine")
  expect_planted_refused(backends/host/planted.cpp "#include \"decode/intake.h\""
                         "#include \"platform/serial.h\"" "host may not include decode")
elseif(RULE STREQUAL "engine_includes_host")
  expect_planted_refused(src/map/planted.cpp "#include <unistd.h>"
                         "#include <string>" "engine code includes a host header")
elseif(RULE STREQUAL "engine_calls_host")
  compile_engine(engine_clean.cpp code out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the clean fixture does not compile as engine code:\n${out}")
  endif()
  compile_engine(engine_calls_host.cpp code out)
  foreach(name getenv system time rand srand fopen printf exit abort sleep usleep)
    expect_failure(${code} "${out}" "ENGINE_MUST_NOT_CALL_${name}" "a call of ${name}")
  endforeach()
  expect_failure(${code} "${out}" "poisoned" "a call of _Exit")
else()
  message(FATAL_ERROR "no such rule: ${RULE}")
endif()
