#!/bin/bash
# Sets everything up (see setup.sh) and starts tavix under Wine: on the
# current display, or, when there is none, under Xvfb with a screenshot of
# the window saved in the build tree.  Usage: tools/start.sh [tavix arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVIX_BUILD:-$here/build}
# A prefix of its own, so what the tests store never meets the user's runs.
export TAVIX_WINEPREFIX=${TAVIX_WINEPREFIX:-$build/wineprefix-user}
TAVIX_BUILD_TARGET=tavix "$here/tools/setup.sh" "$build"
run="$build/wine-run"
export WINEPREFIX="$TAVIX_WINEPREFIX"

# A few sample clips of tavix's own: videos for the page, a tone in a
# subfolder (a folder with audio files gets an audio page instead).
samples="$build/samples"
ff="$build/bin/FFmpeg.exe"
pic="-f lavfi -i testsrc2=size=640x360:rate=25:duration=8"
tone="-f lavfi -i sine=frequency=330:duration=8"
make_sample() {  # NAME ARGS...
  local name=$1; shift
  [ -s "$samples/$name" ] && return
  echo "Making the sample $samples/$name"
  "$run" "$ff" -y -loglevel error "$@" "Z:$samples/$name" || true
}
mkdir -p "$samples/Audio"
[ -f "$samples/Sample tone.mp3" ] && mv "$samples/Sample tone.mp3" "$samples/Audio/"
make_sample "Sample clip 1.mp4" $pic $tone -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac
make_sample "Sample clip 2.mkv" $pic $tone -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac
make_sample "Sample clip 3.webm" $pic $tone -c:v libvpx -deadline realtime -b:v 500k -c:a libvorbis
make_sample "Audio/Sample tone.mp3" $tone -c:a libmp3lame
winpath="Z:$(echo "$samples" | tr / '\\')\\"
# First start in this prefix: point tavix at the samples.
if ! grep -q 'Orvane\\\\tavix' "$WINEPREFIX/user.reg" 2>/dev/null; then
  "$run" reg add 'HKCU\SOFTWARE\Orvane\tavix' /v SourceFolder /t REG_SZ /d "$winpath" /f >/dev/null 2>&1
  "$run" reg add 'HKCU\SOFTWARE\Orvane\tavix' /v TargetFolder /t REG_SZ /d "$winpath" /f >/dev/null 2>&1
  wineserver -w
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "$run" "$build/bin/tavix.exe" "$@"
fi

# No display: show the window on a private Xvfb and take a picture of it.
. "$here/tools/private-display.sh"
trap 'wineserver -k >/dev/null 2>&1 || true; stop_private_display' EXIT
start_private_display
"$run" "$build/bin/tavix.exe" "$@" &
sleep "${TAVIX_SHOT_DELAY:-6}"
shot="$build/screenshot.png"
import -window root "$shot"
echo "No display: tavix ran under Xvfb; screenshot of its window: $shot"

# tavix FOLDER writes that folder's page unattended; show it in Chromium.
page="$samples/_video.html"
# Exit code 6: the page is written, some items lack a poster or their data.
code=0
timeout 300 "$run" "$build/bin/tavix.exe" "$winpath" || code=$?
if { [ "$code" -eq 0 ] || [ "$code" -eq 6 ]; } && [ -s "$page" ]; then
  page_shot="$build/page-screenshot.png"
  node "$here/tools/page_screenshot.js" "$page" "$page_shot"
  echo "Video page of the samples (written by tavix.exe $winpath): $page"
  echo "Chromium screenshot of that page: $page_shot"
else
  echo "tavix wrote no video page for $samples (exit code $code)" >&2
fi
