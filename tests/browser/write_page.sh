#!/bin/bash
# Lets tavix.exe write the video page of FOLDER in its refresh mode
# (unattended), under the given locale.  Usage: write_page.sh BUILD_DIR FOLDER LOCALE
set -euo pipefail
build=$(realpath "$1")
folder=$(realpath "$2")
locale=$3
LANG=$locale LC_ALL=$locale "$build/wine-run" "$build/bin/tavix.exe" "Z:$(echo "$folder" | tr / '\\')\\"
if [ ! -s "$folder/_video.html" ] || ! grep -q '<ol>' "$folder/_video.html"; then
  echo "tavix wrote no video page in $folder" >&2
  exit 1
fi
