#!/bin/bash
# Builds the user manual kestrum.pdf from docs/manual/kestrum.md: pandoc makes
# one self-contained HTML page (style sheet and window pictures inside), and
# headless Chromium prints it to PDF. No TeX involved.
#   Usage: tools/build-manual.sh SOURCE_DIR PICTURE_DIR OUTPUT_PDF
set -euo pipefail
src=$(realpath "$1")
pictures=$(realpath "$2")
pdf=$(realpath -m "$3")
work=$(dirname "$pictures")

missing=""
for tool in pandoc chromium; do
  command -v "$tool" >/dev/null || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  echo "kestrum.pdf cannot be built: missing$missing (Debian packages pandoc, chromium; tools/setup.sh installs them)" >&2
  exit 1
fi

html="$work/kestrum.html"
# No smart typography: the window's texts keep their "..." and straight quotes.
pandoc "$src/docs/manual/kestrum.md" --from markdown-smart --to html5 --standalone \
  --self-contained --resource-path="$pictures:$src/docs/manual" \
  --css "$src/docs/manual/manual.css" --toc --toc-depth=2 \
  --metadata title="tavix - FFmpeg GUI" --output "$html"

# Chromium refuses its sandbox as root; a profile of its own keeps the
# user's browser settings out of it.
sandbox=""
[ "$(id -u)" = 0 ] && sandbox="--no-sandbox"
rm -f "$pdf.tmp"
chromium --headless $sandbox --disable-gpu --no-first-run --user-data-dir="$work/chromium-profile" \
  --no-pdf-header-footer --print-to-pdf="$pdf.tmp" "file://$html" >"$work/chromium.log" 2>&1 || true
if [ ! -s "$pdf.tmp" ]; then
  cat "$work/chromium.log" >&2
  echo "kestrum.pdf: Chromium did not print the manual" >&2
  exit 1
fi
mv "$pdf.tmp" "$pdf"
