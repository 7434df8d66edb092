#!/bin/bash
# The browser test of the video page, end to end: clips made by FFmpeg.exe,
# the page written by tavix.exe (English, then German on a copy of the same
# folder), then video_page_test.js in headless Chromium.
# Usage: run_video_page_test.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
work="$build/browser/video_page"
title='Say "hi" \ </script> end'
[ -d "$here/node_modules/playwright-core" ] || { echo "playwright-core is missing: npm ci in $here (tools/setup.sh does it)" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
"$here/make_video_folder.sh" "$build" "$work/en" "$title"
"$here/write_page.sh" "$build" "$work/en" en_US.UTF-8
cp -a "$work/en" "$work/de"
"$here/write_page.sh" "$build" "$work/de" de_DE.UTF-8
exec "${TAVIX_NODE:-node}" "$here/video_page_test.js" "$work/en" "$work/de" "$build/browser/screenshots"
