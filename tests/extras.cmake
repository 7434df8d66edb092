# The batch written as a script, the -R128 loudness macro and the taskbar
# progress, with the main dialog in the test process (SERIAL: it shows
# message boxes and Explorer).
tavix_test(extras_test batch_script_test.cpp main_dialog_test_common.cpp loudness_test.cpp
           taskbar_progress_test.cpp extras_fixture.cpp SERIAL TIMEOUT 600)
tavix_test(extras_utf8_script_test batch_script_utf8_test.cpp extras_fixture.cpp SERIAL)
