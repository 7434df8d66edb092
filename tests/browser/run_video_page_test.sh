#!/bin/bash
# The browser test of the video page, end to end, in two steps (two CTest
# entries: the first runs Wine, in a prefix and on a display of its own,
# the second needs neither):
#   run_video_page_test.sh BUILD_DIR pages    clips made by FFmpeg.exe; pages written
#                                             by tavix.exe: English, German on a copy
#                                             of the same folder less one item, and a
#                                             folder of four without subtitles
#   run_video_page_test.sh BUILD_DIR browser  video_page_test.js in headless Chromium
#   run_video_page_test.sh BUILD_DIR firefox  the same in headless Firefox, with a sound device
#   run_video_page_test.sh BUILD_DIR firefox-audio-tracks  its audio-track check alone
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
work="$build/browser/video_page"
audio_tracks="the second audio language"
case "${2:-}" in
  pages)
    title='Say "hi" \ </script> end'
    rm -rf "$work" && mkdir -p "$work"
    "$here/make_video_folder.sh" "$build" "$work/en" "$title"
    "$here/write_page.sh" "$build" "$work/en" en_US.UTF-8
    # The German copy without one of the six items: five, the fewest with
    # search; and without the language files, so only A film's own
    # subtitles are left.
    cp -a "$work/en" "$work/de"
    rm "$work/de/F Tom & 'Jerry'.mp4" "$work/de/F Tom & 'Jerry'.jpg" "$work/de/"*.??.vtt
    "$here/write_page.sh" "$build" "$work/de" de_DE.UTF-8
    # Four videos (posters already made), none with subtitles: a page
    # without search, and without the warning about blocked subtitles.
    mkdir "$work/few"
    for name in "C dual.mp4" "D clip.webm" "E Was ist das¿.mp4" "G last.mp4"; do
      cp "$work/en/$name" "$work/en/${name%.*}.jpg" "$work/few/"
    done
    "$here/write_page.sh" "$build" "$work/few" en_US.UTF-8
    ;;
  browser)
    [ -d "$here/node_modules/playwright-core" ] || { echo "playwright-core is missing: npm ci in $here (tools/setup.sh does it)" >&2; exit 1; }
    exec "${TAVIX_NODE:-node}" "$here/video_page_test.js" "$work/en" "$work/de" "$work/few" "$build/browser/screenshots"
    ;;
  firefox)
    # Firefox lists only the first audio track of a video: that check has
    # an entry of its own (firefox-audio-tracks), which shows as skipped.
    [ -d "$here/node_modules/puppeteer-core" ] || { echo "puppeteer-core is missing: npm ci in $here (tools/setup.sh does it)" >&2; exit 1; }
    TAVIX_BROWSER=firefox TAVIX_TEST_LEAVE_OUT="$audio_tracks" exec "$here/with_sound.sh" \
      "${TAVIX_NODE:-node}" "$here/video_page_test.js" \
      "$work/en" "$work/de" "$work/few" "$build/browser/screenshots/firefox"
    ;;
  firefox-audio-tracks)
    # Exit code 77 (CTest: skipped) when the check skipped itself.
    [ -d "$here/node_modules/puppeteer-core" ] || { echo "puppeteer-core is missing: npm ci in $here (tools/setup.sh does it)" >&2; exit 1; }
    code=0
    output=$(TAVIX_BROWSER=firefox TAVIX_TEST_ONLY="$audio_tracks" "$here/with_sound.sh" \
      "${TAVIX_NODE:-node}" "$here/video_page_test.js" \
      "$work/en" "$work/de" "$work/few" "$build/browser/screenshots/firefox" 2>&1) || code=$?
    printf '%s\n' "$output"
    [ "$code" = 0 ] || exit "$code"
    grep -Eq "^ok [0-9]+ - $audio_tracks.*# SKIP" <<<"$output" && exit 77
    grep -Eq "^ok [0-9]+ - $audio_tracks" <<<"$output" || { echo "the audio-track check did not run" >&2; exit 1; }
    ;;
  *)
    echo "usage: $0 BUILD_DIR pages|browser|firefox|firefox-audio-tracks" >&2
    exit 2
    ;;
esac
