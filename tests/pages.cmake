# SERIAL: the title dialog takes the focus.
tavix_test(page_common_test page_common_test.cpp GERMAN SERIAL TIMEOUT 120)
tavix_test(video_page_test video_page_test.cpp TIMEOUT 240)
# SERIAL: the window, its message boxes and the title dialog take the focus.
tavix_test(page_command_test page_command_test.cpp main_dialog_test_common.cpp SERIAL TIMEOUT 180)
# _START.cmd byte for byte, and run by cmd.exe with a stand-in browser.
tavix_test(start_script_test start_script_test.cpp)
add_dependencies(start_script_test script_standin)
# SERIAL: every tavix.exe FOLDER opens its window while it runs; one test
# drives the window and its boxes.
tavix_test(refresh_run_test refresh_run_test.cpp main_dialog_test_common.cpp SERIAL TIMEOUT 600)
