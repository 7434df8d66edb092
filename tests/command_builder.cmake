# WINDOWS: its in-process main dialog and message boxes need the focus.
tavix_test(command_builder_test command_builder_test.cpp LABEL jobs WINDOWS TIMEOUT 300)
