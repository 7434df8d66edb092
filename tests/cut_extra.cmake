# The Cut/Extra text on its way into the command: list lines, macro examples
# and ordinary FFmpeg arguments (the volume rows measure a generated clip).
tavix_test(cut_extra_test cut_extra_test.cpp LABEL jobs TIMEOUT 300)
