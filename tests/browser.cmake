# Pages in real browsers: Debian's chromium driven by playwright-core and
# Debian's firefox-esr driven by puppeteer-core, from node (not through Wine).
# tools/setup.sh installs them (npm ci in tests/browser).
# Each page kind is tested in two steps. First tavix.exe writes its pages
# under Wine, on media made by FFmpeg.exe, in a prefix and on a display of
# its own like the window tests. Then node drives Chromium on them, and
# Firefox beside it (with a sound device of its own), beside the other tests.
find_program(TAVIX_NODE node)
foreach(kind video audio)
  set(runner ${CMAKE_CURRENT_SOURCE_DIR}/browser/run_${kind}_page_test.sh)
  tavix_own_prefix_test(${kind}_page_browser_pages 300 ${runner} ${CMAKE_BINARY_DIR} pages)
  add_test(NAME ${kind}_page_browser COMMAND ${runner} ${CMAKE_BINARY_DIR} browser)
  set_tests_properties(${kind}_page_browser_pages PROPERTIES
    FIXTURES_SETUP ${kind}_pages ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8")
  add_test(NAME ${kind}_page_firefox COMMAND ${runner} ${CMAKE_BINARY_DIR} firefox)
  set_tests_properties(${kind}_page_browser ${kind}_page_firefox PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED ${kind}_pages
    ENVIRONMENT "TAVIX_NODE=${TAVIX_NODE}")
  tavix_test_label(pages ${kind}_page_browser_pages ${kind}_page_browser ${kind}_page_firefox)
endforeach()
# The video page's audio-track check in Firefox, which lists only a video's
# first audio track: an entry of its own, skipped where Firefox lacks it.
add_test(NAME video_page_firefox_audio_tracks
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/browser/run_video_page_test.sh ${CMAKE_BINARY_DIR} firefox-audio-tracks)
set_tests_properties(video_page_firefox_audio_tracks PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED video_pages
  SKIP_RETURN_CODE 77 ENVIRONMENT "TAVIX_NODE=${TAVIX_NODE}")
tavix_test_label(pages video_page_firefox_audio_tracks)

# axe-core and the Nu Html Checker over both pages in both languages, in
# each browser.
set(checks ${CMAKE_CURRENT_SOURCE_DIR}/browser/run_page_checks.sh)
foreach(browser chromium firefox)
  add_test(NAME page_checks_${browser} COMMAND ${checks} ${CMAKE_BINARY_DIR} ${browser})
  set_tests_properties(page_checks_${browser} PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED "video_pages;audio_pages"
    ENVIRONMENT "TAVIX_NODE=${TAVIX_NODE}")
  tavix_test_label(pages page_checks_${browser})
endforeach()
