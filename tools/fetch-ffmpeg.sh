#!/bin/sh
# Puts the Windows build of FFmpeg (4.1, from the npm package
# @ffmpeg-installer/win32-x64) beside the programs as FFmpeg.exe.
# Usage: tools/fetch-ffmpeg.sh BUILD_DIR
set -eu
build=$1
version=4.1.0
sha256=2aa313be3585994d710197bc4196f5fcbb6a1469be1013b24d200e45d773592f
target="$build/bin/FFmpeg.exe"
[ -f "$target" ] && exit 0
mkdir -p "$build/download" "$build/bin"
tarball="$build/download/ffmpeg-installer-win32-x64-$version.tgz"
if [ ! -f "$tarball" ] || ! echo "$sha256  $tarball" | sha256sum -c --status; then
  (cd "$build/download" && npm pack --silent "@ffmpeg-installer/win32-x64@$version" >/dev/null)
fi
echo "$sha256  $tarball" | sha256sum -c --status || { echo "FFmpeg package checksum mismatch" >&2; exit 1; }
tar -xzf "$tarball" -C "$build/download" package/ffmpeg.exe
mv "$build/download/package/ffmpeg.exe" "$target"
