tavix_test(core_text_test core_text_test.cpp)
