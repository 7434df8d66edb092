tavix_test(core_text_test core_text_test.cpp)
tavix_test(core_files_test core_files_test.cpp)
tavix_test(core_messages_test core_messages_test.cpp)
tavix_test(startup_test startup_test.cpp GERMAN TIMEOUT 120)
