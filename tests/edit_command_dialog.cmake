# WINDOWS: the edit dialog must get the focus, which any other window on the
# display could take.
tavix_test(edit_command_dialog_test edit_command_dialog_test.cpp LABEL jobs WINDOWS)
