# Pages in a real browser: Debian's chromium driven by playwright-core from
# node (not through Wine). tools/setup.sh installs both (npm ci in tests/browser).
# The pages themselves are written by tavix.exe under Wine on clips made by FFmpeg.exe.
find_program(TAVIX_NODE node)
add_test(NAME video_page_browser
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser/run_video_page_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(video_page_browser PROPERTIES TIMEOUT 300
  ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;TAVIX_NODE=${TAVIX_NODE}")
