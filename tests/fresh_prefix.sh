#!/bin/bash
# Runs one test command in a Wine prefix and on an X display of its own, so
# test programs that show windows run side by side: no window of another
# program takes their focus or their keys, and nothing one program leaves in
# its prefix (registry, C:, temporary files) meets another.
#   fresh_prefix.sh [--deadline SECONDS] PRISTINE PREFIX WINE_RUN -- COMMAND...
# PREFIX is a copy of the pristine prefix (made once by
# make_pristine_prefix.sh) with its own wineserver; it is removed again when
# COMMAND passed, and kept for a look when it failed. COMMAND sees
# TAVIX_WINEPREFIX/WINEPREFIX set to PREFIX, so WINE_RUN runs Windows
# programs there, and DISPLAY set to a private Xvfb.
# With --deadline, COMMAND is ended when it would run past SECONDS from the
# start, so that the server and the display are ended here, before CTest's
# time-out (which would end this script only) leaves them running.
# With --dpi, the prefix's display scale is DPI (LogPixels: 120 is 125 %,
# 144 is 150 %, 192 is 200 %); with --screen, the display is WIDTHxHEIGHT.
set -u
here=$(cd "$(dirname "$0")" && pwd)
started=$SECONDS
deadline=0 dpi=
while :; do
  case "${1:-}" in
    --deadline) deadline=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    --screen) export TAVIX_SCREEN=$2; shift 2 ;;
    *) break ;;
  esac
done
pristine=$1 prefix=$2 wine_run=$3
shift 3
[ "${1:-}" = "--" ] && shift
[ -f "$pristine/.ready" ] || { echo "no pristine prefix in $pristine" >&2; exit 1; }

TAVIX_WINEPREFIX=$prefix
WINEPREFIX=$prefix
export TAVIX_WINEPREFIX WINEPREFIX
log=$prefix.log
. "$here/../tools/private-display.sh"
# Every way out ends what was started here: the command, the prefix's
# programs and server, then the display. A program still starting when the
# server goes may bring up a new one, so the server is ended until none is
# left. The prefix goes only after its server (found through the prefix).
rc=1 command_pid=
cleanup() {
  [ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null
  for _ in 1 2 3 4 5; do
    wineserver -k </dev/null >/dev/null 2>&1 || break
    sleep 0.2
  done
  stop_private_display
  if [ -f "$log" ]; then cat "$log"; rm -f "$log"; fi
  [ "$rc" = 0 ] && rm -rf "$prefix"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

rm -rf "$prefix"
# The system folders (most of a prefix's 700 MB) are only read once a prefix
# stands, so the copies share them by hard links; the rest is copied.
shared="system32 syswow64 winsxs"
mkdir -p "$prefix" || exit 1
tar -C "$pristine" $(for folder in $shared; do echo "--exclude=./drive_c/windows/$folder"; done) \
    -cf - . | tar -C "$prefix" -xf - || exit 1
for folder in $shared; do
  [ -d "$pristine/drive_c/windows/$folder" ] || continue
  cp -al "$pristine/drive_c/windows/$folder" "$prefix/drive_c/windows/$folder" || exit 1
done

start_private_display </dev/null || exit 1
# Nothing Wine starts may hold our output pipe, or CTest waits for it after
# the test has ended: the server, the prefix's services and whatever the
# programs under test leave running write into a file, shown at the end.
wineserver -p </dev/null >/dev/null 2>&1
"$wine_run" wineboot </dev/null >/dev/null 2>&1
if [ -n "$dpi" ]; then
  # Wine reads the scale when its server starts.
  "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    </dev/null >/dev/null 2>&1 || exit 1
  wineserver -k </dev/null >/dev/null 2>&1
  wineserver -w </dev/null >/dev/null 2>&1
  wineserver -p </dev/null >/dev/null 2>&1
  "$wine_run" wineboot </dev/null >/dev/null 2>&1
fi
# In the background, so that a signal to this script is handled at once.
limit=()
if [ "$deadline" -gt 0 ]; then
  # Leaves time to end everything and show the output.
  left=$((deadline - (SECONDS - started) - 15))
  [ "$left" -gt 0 ] || { echo "no time left to run $* (deadline $deadline s)" >&2; exit 1; }
  limit=(timeout -k 5 "$left")
fi
"${limit[@]}" "$@" </dev/null >"$log" 2>&1 &
command_pid=$!
wait "$command_pid"
rc=$?
command_pid=
[ "$deadline" -gt 0 ] && [ "$rc" = 124 ] && echo "$* still ran after $left s: ended it" >>"$log"
sh "$(dirname "$0")/ran_whole.sh" "$log" "$rc"
rc=$?
exit $rc
