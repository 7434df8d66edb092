# The audio page in a real browser: tavix.exe writes it (English and German)
# for a folder of short audios made by FFmpeg.exe; node drives Chromium.
find_program(TAVIX_NODE node)
add_test(NAME audio_page_browser
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser/run_audio_page_test.sh ${CMAKE_BINARY_DIR})
# RESOURCE_LOCK display: tavix.exe opens its window while it writes the page.
set_tests_properties(audio_page_browser PROPERTIES TIMEOUT 300 RESOURCE_LOCK display
  ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;TAVIX_NODE=${TAVIX_NODE}")
