# The helper scripts: their texts byte for byte, and runs of them under
# cmd.exe with stand-in programs. Folder names with non-ASCII letters need a
# UTF-8 locale (C.UTF-8 always exists).
tavix_test(scripts_test scripts_text_test.cpp scripts_run_test.cpp LABEL scripts LOCALE C.UTF-8)
add_dependencies(scripts_test script_standin)
# The system menu's script commands in the real main dialog; the YouTube
# script runs in a console the test types into.
tavix_test(script_commands_test script_commands_test.cpp LABEL scripts GERMAN WINDOWS)
add_dependencies(script_commands_test script_standin)
