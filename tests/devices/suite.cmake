# The tests of the devices also run the traffic generator and the pseudo-terminal TNC tool.
if(TARGET devices_tests)
  add_dependencies(devices_tests zeko-trafficgen zeko-tncsim)
  target_compile_definitions(devices_tests PRIVATE
    ZEKO_TRAFFICGEN="$<TARGET_FILE:zeko-trafficgen>" ZEKO_TNCSIM="$<TARGET_FILE:zeko-tncsim>")
endif()
