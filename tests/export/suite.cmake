# The export tool's tests drive its core library, run the tool and read its GPX back with
# gpsbabel, a real GPX reader.
if(TARGET export_tests)
  find_program(GPSBABEL gpsbabel REQUIRED)
  target_link_libraries(export_tests PRIVATE zeko_export_core)
  add_dependencies(export_tests zeko-export)
  target_compile_definitions(export_tests PRIVATE
    ZEKO_EXPORT="$<TARGET_FILE:zeko-export>" GPSBABEL="${GPSBABEL}")
endif()
