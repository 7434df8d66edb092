#!/bin/sh
# Puts the Windows FFmpeg beside the programs as FFmpeg.exe: the 4.1 build of
# the npm package @ffmpeg-installer/win32-x64, or the ffmpeg.exe that
# TAVIX_FFMPEG names (tools/build-ffmpeg-5.1.sh makes a 5.1 one). A build
# tree holds media made by its own FFmpeg.exe only: when that changes, the
# test media the one before made go with it.
# Usage: [TAVIX_FFMPEG=/path/ffmpeg.exe] tools/fetch-ffmpeg.sh BUILD_DIR
set -eu
build=$1
version=4.1.0
sha256=2aa313be3585994d710197bc4196f5fcbb6a1469be1013b24d200e45d773592f
target="$build/bin/FFmpeg.exe"
origin="$build/bin/FFmpeg.origin"
npm_origin="npm @ffmpeg-installer/win32-x64@$version"
if [ -n "${TAVIX_FFMPEG:-}" ]; then
  [ -f "$TAVIX_FFMPEG" ] || { echo "TAVIX_FFMPEG names no file: $TAVIX_FFMPEG" >&2; exit 1; }
  wanted="$(realpath "$TAVIX_FFMPEG") $(sha256sum <"$TAVIX_FFMPEG" | cut -d' ' -f1)"
else
  wanted=$npm_origin
fi
if [ -f "$target" ]; then
  # Trees set up before FFmpeg.origin existed hold the npm build.
  current=$(cat "$origin" 2>/dev/null || echo "$npm_origin")
  [ "$current" = "$wanted" ] && exit 0
  echo "Replacing $target ($current) by $wanted; its test media go"
  rm -f "$target" "$origin"
  rm -rf "$build/testmedia"
fi
mkdir -p "$build/download" "$build/bin"
if [ -n "${TAVIX_FFMPEG:-}" ]; then
  cp "$TAVIX_FFMPEG" "$target.part"
else
  tarball="$build/download/ffmpeg-installer-win32-x64-$version.tgz"
  if [ ! -f "$tarball" ] || ! echo "$sha256  $tarball" | sha256sum -c --status; then
    (cd "$build/download" && npm pack --silent "@ffmpeg-installer/win32-x64@$version" >/dev/null)
  fi
  echo "$sha256  $tarball" | sha256sum -c --status || { echo "FFmpeg package checksum mismatch" >&2; exit 1; }
  tar -xzf "$tarball" -C "$build/download" package/ffmpeg.exe
  mv "$build/download/package/ffmpeg.exe" "$target.part"
fi
mv "$target.part" "$target"
echo "$wanted" >"$origin"
