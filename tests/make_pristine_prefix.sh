#!/bin/sh
# Makes the pristine Wine prefix the setup tests copy (kept between runs).
#   make_pristine_prefix.sh PREFIX WINE_RUN
set -u
prefix=$1 wine_run=$2
# Kept while the same Wine made it; a newer Wine would update every copy.
# The stamp also names the settings below, so a prefix made before one of
# them was added is made anew.
version="$(wine --version 2>/dev/null || echo unknown); no crash dialog"
[ -f "$prefix/.ready" ] && [ "$(cat "$prefix/.ready")" = "$version" ] && exit 0
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
TAVIX_WINEPREFIX=$prefix
WINEPREFIX=$prefix
export TAVIX_WINEPREFIX WINEPREFIX
"$wine_run" wineboot --init </dev/null >/dev/null 2>&1
# No window manager on Xvfb: Wine draws the frames itself.
"$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
# A crash ends its program instead of waiting in Wine's crash dialog.
"$wine_run" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
wineserver -w
[ -f "$prefix/system.reg" ] || { echo "wineboot made no prefix in $prefix" >&2; exit 1; }
echo "$version" > "$prefix/.ready"
