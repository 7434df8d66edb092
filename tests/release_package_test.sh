#!/bin/sh
# Packages what the build made with tools/release.sh, unpacks it into the
# Wine prefix of this test (C:\tavix-release; run by fresh_prefix.sh) and
# runs the installing test program there.
#   release_package_test.sh SOURCE_DIR BUILD_DIR TEST_PROGRAM
set -eu
src=$1 build=$2 program=$3
dist=$build/testwork/release_package
rm -rf "$dist"
TAVIX_RELEASE_PREBUILT=1 "$src/tools/release.sh" "$build" "$dist" >/dev/null
zip=$(ls "$dist"/tavix-*-win64.zip)
[ "$zip" = "$dist/tavix-1.9.0.0-win64.zip" ] || { echo "package named $zip" >&2; exit 1; }
mkdir "$WINEPREFIX/drive_c/tavix-release"
cd "$WINEPREFIX/drive_c/tavix-release"
cmake -E tar xf "$zip"
exec "$build/wine-run" "$program"
