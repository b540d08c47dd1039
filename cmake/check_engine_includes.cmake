# Fails the build when the layers mix:
#  - engine code (listed in ENGINE_LIST) includes a host header, a back end's header or a
#    device's: the engine talks to the host only through the platform interfaces;
#  - a back end or device (listed in BACKEND_LIST) includes an engine header: the platform
#    uses nothing of the engine. The front ends that start the engine are not listed.
#   cmake -DENGINE_LIST=<file> -DBACKEND_LIST=<file> [-DSTAMP=<file>] -P check_engine_includes.cmake
# Each list holds one path a line; either may be left out.
set(HOST_HEADER "SDL[^>\"]*|unistd\\.h|fcntl\\.h|termios\\.h|sys/[^>\"]*|netinet/[^>\"]*|arpa/[^>\"]*|netdb\\.h|pty\\.h|poll\\.h|ctime|time\\.h|chrono|thread|fstream|filesystem|cstdio|stdio\\.h|iostream|png\\.h|zlib\\.h|signal\\.h|csignal|dirent\\.h|windows\\.h")
set(BACKEND_HEADER "platform/(host|sdl|headless|devices)/[^>\"]*")
set(ENGINE_HEADER "(core|frame|decode|stations|map|transmit|sensors|files|help)/[^>\"]*")
set(INCLUDE "#[ \t]*include[ \t]*[<\"]")

# Appends to `bad` each line of the listed files that matches `pattern`.
function(find_includes list pattern)
  if(NOT list)
    return()
  endif()
  file(STRINGS ${list} files)
  set(found "${bad}")
  foreach(file ${files})
    if(EXISTS ${file} AND NOT IS_DIRECTORY ${file})
      file(STRINGS ${file} lines REGEX "${pattern}")
      foreach(line ${lines})
        string(APPEND found "\n  ${file}: ${line}")
      endforeach()
    endif()
  endforeach()
  set(bad "${found}" PARENT_SCOPE)
endfunction()

set(bad "")
find_includes("${ENGINE_LIST}" "${INCLUDE}(${HOST_HEADER}|${BACKEND_HEADER})[>\"]")
if(bad)
  set(engine_bad "Engine code includes host or back-end headers:${bad}")
endif()
set(bad "")
find_includes("${BACKEND_LIST}" "${INCLUDE}${ENGINE_HEADER}[>\"]")
if(bad)
  set(backend_bad "Back ends include engine headers:${bad}")
endif()
if(engine_bad OR backend_bad)
  message(FATAL_ERROR "${engine_bad}\n${backend_bad}")
endif()
if(STAMP)
  file(WRITE ${STAMP} "ok\n")
endif()
