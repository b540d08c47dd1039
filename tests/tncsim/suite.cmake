# The simulator's tests also run the traffic generator and the pseudo-terminal tool.
if(TARGET tncsim_tests)
  add_dependencies(tncsim_tests zeko-trafficgen zeko-tncsim)
  target_compile_definitions(tncsim_tests PRIVATE
    ZEKO_TRAFFICGEN="$<TARGET_FILE:zeko-trafficgen>" ZEKO_TNCSIM="$<TARGET_FILE:zeko-tncsim>")
endif()
