#!/bin/bash
# Makes a folder of small videos with FFmpeg.exe, with subtitle files and
# legends beside them and an old page that carries TITLE (tavix keeps a
# page's title).  Usage:
#   make_video_folder.sh BUILD_DIR FOLDER TITLE
# The clips are made once per build tree (BUILD_DIR/testmedia/browser) and
# copied; tavix then makes the page, posters and subtitles (write_page.sh).
set -euo pipefail
build=$(realpath "$1")
folder=$(realpath -m "$2")
title=$3
run="$build/wine-run"
ff="$build/bin/FFmpeg.exe"
media="$build/testmedia/browser"
win() { echo "Z:$1" | tr / '\\'; }

if [ ! -f "$media/done" ]; then
  rm -rf "$media" && mkdir -p "$media"
  pic="-f lavfi -i testsrc2=size=320x180:rate=25:duration=8"
  low="-f lavfi -i sine=frequency=330:duration=8"
  high="-f lavfi -i sine=frequency=880:duration=8"
  printf '1\r\n00:00:00,200 --> 00:00:07,500\r\nEmbedded line\r\n' > "$media/sub.srt"
  h264="-c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 64k"
  "$run" "$ff" -y -loglevel error $pic $low -i "$(win "$media/sub.srt")" -map 0:v -map 1:a -map 2:s \
    $h264 -c:s mov_text "$(win "$media/subtitled.mp4")"
  "$run" "$ff" -y -loglevel error $pic $low $h264 "$(win "$media/plain.mp4")"
  "$run" "$ff" -y -loglevel error $pic $low $high -map 0:v -map 1:a -map 2:a $h264 \
    -metadata:s:a:0 language=eng -metadata:s:a:1 language=ger "$(win "$media/dual.mp4")"
  "$run" "$ff" -y -loglevel error $pic $low -c:v libvpx -b:v 200k -deadline realtime -c:a libvorbis \
    "$(win "$media/clip.webm")"
  "$run" "$ff" -y -loglevel error -f lavfi -i testsrc2=size=160x90:rate=10:duration=100 \
    -f lavfi -i sine=frequency=440:duration=100 $h264 "$(win "$media/long.mp4")"
  touch "$media/done"
fi

rm -rf "$folder" && mkdir -p "$folder"
cp "$media/subtitled.mp4" "$folder/A film.mp4"
cp "$media/plain.mp4" "$folder/B other.mkv"          # no item: its number stays a gap
cp "$media/dual.mp4" "$folder/C dual.mp4"
cp "$media/clip.webm" "$folder/D clip.webm"
cp "$media/plain.mp4" "$folder/E Was ist das¿.mp4"
cp "$media/plain.mp4" "$folder/F Tom & 'Jerry'.mp4"
cp "$media/long.mp4" "$folder/G last.mp4"             # long enough to seek in
vtt() { printf 'WEBVTT\n\n00:00:00.200 --> 00:00:07.500\n%s\n' "$2" > "$folder/$1"; }
vtt "A film.de.vtt" "Deutsche Zeile"
vtt "A film.pl.vtt" "Polska linia"
vtt "C dual.en.vtt" "English line"
printf 'Legend of A\r\nsecond line <b>bold</b>\r\n' > "$folder/A film.txt"
printf 'Legend of C\r\n' > "$folder/C dual.txt"
printf '%%PDF-1.4\n%%%%EOF\n' > "$folder/C dual.pdf"   # only linked, never opened
# A shown name with markup characters: the page must show them as text.
printf '\xEF\xBB\xBF; titles\r\n[VisibleName]\r\nF Tom & '"'"'Jerry'"'"'.mp4=F <i>Tom</i> & "Jerry".mp4\r\n' > "$folder/_videotitle.ini"
# The title line as a page holds it: \ " and < escaped for the script.
escaped=$(printf '%s' "$title" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/</\\x3C/g')
printf '<!DOCTYPE html>\r\n<script>\r\nvar title="%s";\r\n</script>\r\n' "$escaped" > "$folder/_video.html"
