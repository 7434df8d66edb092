#!/bin/bash
# Sets everything up (see setup.sh), then runs every test under a private
# Xvfb display and the build tree's Wine prefix. Ends every process it
# started before it returns.  Usage: tools/test.sh [BUILD_DIR] [ctest args...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build}")
shift || true
"$here/tools/setup.sh" "$build"

# A display of our own, so window tests never meet the user's desktop.
# Xvfb picks a free display number itself and tells it through -displayfd.
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  WINEPREFIX="$build/wineprefix" wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" >/dev/null 2>&1 || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$numfile"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
display=$(head -n1 "$numfile")
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

# Bring the prefix's own services up first, with their output going nowhere:
# otherwise the first test program hands its output pipe to them and CTest
# waits on it until the prefix goes idle. The server then stays until the end.
export WINEPREFIX="$build/wineprefix"
wineserver -p || true  # one may already serve this prefix
"$build/wine-run" wineboot </dev/null >/dev/null 2>&1 || true

cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
