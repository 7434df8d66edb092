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

# First start in this prefix: point tavix at a few sample clips of its own.
if ! grep -q 'Orvane\\\\tavix' "$WINEPREFIX/user.reg" 2>/dev/null; then
  samples="$build/samples"
  mkdir -p "$samples"
  echo "First start: making sample clips in $samples"
  ff="$build/bin/FFmpeg.exe"
  pic="-f lavfi -i testsrc2=size=640x360:rate=25:duration=4"
  tone="-f lavfi -i sine=frequency=330:duration=4"
  "$run" "$ff" -y -loglevel error $pic $tone -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "Z:$samples/Sample clip 1.mp4" || true
  "$run" "$ff" -y -loglevel error $pic $tone -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "Z:$samples/Sample clip 2.mkv" || true
  "$run" "$ff" -y -loglevel error $tone -c:a libmp3lame "Z:$samples/Sample tone.mp3" || true
  winpath="Z:$(echo "$samples" | tr / '\\')\\"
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
