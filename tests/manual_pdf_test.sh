#!/bin/bash
# The built manual: a real PDF with the window pictures, every chapter of
# both languages, and every Alt key of the window in both languages.
#   Usage: tests/manual_pdf_test.sh path/to/kestrum.pdf
set -uo pipefail
pdf=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in pdfinfo pdftotext pdfimages; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (Debian package poppler-utils)"; exit 1; }
done
[ -s "$pdf" ] || { echo "FAIL: $pdf was not built"; exit 1; }

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 12 ] || fail "only ${pages:-0} pages"

# Pictures of the window, one per language, at their own size or near it.
pictures=$(pdfimages -list "$pdf" | awk 'NR > 2 && $4 >= 500 && $5 >= 300' | wc -l)
[ "$pictures" -ge 2 ] || fail "$pictures window pictures in the PDF, expected 2"

# Page 1 is the title page, page 2 the contents; the body starts on page 3,
# so a heading found below was printed as a chapter, not only listed.
text=$(pdftotext -f 3 -enc UTF-8 "$pdf" - | tr -d '\f')
english=$(printf '%s\n' "$text" | sed '/^tavix Benutzerhandbuch$/,$d')
german=$(printf '%s\n' "$text" | sed -n '/^tavix Benutzerhandbuch$/,$p')
[ -n "$german" ] || fail "no German part (heading 'tavix Benutzerhandbuch')"

# grep reads all it is given (no -q): one that stops at its first match
# ends printf's further writes with SIGPIPE, which pipefail counts as "missing".
check_lines() {  # check_lines PART_NAME PART_TEXT HEADING...
  local name=$1 part=$2
  shift 2
  for heading in "$@"; do
    printf '%s\n' "$part" | grep -Fx -- "$heading" >/dev/null || fail "$name: heading '$heading' missing"
  done
}
# Texts may wrap at any blank, and pdftotext gives one blank for a run of
# them: both sides are compared as one line with single blanks.
check_texts() {  # check_texts PART_NAME PART_TEXT TEXT...
  local name=$1 flat
  flat=$(printf '%s\n' "$2" | tr '\n' ' ' | tr -s ' ')
  shift 2
  for want in "$@"; do
    printf '%s\n' "$flat" | grep -F -- "$(printf '%s' "$want" | tr -s ' ')" >/dev/null || fail "$name: '$want' missing"
  done
}

check_lines English "$english" \
  "tavix User Manual" "Installing and removing" "First start" "The window" \
  "Options and toggles" "Cut/Extra presets and keyword macros" "Converting and test runs" \
  "Recording the screen" "HTML pages and their companion files" "Helper scripts" \
  "When FFmpeg fails" "Additions"
check_lines German "$german" \
  "tavix Benutzerhandbuch" "Installieren und entfernen" "Erster Start" "Das Fenster" \
  "Optionen und Schalter" "Schnitt/Extras: Vorlagen und Makros" "Umwandeln und Testläufe" \
  "Bildschirmaufnahme" "HTML-Seiten und Begleitdateien" "Hilfsskripte" \
  "Wenn FFmpeg scheitert" "Erweiterungen"

# The window's Alt keys: its visible controls, the hidden command buttons
# and the mnemonic of the crop-logo switch.
alt_keys=(Alt+1 Alt+L Alt+R Alt+2 Alt+. Alt+4 Alt+M Alt+V Alt+S Alt+E Alt+U Alt+A Alt+3
          Alt+C Alt+9 Alt+X Alt+O Alt+T Alt+H Alt+P
          Alt+N Alt+B Alt+5 Alt+6 Alt+7 Alt+W Alt+Q Alt+K Alt+F Alt+0 Alt+Y Alt+8 'Alt+$')
check_texts English "$english" "${alt_keys[@]}"
check_texts German "$german" "${alt_keys[@]}" Alt+D  # "1. &Datei"

# The window's own texts, as it shows them.
check_texts English "$english" "1. Source folder..." "2. Target folder..." "OK: Encode..." \
  "Test: 15s" "Video: copy" "Audio: copy" "Cut / Extra:" "Automatic 16:9 (letterbox)" \
  "OK: Record..." "tavix - FFmpeg GUI   (F1 for Help)" "FFmpeg: Edit arguments" \
  "Aborted (wrong argument / missing file)."
check_texts German "$german" "1. Quellordner..." "2. Zielordner..." "OK: Kodieren..." \
  "Test: 15s" "Video: Kopie" "Audio: Kopie" "Schnitt/Extras:" "16:9-Automatik (schwarze Balken)" \
  "OK: Aufnahme..." "tavix - FFmpeg GUI   (F1 für Hilfe)" "FFmpeg: Parameter bearbeiten" \
  "Abbruch (falscher Parameter / fehlende Datei)."

# The additions: the batch script, the loudness keyword, the taskbar.
check_lines English "$english" "Saving a batch as a script" "Loudness normalisation to EBU R128 (-R128)" \
  "Progress on the taskbar"
check_lines German "$german" "Stapel als Skript speichern" "Lautheit nach EBU R128 normalisieren (-R128)" \
  "Fortschritt in der Taskleiste"
check_texts English "$english" "Save batch as script..." "_tavixBatch.cmd" "-R128=-16" "-23 LUFS"
check_texts German "$german" "Stapel als Skript speichern..." "_tavixBatch.cmd" "-R128=-16" "-23 LUFS"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "kestrum.pdf: $pages pages, $pictures window pictures, chapters and Alt keys of both languages found"
