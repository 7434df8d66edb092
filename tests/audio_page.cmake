# The audio page writer, its companion files and the scripts under cmd.exe.
tavix_test(audio_page_test audio_page_test.cpp TIMEOUT 180)
