# The console runner and the media probes, with real children and FFmpeg.exe.
# These tests make files with non-ASCII names. Wine stores a name in the Unix
# locale's character set, and en_US.UTF-8 is not generated on every machine
# (Wine then refuses such names); C.UTF-8 always exists. English UI either way.
# The priority check runs apart: Wine lacks priority classes, and its skip
# must not hide that every other runner test passed.
tavix_test(console_runner_test console_runner_test.cpp LABEL jobs LOCALE C.UTF-8
           WINDOWS  # shows consoles and types into one
           SPLIT_OFF console_runner_priority=ConsoleRunner.ChildRunsAtHighPriority)
add_dependencies(console_runner_test console_probe path_holder)
tavix_test(media_probes_test media_probes_test.cpp LABEL jobs LOCALE C.UTF-8)
tavix_test(output_check_test output_check_test.cpp LABEL jobs)
# Several children at once (hidden consoles).
tavix_test(console_jobs_test console_jobs_test.cpp LABEL jobs)
add_dependencies(console_jobs_test console_probe)
