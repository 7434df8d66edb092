#!/bin/bash
# Pictures of tavix's window for the manual, English and German, taken under
# a private Xvfb with a Wine prefix of their own in the build tree (the tests'
# prefix and the user's are left alone).
#   Usage: tools/manual-screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
work="$build/manual"
prefix="$work/wineprefix"
samples="$work/samples"
mkdir -p "$out" "$samples"

for tool in wine wineserver Xvfb import convert; do
  command -v "$tool" >/dev/null || { echo "manual screenshots: '$tool' is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
[ -f "$build/bin/tavix.exe" ] || { echo "manual screenshots: $build/bin/tavix.exe is not built" >&2; exit 1; }

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" TAVIX_WINEPREFIX="$prefix"
# Wine as the build starts it (build/wine-run), in this prefix.
wine() { "$build/wine-run" "$@"; }
if [ ! -f "$prefix/system.reg" ]; then
  wine wineboot --init >/dev/null 2>&1 || true
  wineserver -w
fi

# The list shows names only, so empty files stand in for a folder of clips,
# on a drive D: of the prefix so that the window shows a Windows-like path.
rm -rf "$samples"
mkdir -p "$samples/Videos"
for name in "Holiday 2024.mp4" "Concert (live).mkv" "Interview.avi" "Lecture 01.mp4" "Podcast 12.mp3" "Tutorial.webm"; do
  : > "$samples/Videos/$name"
done
ln -sfn "$samples" "$prefix/dosdevices/d:"
folder='D:\Videos\'

# The play button's "▶" needs a font that holds it: Wine draws the window's
# text with a free stand-in for Tahoma and links missing characters to the
# fonts named under FontLink\SystemLink, as Windows does with its own fonts.
# Only the stand-ins get the link: one for the missing Tahoma itself would
# make Wine draw every text in the linked font.
symbols=$(fc-match -f '%{file}' Symbola 2>/dev/null || true)
case "$symbols" in
  *Symbola*) cp -f "$symbols" "$prefix/drive_c/windows/Fonts/" ;;
  *) echo "manual screenshots: the font Symbola is missing (Debian package fonts-symbola)" >&2; exit 1 ;;
esac

. "$(dirname "$0")/private-display.sh"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  stop_private_display
}
trap cleanup EXIT
start_private_display

wineserver -p
# No window manager on Xvfb: Wine draws the frames itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
# A crash ends the program instead of stopping the build in Wine's crash dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for face in "Liberation Sans" "DejaVu Sans"; do
  wine reg add "$link" /v "$face" /t REG_MULTI_SZ /d "$(basename "$symbols"),Symbola" /f >/dev/null 2>&1
done
wine reg add 'HKCU\SOFTWARE\Orvane\tavix' /v SourceFolder /t REG_SZ /d "$folder" /f >/dev/null 2>&1
wine reg add 'HKCU\SOFTWARE\Orvane\tavix' /v TargetFolder /t REG_SZ /d "$folder" /f >/dev/null 2>&1

# Wine draws no character beyond the first 65536 through its font links, so
# the "📂" of the button beside the target folder comes out as two boxes.
# Paint the symbol over them, from the same font the links use; the layout
# grid of the window is 130 x 80 steps of u pixels, the frame around it.
paint_folder_symbol() {  # paint_folder_symbol PICTURE
  local picture=$1 width height u left top bx by dark
  width=$(convert "$picture" -format '%w' info:)
  height=$(convert "$picture" -format '%h' info:)
  u=$(( (width + 65) / 130 ))
  left=$(( (width - 130 * u) / 2 ))
  top=$(( height - 80 * u - left ))
  bx=$(( left + 121 * u ))  # the button: 121u, 15u, 8u x 4u
  by=$(( top + 15 * u ))
  # The boxes stand in the caption's first 14 pixels; refuse to paint over
  # anything else.
  dark=$(convert "$picture" -crop 14x10+$((bx + 8))+$((by + 4)) +repage -threshold 20% -negate \
         -format '%[fx:round(mean*w*h)]' info:)
  if [ "$dark" -lt 20 ]; then
    echo "manual screenshots: no boxes where the folder symbol belongs in $picture" >&2
    exit 1
  fi
  convert "$picture" -fill white -draw "rectangle $((bx + 7)),$((by + 3)) $((bx + 21)),$((by + 14))" \
    -font "$symbols" -pointsize 16 -fill black -annotate +$((bx + 6))+$((by + 14)) $'\U1F4C2' "$picture"
}

shoot() {  # shoot LANG FILE
  local lang=$1 file=$2
  local raw="$work/raw-$lang.png"
  LANG=$lang LC_ALL=$lang wine "$build/bin/tavix.exe" >/dev/null 2>&1 &
  local pid=$!
  # Wait until the window stands still on the screen, then keep it.
  local last="" now="" tries=0
  while :; do
    sleep 1
    import -window root "$raw"
    now=$(convert "$raw" -trim -format '%w %h %X %Y #%#' info:)
    if [ "$now" = "$last" ] && [ "${now%% *}" -gt 400 ]; then break; fi
    last=$now
    tries=$((tries + 1))
    [ $tries -lt 40 ] || { echo "manual screenshots: the window did not show ($lang)" >&2; exit 1; }
  done
  convert "$raw" -trim +repage "$file"
  paint_folder_symbol "$file"
  wineserver -k >/dev/null 2>&1 || true
  wait "$pid" 2>/dev/null || true
}
shoot en_US.UTF-8 "$out/window-en.png"
shoot de_DE.UTF-8 "$out/window-de.png"
