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
# The system folders (most of a prefix's 700 MB) are only read once a prefix
# stands, so the copies share them by hard links; the rest is copied.
mkdir -p "$prefix" || exit 1
tar -C "$pristine" --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 \
    -cf - . | tar -C "$prefix" -xf - || exit 1
for folder in system32 syswow64; do
  [ -d "$pristine/drive_c/windows/$folder" ] || continue
  cp -al "$pristine/drive_c/windows/$folder" "$prefix/drive_c/windows/$folder" || exit 1
done
TAVIX_WINEPREFIX=$prefix
WINEPREFIX=$prefix
export TAVIX_WINEPREFIX WINEPREFIX
# Nothing Wine starts may hold our output pipe, or CTest waits for it after
# the test has ended: the server, the prefix's services and whatever the
# programs under test leave running write into a file, shown at the end.
log=$prefix.log
wineserver -p </dev/null >/dev/null 2>&1
"$wine_run" wineboot </dev/null >/dev/null 2>&1
"$@" </dev/null >"$log" 2>&1
rc=$?
cat "$log"
rm -f "$log"
# A program still starting when the server goes may bring up a new one.
for _ in 1 2 3; do
  wineserver -k </dev/null >/dev/null 2>&1 || break
  sleep 1
done
[ "$rc" = 0 ] && rm -rf "$prefix"
exit $rc
