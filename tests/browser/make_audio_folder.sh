#!/bin/bash
# Makes a folder of short audios with FFmpeg.exe (every audio kind), with
# dummies for a video with and without subtitles, a PDF, a Word and an Excel
# file, gaps in the numbering, a legend, folder PDFs and their names, a
# section title and an old page that carries the title.  Usage:
#   make_audio_folder.sh BUILD_DIR FOLDER
# The media are made once per build tree (BUILD_DIR/testmedia/browser_audio)
# and copied; tavix.exe then writes the page and extracts the cover.
set -euo pipefail
build=$(realpath "$1")
folder=$(realpath -m "$2")
run="$build/wine-run"
ff="$build/bin/FFmpeg.exe"
media="$build/testmedia/browser_audio"
win() { echo "Z:$1" | tr / '\\'; }

if [ ! -f "$media/done" ] || [ ! -f "$media/tone.ogg" ]; then
  rm -rf "$media" && mkdir -p "$media"
  tone() { echo "-f lavfi -i sine=frequency=$1:duration=2"; }
  "$run" "$ff" -y -loglevel error $(tone 440) -c:a aac -b:a 64k "$(win "$media/tone.m4a")"
  "$run" "$ff" -y -loglevel error $(tone 550) -c:a libmp3lame -b:a 64k "$(win "$media/tone.mp3")"
  "$run" "$ff" -y -loglevel error $(tone 660) -c:a libopus -b:a 48k "$(win "$media/tone.opus")"
  "$run" "$ff" -y -loglevel error $(tone 770) -f lavfi -i color=red:size=96x96:duration=1 -map 0:a -map 1:v \
    -frames:v 1 -c:a libmp3lame -b:a 64k -c:v mjpeg -disposition:v attached_pic "$(win "$media/cover.mp3")"
  "$run" "$ff" -y -loglevel error $(tone 330) -c:a pcm_s16le "$(win "$media/tone.wav")"
  "$run" "$ff" -y -loglevel error $(tone 990) -c:a libvorbis "$(win "$media/tone.ogg")"
  "$run" "$ff" -y -loglevel error -f lavfi -i testsrc2=size=320x180:rate=25:duration=4 $(tone 880) \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 64k -shortest "$(win "$media/clip.mp4")"
  "$run" "$ff" -y -loglevel error -f lavfi -i testsrc2=size=160x90:rate=10:duration=2 \
    -c:v libvpx -b:v 100k -deadline realtime "$(win "$media/clip.webm")"
  "$run" "$ff" -y -loglevel error -f lavfi -i color=0x335577:size=300x300:duration=1 -frames:v 1 \
    "$(win "$media/folder.jpg")"
  touch "$media/done"
fi

rm -rf "$folder" && mkdir -p "$folder"
cp "$media/tone.m4a" "$folder/A one.m4a"
cp "$media/tone.mp3" "$folder/B two.mp3"
cp "$media/clip.webm" "$folder/C gap.webm"            # no item: its number stays a gap
: > "$folder/D clip.m4a"                              # dummy for the video
cp "$media/clip.mp4" "$folder/D clip.mp4"
printf 'WEBVTT\n\n00:00:00.100 --> 00:00:03.900\nClip line\n' > "$folder/D clip.vtt"
: > "$folder/E info.m4a"                              # dummy for the PDF
cp "$media/tone.opus" "$folder/F Tom & 'Jerry'.opus"
cp "$media/tone.wav" "$folder/G seven.wav"            # another gap
cp "$media/tone.m4a" "$folder/H eight.m4a"
cp "$media/cover.mp3" "$folder/I nine.mp3"            # its cover is extracted
cp "$media/tone.m4a" "$folder/J ten.m4a"
cp "$media/tone.m4a" "$folder/K last.m4a"
: > "$folder/L letter.m4a"                            # dummy for a Word file
printf 'PK\003\004 docx stand-in' > "$folder/L letter.docx"
: > "$folder/M sheet.m4a"                             # dummy for an Excel file
printf 'PK\003\004 xlsx stand-in' > "$folder/M sheet.xlsx"
: > "$folder/N film.m4a"                              # dummy for a video without subtitles
cp "$media/clip.webm" "$folder/N film.webm"
cp "$media/tone.ogg" "$folder/O vorbis.ogg"
cp "$media/tone.m4a" "$folder/P end.m4a"              # the last track; 16 list items with the folder PDFs
cp "$media/folder.jpg" "$folder/folder.jpg"
pdf='%PDF-1.1\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj 2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n'
for name in "B two.pdf" "E info.pdf" folder.pdf folder3.pdf; do printf "%b" "$pdf" > "$folder/$name"; done
printf 'Legend of A\r\n' > "$folder/A one.txt"
printf 'Legend of B\r\nsecond line <b>bold</b>\r\n' > "$folder/B two.txt"
printf '\xEF\xBB\xBF[Titles]\r\n002=#Part \xE2\x92\xBC 2\r\n[Folder.pdf]\r\n01=Kursbuch & <Heft>\r\n' > "$folder/_tracktitle.ini"
printf '\xEF\xBB\xBF<!DOCTYPE html>\r\n<script>var title="Ferien & \\"Meer\\"";</script>\r\n' > "$folder/_audio.html"
