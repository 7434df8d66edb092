# SERIAL: the title dialog takes the focus.
tavix_test(page_common_test page_common_test.cpp GERMAN SERIAL TIMEOUT 120)
