# The audio page in a real browser: tavix.exe writes it (English and German)
# for a folder of short audios made by FFmpeg.exe, holding the display like
# the window tests; then node drives Chromium beside the other tests.
find_program(TAVIX_NODE node)
set(audio_page_runner ${CMAKE_CURRENT_SOURCE_DIR}/browser/run_audio_page_test.sh)
add_test(NAME audio_page_browser_pages COMMAND ${audio_page_runner} ${CMAKE_BINARY_DIR} pages)
add_test(NAME audio_page_browser COMMAND ${audio_page_runner} ${CMAKE_BINARY_DIR} browser)
set_tests_properties(audio_page_browser_pages PROPERTIES TIMEOUT 300 RESOURCE_LOCK display
  FIXTURES_SETUP audio_pages ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8")
set_tests_properties(audio_page_browser PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED audio_pages
  ENVIRONMENT "TAVIX_NODE=${TAVIX_NODE}")
