# The console runner and the media probes, with real children and FFmpeg.exe.
tavix_test(console_runner_test console_runner_test.cpp SERIAL)  # shows consoles and types into one
add_dependencies(console_runner_test console_probe)
tavix_test(media_probes_test media_probes_test.cpp)
# These tests make files with non-ASCII names. Wine stores a name in the Unix
# locale's character set, and en_US.UTF-8 is not generated on every machine
# (Wine then refuses such names); C.UTF-8 always exists. English UI either way.
set_tests_properties(console_runner_test media_probes_test PROPERTIES
  ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8")
