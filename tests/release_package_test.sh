#!/bin/sh
# Packages what the build made with tools/release.sh, unpacks it into a fresh
# Wine prefix (C:\tavix-release) and runs the installing test program there.
#   release_package_test.sh SOURCE_DIR BUILD_DIR PRISTINE PREFIX TEST_PROGRAM
set -eu
src=$1 build=$2 pristine=$3 prefix=$4 program=$5
dist=$build/testwork/release_package
rm -rf "$dist"
TAVIX_RELEASE_PREBUILT=1 "$src/tools/release.sh" "$build" "$dist" >/dev/null
zip=$(ls "$dist"/tavix-*-win64.zip)
[ "$zip" = "$dist/tavix-1.9.0.0-win64.zip" ] || { echo "package named $zip" >&2; exit 1; }
exec sh "$src/tests/fresh_prefix.sh" "$pristine" "$prefix" "$build/wine-run" -- \
  sh -c 'mkdir "$WINEPREFIX/drive_c/tavix-release" && cd "$WINEPREFIX/drive_c/tavix-release" &&
         cmake -E tar xf "$1" && exec "$2" "$3"' unpack "$zip" "$build/wine-run" "$program"
