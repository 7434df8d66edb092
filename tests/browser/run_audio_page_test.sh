#!/bin/bash
# The browser test of the audio page, end to end: short audios made by
# FFmpeg.exe, the page written by tavix.exe (English, then German on a copy of
# the same folder less its last track, and a folder of nine list items), then audio_page_test.js in headless Chromium ("browser") or
# Firefox ("firefox", with a sound device of its own).
# Usage: run_audio_page_test.sh BUILD_DIR [pages|browser|firefox]  (pages and Chromium when none)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
step=${2:-all}
work="$build/browser/audio_page"
[ -d "$here/node_modules/playwright-core" ] || { echo "playwright-core is missing: npm ci in $here (tools/setup.sh does it)" >&2; exit 1; }
write_page() {  # FOLDER LOCALE
  LANG=$2 LC_ALL=$2 "$build/wine-run" "$build/bin/tavix.exe" "Z:$(echo "$1" | tr / '\\')"
  grep -q '<ol>' "$1/_audio.html" || { echo "tavix wrote no audio page in $1" >&2; exit 1; }
}
if [ "$step" = pages ] || [ "$step" = all ]; then
  rm -rf "$work" && mkdir -p "$work"
  "$here/make_audio_folder.sh" "$build" "$work/en"
  cp -a "$work/en" "$work/de"
  rm "$work/de/P end.m4a"   # 15 list items: one column
  write_page "$work/en" en_US.UTF-8
  write_page "$work/de" de_DE.UTF-8
  # Seven tracks and two folder PDFs (the cover already extracted, the old
  # page holding the title): nine list items, one too few for the search.
  mkdir "$work/few"
  for name in "A one.m4a" "B two.mp3" "F Tom & 'Jerry'.opus" "H eight.m4a" "I nine.mp3" "I nine.jpg" \
              "J ten.m4a" "K last.m4a" folder.pdf folder3.pdf _audio.html; do
    cp "$work/en/$name" "$work/few/"
  done
  write_page "$work/few" en_US.UTF-8
fi
[ "$step" != pages ] || exit 0
if [ "$step" = firefox ]; then
  TAVIX_BROWSER=firefox exec "$here/with_sound.sh" "${TAVIX_NODE:-node}" "$here/audio_page_test.js" \
    "$work/en" "$work/de" "$work/few" "$build/browser/screenshots/firefox"
fi
exec "${TAVIX_NODE:-node}" "$here/audio_page_test.js" "$work/en" "$work/de" "$work/few" "$build/browser/screenshots"
