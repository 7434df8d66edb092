# WINDOWS: the main dialog in the test process, and FFmpeg recording the screen.
tavix_test(capture_test capture_test.cpp LABEL capture WINDOWS TIMEOUT 180)
