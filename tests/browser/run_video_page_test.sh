#!/bin/bash
# The browser test of the video page, end to end, in two steps (two CTest
# entries: the first runs Wine and shares the display and the prefix's
# temporary files with the window tests, the second needs neither):
#   run_video_page_test.sh BUILD_DIR pages    clips made by FFmpeg.exe; pages written
#                                             by tavix.exe: English, German on a copy
#                                             of the same folder, and a folder of three
#   run_video_page_test.sh BUILD_DIR browser  video_page_test.js in headless Chromium
#   run_video_page_test.sh BUILD_DIR firefox  the same in headless Firefox, with a sound device
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
work="$build/browser/video_page"
case "${2:-}" in
  pages)
    title='Say "hi" \ </script> end'
    rm -rf "$work" && mkdir -p "$work"
    "$here/make_video_folder.sh" "$build" "$work/en" "$title"
    "$here/write_page.sh" "$build" "$work/en" en_US.UTF-8
    cp -a "$work/en" "$work/de"
    "$here/write_page.sh" "$build" "$work/de" de_DE.UTF-8
    # Three videos (posters already made): a page without search.
    mkdir "$work/few"
    for name in "A film" "C dual" "G last"; do cp "$work/en/$name.mp4" "$work/en/$name.jpg" "$work/few/"; done
    "$here/write_page.sh" "$build" "$work/few" en_US.UTF-8
    ;;
  browser)
    [ -d "$here/node_modules/playwright-core" ] || { echo "playwright-core is missing: npm ci in $here (tools/setup.sh does it)" >&2; exit 1; }
    exec "${TAVIX_NODE:-node}" "$here/video_page_test.js" "$work/en" "$work/de" "$work/few" "$build/browser/screenshots"
    ;;
  firefox)
    [ -d "$here/node_modules/puppeteer-core" ] || { echo "puppeteer-core is missing: npm ci in $here (tools/setup.sh does it)" >&2; exit 1; }
    TAVIX_BROWSER=firefox exec "$here/with_sound.sh" "${TAVIX_NODE:-node}" "$here/video_page_test.js" \
      "$work/en" "$work/de" "$work/few" "$build/browser/screenshots/firefox"
    ;;
  *)
    echo "usage: $0 BUILD_DIR pages|browser|firefox" >&2
    exit 2
    ;;
esac
