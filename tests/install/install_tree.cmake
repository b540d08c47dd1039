# Installs the build into WORK/prefix and starts the installed program headless.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/cwd ${WORK}/lonely/bin)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
foreach(file bin/zeko bin/zeko-export bin/zeko-mapmaker share/zeko/maps/MAPLIST.map share/zeko/maps/WORLD.map
        share/zeko/demo/traffic.txt share/zeko/demo/CFIG214.ZEK share/zeko/demo/tour.zs
        share/applications/zeko.desktop share/icons/hicolor/scalable/apps/zeko.svg)
  if(NOT EXISTS ${WORK}/prefix/${file})
    message(FATAL_ERROR "the installed tree has no ${file}")
  endif()
endforeach()

# The first start without flags: the operator's data directory is made and given the maps.
function(start zeko)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg XDG_CONFIG_HOME=${WORK}/config
            XDG_STATE_HOME=${WORK}/state ${zeko} --headless --snapshot ${WORK}/screen.txt
    WORKING_DIRECTORY ${WORK}/cwd
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  file(READ ${WORK}/screen.txt screen)
  set(result ${result} PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
  set(screen "${screen}" PARENT_SCOPE)
endfunction()

start(${WORK}/prefix/bin/zeko)
string(FIND "${errors}"
       "data directory ${WORK}/xdg/zeko (given the bundled maps from ${WORK}/prefix/share/zeko/maps)"
       said)
if(NOT result EQUAL 0 OR said EQUAL -1 OR NOT EXISTS ${WORK}/xdg/zeko/MAPLIST.map)
  message(FATAL_ERROR "the installed program did not use its bundled maps (${result}): ${errors}")
endif()
# No configuration yet: the questionnaire's first question is on screen, not a missing map.
string(FIND "${screen}" "MAPLIST.map-NotFound" noCatalogue)
if(NOT noCatalogue EQUAL -1)
  message(FATAL_ERROR "the installed program found no catalogue:\n${screen}")
endif()

# The same program with nothing beside it, and nothing in the working or data directory.
file(REMOVE_RECURSE ${WORK}/xdg)
file(COPY ${WORK}/prefix/bin/zeko DESTINATION ${WORK}/lonely/bin)
start(${WORK}/lonely/bin/zeko)
string(FIND "${screen}" "MAPLIST.map-NotFound" shown)
string(FIND "${errors}" "see the README's section \"Making maps for another area\"" said)
if(result EQUAL 0 OR shown EQUAL -1 OR said EQUAL -1)
  message(FATAL_ERROR "without maps it did not end with the catalogue's message (${result}): "
                      "${errors}\n${screen}")
endif()

# Started as the desktop entry starts it, with no terminal to read: what it said is in the log
# file of its state folder.
file(STRINGS ${WORK}/prefix/share/applications/zeko.desktop exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
separate_arguments(exec UNIX_COMMAND "${exec}")
list(POP_FRONT exec program)
file(REMOVE_RECURSE ${WORK}/state)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY XDG_DATA_HOME=${WORK}/xdg
          XDG_CONFIG_HOME=${WORK}/config XDG_STATE_HOME=${WORK}/state
          ${WORK}/prefix/bin/${program} ${exec}
  WORKING_DIRECTORY ${WORK}/cwd
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(NOT EXISTS ${WORK}/state/zeko/zeko.log)
  message(FATAL_ERROR "the desktop entry's run (${result}) left no ${WORK}/state/zeko/zeko.log")
endif()
file(READ ${WORK}/state/zeko/zeko.log log)
string(FIND "${log}" "zeko: data directory ${WORK}/xdg/zeko" said)
if(said EQUAL -1)
  message(FATAL_ERROR "the log does not hold what the station said on stderr:\n${log}")
endif()
