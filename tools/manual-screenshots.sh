#!/bin/bash
# Pictures of tavix's window for the manual, English and German, taken under
# a private Xvfb with a Wine prefix of their own in the build tree (the tests'
# prefix and the user's are left alone).
#   Usage: tools/manual-screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
work="$build/manual"
prefix="$work/wineprefix"
samples="$work/samples"
mkdir -p "$out" "$samples"

for tool in wine wineserver Xvfb import convert; do
  command -v "$tool" >/dev/null || { echo "manual screenshots: '$tool' is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
[ -f "$build/bin/tavix.exe" ] || { echo "manual screenshots: $build/bin/tavix.exe is not built" >&2; exit 1; }

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/system.reg" ]; then
  wine wineboot --init >/dev/null 2>&1 || true
  wineserver -w
fi

# The list shows names only, so empty files stand in for a folder of clips.
for name in "Holiday 2024.mp4" "Concert (live).mkv" "Interview.avi" "Lecture 01.mp4" "Podcast 12.mp3" "Tutorial.webm"; do
  : > "$samples/$name"
done
folder="Z:$(echo "$samples" | tr / '\\')\\"

numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" >/dev/null 2>&1 || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$numfile"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
display=$(head -n1 "$numfile")
[ -n "$display" ] || { echo "manual screenshots: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

wineserver -p
# No window manager on Xvfb: Wine draws the frames itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wine reg add 'HKCU\SOFTWARE\Orvane\tavix' /v SourceFolder /t REG_SZ /d "$folder" /f >/dev/null 2>&1
wine reg add 'HKCU\SOFTWARE\Orvane\tavix' /v TargetFolder /t REG_SZ /d "$folder" /f >/dev/null 2>&1

shoot() {  # shoot LANG FILE
  local lang=$1 file=$2
  local raw="$work/raw-$lang.png"
  LANG=$lang LC_ALL=$lang wine "$build/bin/tavix.exe" >/dev/null 2>&1 &
  local pid=$!
  # Wait until the window stands still on the screen, then keep it.
  local last="" now="" tries=0
  while :; do
    sleep 1
    import -window root "$raw"
    now=$(convert "$raw" -trim -format '%w %h %X %Y #%#' info:)
    if [ "$now" = "$last" ] && [ "${now%% *}" -gt 400 ]; then break; fi
    last=$now
    tries=$((tries + 1))
    [ $tries -lt 40 ] || { echo "manual screenshots: the window did not show ($lang)" >&2; exit 1; }
  done
  convert "$raw" -trim +repage "$file"
  wineserver -k >/dev/null 2>&1 || true
  wait "$pid" 2>/dev/null || true
}
shoot en_US.UTF-8 "$out/window-en.png"
shoot de_DE.UTF-8 "$out/window-de.png"
