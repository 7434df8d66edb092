tavix_test(core_text_test core_text_test.cpp LABEL core)
tavix_test(core_ui_text_test core_ui_text_test.cpp LABEL core)
tavix_test(core_files_test core_files_test.cpp LABEL core)
tavix_test(core_messages_test core_messages_test.cpp LABEL core WINDOWS)  # message boxes take the focus
# WINDOWS: its tavix.exe windows store folders on closing, as the window tests do.
tavix_test(startup_test startup_test.cpp LABEL core GERMAN WINDOWS TIMEOUT 200)
add_dependencies(startup_test console_parent)
tavix_test(resources_test resources_test.cpp LABEL core)
if(TARGET resources_test)
  target_link_libraries(resources_test PRIVATE version)
endif()
tavix_test(core_folder_lock_test core_folder_lock_test.cpp LABEL core)
tavix_test(core_scoped_handle_test core_scoped_handle_test.cpp LABEL core)
