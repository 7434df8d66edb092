#!/bin/bash
# Builds the Windows release package DIST_DIR/tavix-<version>-win64.zip:
# tavix.exe, the same program as tavixSetup.exe, the manual kestrum.pdf and a
# read-me. FFmpeg.exe and mkvmerge.exe are not bundled (the read-me says
# where to get them).  Usage: tools/release.sh [BUILD_DIR [DIST_DIR]]
# With TAVIX_RELEASE_PREBUILT=1 the build tree is taken as it stands (the
# tests package what the build made, without building beside other tests).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build}")
dist=$(realpath -m "${2:-$here/dist}")

# The package carries the program's own version (resources/version.h).
version=
for part in MAJOR MINOR PATCH BUILD; do
  number=$(sed -n "s/^#define TAVIX_VERSION_$part \([0-9][0-9]*\)\$/\1/p" "$here/resources/version.h")
  [ -n "$number" ] || { echo "no TAVIX_VERSION_$part in resources/version.h" >&2; exit 1; }
  version=${version:+$version.}$number
done

if [ "${TAVIX_RELEASE_PREBUILT:-}" != 1 ]; then
  TAVIX_BUILD_TARGET=tavix "$here/tools/setup.sh" "$build"
  if ! cmake --build "$build" --target manual >"$build/manual.log" 2>&1; then
    tail -20 "$build/manual.log" >&2
    echo "The manual kestrum.pdf could not be built (target manual); see $build/manual.log" >&2
    exit 1
  fi
fi
for file in tavix.exe kestrum.pdf; do
  if [ ! -s "$build/bin/$file" ]; then
    echo "$build/bin/$file is missing (targets tavix and manual)" >&2
    exit 1
  fi
done

mkdir -p "$dist"
zip="$dist/tavix-$version-win64.zip"
cmake -DBIN="$build/bin" -DREADME="$here/tools/release-readme.txt" -DVERSION="$version" -DOUTPUT="$zip" \
  -P "$here/cmake/release_package.cmake"
echo "$zip"
