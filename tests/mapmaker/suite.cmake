# The map maker's tests drive its core library.
if(TARGET mapmaker_tests)
  target_link_libraries(mapmaker_tests PRIVATE zeko_mapmaker_core)
endif()
