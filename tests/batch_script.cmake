# "Save batch as script...": the script's text and its runs by cmd.exe, with
# the main dialog in the test process (WINDOWS: it shows message boxes and
# Explorer).
tavix_test(batch_script_test batch_script_test.cpp main_dialog_test_common.cpp extras_fixture.cpp
           LABEL jobs WINDOWS TIMEOUT 600)
# Apart: Wine's cmd.exe cannot read a UTF-8 script, and its skip must not
# hide the other script tests.
tavix_test(batch_script_utf8_test batch_script_utf8_test.cpp extras_fixture.cpp LABEL jobs WINDOWS)
