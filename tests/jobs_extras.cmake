# SERIAL: the edit dialog must get the focus, which any other window on the
# display could take.
tavix_test(jobs_extras_test subtitle_language_test.cpp edit_command_dialog_test.cpp SERIAL)
tavix_test(capture_test capture_test.cpp SERIAL TIMEOUT 180)
