# The simulated sensors on COM2: driving the demo station end to end: each script runs with
# its sensor (--com2 sim-gps, sim-wx, sim-df) and the demo configuration made for it.
foreach(sensor gps wx df)
  add_test(NAME scenario.sim_${sensor}
    COMMAND ${CMAKE_COMMAND} -DZEKO=$<TARGET_FILE:zeko>
            -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scenarios/sim_${sensor}.zs
            -DDATA=${CMAKE_SOURCE_DIR}/data/maps
            -DCONFIG=${CMAKE_SOURCE_DIR}/data/demo/sim-${sensor}/CFIG214.ZEK -DCOM2=sim-${sensor}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/scenario-sim-${sensor}
            -P ${CMAKE_CURRENT_LIST_DIR}/run_sensor_script.cmake)
endforeach()
