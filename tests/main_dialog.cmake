# The main window's behaviour: in the test process (private registry), and
# through the real tavix.exe window with real key presses.
tavix_test(main_dialog_test main_dialog_test.cpp main_dialog_test_common.cpp LABEL mainwindow
           GERMAN WINDOWS)
tavix_test(main_dialog_window_test main_dialog_test_window.cpp main_dialog_test_common.cpp
           LABEL mainwindow GERMAN WINDOWS)
# Every documented key by a real key press, and the Tab order walked.
tavix_test(main_keys_test main_keys_test.cpp main_dialog_test_common.cpp LABEL mainwindow
           GERMAN WINDOWS)
