#!/bin/bash
# page_checks_test.js over the pages the video and audio browser tests had
# tavix.exe write, in one browser.
# Usage: run_page_checks.sh BUILD_DIR chromium|firefox
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
browser=${2:-chromium}
for package in axe-core vnu-jar puppeteer-core playwright-core; do
  [ -d "$here/node_modules/$package" ] || { echo "$package is missing: npm ci in $here (tools/setup.sh does it)" >&2; exit 1; }
done
command -v java >/dev/null || { echo "java is missing (tools/setup.sh installs default-jre-headless)" >&2; exit 1; }
pages="$build/browser"
run=("${TAVIX_NODE:-node}" "$here/page_checks_test.js"
  "$pages/video_page/en" "$pages/video_page/de" "$pages/audio_page/en" "$pages/audio_page/de")
case "$browser" in
  chromium) exec "${run[@]}" ;;
  firefox) TAVIX_BROWSER=firefox exec "$here/with_sound.sh" "${run[@]}" ;;
  *) echo "usage: $0 BUILD_DIR chromium|firefox" >&2; exit 2 ;;
esac
