#!/bin/bash
# Sets everything up (see setup.sh), then runs every test, side by side: the
# programs that show windows each in a Wine prefix and on an Xvfb display of
# their own (tests/fresh_prefix.sh), the others in the build tree's prefix
# under one private Xvfb display. Ends every process it started before it
# returns.  Usage: tools/test.sh [BUILD_DIR] [ctest args...]
#   tools/test.sh build -L jobs     the tests of one area (see tests/CMakeLists.txt)
# With TAVIX_FFMPEG=/path/ffmpeg.exe the tests run that FFmpeg instead of the
# npm 4.1 build, in a build tree of its own (default build-ffmpeg/), so its
# test media are made apart from the 4.1 ones (tools/fetch-ffmpeg.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
default_build=$here/build
[ -n "${TAVIX_FFMPEG:-}" ] && default_build=$here/build-ffmpeg
build=$(realpath -m "${1:-$default_build}")
shift || true
"$here/tools/setup.sh" "$build"

# A display of our own, so window tests never meet the user's desktop.
. "$here/tools/private-display.sh"
cleanup() {
  WINEPREFIX="$build/wineprefix" wineserver -k >/dev/null 2>&1 || true
  stop_private_display
}
trap cleanup EXIT
start_private_display

# Bring the prefix's own services up first, with their output going nowhere:
# otherwise the first test program hands its output pipe to them and CTest
# waits on it until the prefix goes idle. The server then stays until the end.
export WINEPREFIX="$build/wineprefix"
wineserver -p || true  # one may already serve this prefix
"$build/wine-run" wineboot </dev/null >/dev/null 2>&1 || true
# A program that crashes (FFmpeg did, once in a few dozen runs on a loaded
# machine) would stop in Wine's crash dialog, waiting for a click that never
# comes; without the dialog the debugger prints its backtrace into the
# test's output and ends the program, and the test sees the failure.
if ! grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null; then
  "$build/wine-run" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    </dev/null >/dev/null 2>&1 || true
fi

# Where earlier versions kept the setup tests' prefixes (700 MB).
rm -rf "$build/setup_prefixes"

# A few more entries than cores: the window tests spend much of their time
# waiting on Wine and their windows (on 2 cores, 4 at once end the suite
# sooner than 2; on 15, 30 at once are no faster than 15).
cd "$build"
ctest --output-on-failure -j "$(( $(nproc) + 2 ))" "$@"
