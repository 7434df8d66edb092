#!/bin/sh
# Runs one command in a Wine prefix of its own: a copy of a pristine prefix
# (made once by make_pristine_prefix.sh), with its own wineserver, removed
# again afterwards.
#   fresh_prefix.sh PRISTINE PREFIX WINE_RUN -- COMMAND...
# COMMAND sees TAVIX_WINEPREFIX/WINEPREFIX set to PREFIX, so WINE_RUN runs
# Windows programs there.
set -u
pristine=$1 prefix=$2 wine_run=$3
shift 3
[ "${1:-}" = "--" ] && shift
[ -f "$pristine/.ready" ] || { echo "no pristine prefix in $pristine" >&2; exit 1; }
rm -rf "$prefix"
cp -a "$pristine" "$prefix" || exit 1
TAVIX_WINEPREFIX=$prefix
WINEPREFIX=$prefix
export TAVIX_WINEPREFIX WINEPREFIX
# Bring the prefix's services up with their output going nowhere, or they
# hold the test's output pipe open (see tools/test.sh).
wineserver -p
"$wine_run" wineboot </dev/null >/dev/null 2>&1
"$@"
rc=$?
wineserver -k
wineserver -w
[ "$rc" = 0 ] && rm -rf "$prefix"
exit $rc
