# The audio page writer, its companion files and the scripts under cmd.exe.
tavix_test(audio_page_test audio_page_test.cpp LABEL pages TIMEOUT 180)
tavix_test(audio_scripts_test audio_scripts_test.cpp LABEL pages TIMEOUT 180)
if(TEST audio_scripts_test)
  set_tests_properties(audio_scripts_test PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endif()
# WINDOWS: tavix.exe opens its window while it writes the page.
tavix_test(audio_refresh_test audio_refresh_test.cpp LABEL pages GERMAN WINDOWS TIMEOUT 300)
# WINDOWS: the window, its question and Explorer take the focus.
tavix_test(audio_page_command_test audio_page_command_test.cpp main_dialog_test_common.cpp
           LABEL pages WINDOWS TIMEOUT 180)
