#!/bin/bash
# The video page with 1,000 items in headless Chromium: time from the start of
# loading to a working search index and to the first item ready to play.
# The page is tavix's own page for the browser-test clips, its items repeated.
# Usage: bench/video_page_bench.sh [BUILD_DIR]   (needs a display for tavix: run
# under xvfb-run when there is none; tools/setup.sh must have run)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$here/build}")
folder="$build/browser/bench_video"
"$here/tests/browser/make_video_folder.sh" "$build" "$folder" "Bench"
"$here/tests/browser/write_page.sh" "$build" "$folder" en_US.UTF-8
exec node "$here/bench/video_page_bench.js" "$folder" 1000
