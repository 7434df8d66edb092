# Pages in a real browser: Debian's chromium driven by playwright-core from
# node (not through Wine). tools/setup.sh installs both (npm ci in tests/browser).
# The pages are written first by tavix.exe under Wine, on clips made by
# FFmpeg.exe; that step holds the display like the window tests do (Wine
# programs of one prefix share its temporary files), the browser step does not.
find_program(TAVIX_NODE node)
set(video_page_runner ${CMAKE_CURRENT_SOURCE_DIR}/browser/run_video_page_test.sh)
add_test(NAME video_page_browser_pages COMMAND ${video_page_runner} ${CMAKE_BINARY_DIR} pages)
add_test(NAME video_page_browser COMMAND ${video_page_runner} ${CMAKE_BINARY_DIR} browser)
set_tests_properties(video_page_browser_pages PROPERTIES TIMEOUT 300 RESOURCE_LOCK display
  FIXTURES_SETUP video_pages ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8")
set_tests_properties(video_page_browser PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED video_pages
  ENVIRONMENT "TAVIX_NODE=${TAVIX_NODE}")
