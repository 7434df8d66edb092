# WINDOWS: the edit dialog must get the focus, which any other window on the
# display could take.
# Also at 125, 150 and 200 % display scale: the same layout, scaled once.
tavix_test(edit_command_dialog_test edit_command_dialog_test.cpp LABEL jobs WINDOWS DPI 120 144 192)
