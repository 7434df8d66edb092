# Pages in a real browser: Debian's chromium driven by playwright-core from
# node (not through Wine). tools/setup.sh installs both (npm ci in tests/browser).
# Each page kind is tested in two steps. First tavix.exe writes its pages
# under Wine, on media made by FFmpeg.exe; that step holds the display like
# the window tests do (Wine programs of one prefix share its temporary
# files). Then node drives Chromium on them, beside the other tests.
find_program(TAVIX_NODE node)
foreach(kind video audio)
  set(runner ${CMAKE_CURRENT_SOURCE_DIR}/browser/run_${kind}_page_test.sh)
  add_test(NAME ${kind}_page_browser_pages COMMAND ${runner} ${CMAKE_BINARY_DIR} pages)
  add_test(NAME ${kind}_page_browser COMMAND ${runner} ${CMAKE_BINARY_DIR} browser)
  set_tests_properties(${kind}_page_browser_pages PROPERTIES TIMEOUT 300 RESOURCE_LOCK display
    FIXTURES_SETUP ${kind}_pages ENVIRONMENT "LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8")
  set_tests_properties(${kind}_page_browser PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED ${kind}_pages
    ENVIRONMENT "TAVIX_NODE=${TAVIX_NODE}")
endforeach()
