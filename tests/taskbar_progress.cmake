# The batch's progress on the taskbar button, with the main dialog in the
# test process.
tavix_test(taskbar_progress_test taskbar_progress_test.cpp main_dialog_test_common.cpp extras_fixture.cpp
           LABEL mainwindow WINDOWS)
