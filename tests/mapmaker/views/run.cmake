# Draws the bundled maps around the demo home at 8 to 256 miles (views.zs) into WORK and
# compares each picture with the one kept beside the script, which a person has looked at.
# After the maps change (scripts/make-maps.sh), look at the new pictures in WORK and copy them
# here.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root)
file(COPY ${SOURCE}/data/maps/ DESTINATION ${WORK}/data)
file(COPY ${SOURCE}/data/demo/CFIG214.ZEK DESTINATION ${WORK}/root)
execute_process(
  COMMAND ${ZEKO} --headless --script ${CMAKE_CURRENT_LIST_DIR}/views.zs --data ${WORK}/data
          --root ${WORK}/root
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the views script failed (${result}): ${output}${errors}")
endif()
foreach(range 008 016 032 064 128 256)
  set(picture view-${range}-miles.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${picture}
                          ${CMAKE_CURRENT_LIST_DIR}/${picture}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${WORK}/${picture} differs from the one kept in "
                        "${CMAKE_CURRENT_LIST_DIR}: look at it, and copy it there if it is right")
  endif()
endforeach()
