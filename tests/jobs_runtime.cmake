# The console runner and the media probes, with real children and FFmpeg.exe.
# The priority check runs apart: Wine lacks priority classes, and its skip
# must not hide that every other runner test passed.
tavix_test(console_runner_test console_runner_test.cpp SERIAL  # shows consoles and types into one
           ARGS --gtest_filter=-ConsoleRunner.ChildRunsAtHighPriority)
add_dependencies(console_runner_test console_probe)
add_test(NAME console_runner_priority
         COMMAND console_runner_test --gtest_filter=ConsoleRunner.ChildRunsAtHighPriority
         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(console_runner_priority PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77
                     RESOURCE_LOCK display)
tavix_test(media_probes_test media_probes_test.cpp)
# These tests make files with non-ASCII names. Wine stores a name in the Unix
# locale's character set, and en_US.UTF-8 is not generated on every machine
# (Wine then refuses such names); C.UTF-8 always exists. English UI either way.
set_tests_properties(console_runner_test console_runner_priority media_probes_test PROPERTIES
  ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8")
tavix_test(output_check_test output_check_test.cpp)
