#!/bin/bash
# The video page with 1,000 and with 5,000 items against its floor page (the
# same links and one video element), alternated in one run, in headless
# Chromium and Firefox: first item playing after a click, as ratios, and when
# the accessibility tree holds every item. Then Lighthouse (mobile)
# over the 5,000-item pages (and the items' markup alone) when bench/lighthouse
# holds it (npm ci there; not needed by the tests).
# The page is tavix's own page for the browser-test clips, its items repeated.
# Usage: bench/video_page_bench.sh [BUILD_DIR]   (needs a display for tavix: run
# under xvfb-run when there is none; tools/setup.sh must have run)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$here/build}")
folder="$build/browser/bench_video"
"$here/tests/browser/make_video_folder.sh" "$build" "$folder" "Bench"
"$here/tests/browser/write_page.sh" "$build" "$folder" en_US.UTF-8
for items in 1000 5000; do
  "$here/tests/browser/with_sound.sh" node "$here/bench/video_page_bench.js" "$folder" "$items"
done
lighthouse="$here/bench/lighthouse/node_modules/.bin/lighthouse"
if [ -x "$lighthouse" ]; then
  node "$here/bench/page_lighthouse.js" "$lighthouse" "$folder" _video_5000.html _floor_5000.html _markup_5000.html
else
  echo "Lighthouse skipped: run npm ci in $here/bench/lighthouse first"
fi
