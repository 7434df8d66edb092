#!/bin/sh
# Makes the pristine Wine prefix the setup tests copy (kept between runs).
#   make_pristine_prefix.sh PREFIX WINE_RUN
set -u
prefix=$1 wine_run=$2
# Kept while the same Wine made it; a newer Wine would update every copy.
version=$(wine --version 2>/dev/null || echo unknown)
[ -f "$prefix/.ready" ] && [ "$(cat "$prefix/.ready")" = "$version" ] && exit 0
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
TAVIX_WINEPREFIX=$prefix
WINEPREFIX=$prefix
export TAVIX_WINEPREFIX WINEPREFIX
"$wine_run" wineboot --init </dev/null >/dev/null 2>&1
# No window manager on Xvfb: Wine draws the frames itself.
"$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
wineserver -w
[ -f "$prefix/system.reg" ] || { echo "wineboot made no prefix in $prefix" >&2; exit 1; }
echo "$version" > "$prefix/.ready"
