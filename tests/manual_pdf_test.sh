#!/bin/bash
# The built manual: a real PDF with the window pictures, every chapter of
# both languages, and every Alt key of the window in both languages.
#   Usage: tests/manual_pdf_test.sh path/to/kestrum.pdf
set -uo pipefail
pdf=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Texts go to grep -q as here-strings, never through a pipe: grep -q stops
# at the first match, the writer of a long text then dies of SIGPIPE, and
# pipefail turns a found text into a missing one whenever grep was quicker.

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

check_lines() {  # check_lines PART_NAME PART_TEXT HEADING...
  local name=$1 part=$2
  shift 2
  for heading in "$@"; do
    grep -Fxq -- "$heading" <<<"$part" || fail "$name: heading '$heading' missing"
  done
}
# Texts may wrap at any blank, and pdftotext gives one blank for a run of
# them: both sides are compared as one line with single blanks. A line may
# also end after a hyphen ("MP3-" / "Audio"), which pdftotext drops when it
# joins the two: a text not found as it is is looked for once more with its
# hyphens left out on both sides.
flat_text() { printf '%s\n' "$1" | tr '\n' ' ' | tr -s ' '; }
unhyphenated() { printf '%s\n' "$1" | tr -d -- '-' | tr -s ' '; }
check_texts() {  # check_texts PART_NAME PART_TEXT TEXT...
  local name=$1 flat bare want_flat
  flat=$(flat_text "$2")
  bare=$(unhyphenated "$flat")
  shift 2
  for want in "$@"; do
    want_flat=$(printf '%s' "$want" | tr -s ' ')
    grep -Fq -- "$want_flat" <<<"$flat" ||
      grep -Fq -- "$(unhyphenated "$want_flat")" <<<"$bare" ||
      fail "$name: '$want' missing"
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
# The keyboard: Tab order, keys during a job, the display scale.
check_lines English "$english" "Keyboard"
check_lines German "$german" "Tastatur"
check_texts English "$english" "moves through the window in reading order" \
  "While a job runs, the window's buttons are grey and their keys do nothing" \
  "follows the display scale of Windows"
check_texts German "$german" "geht in Lesereihenfolge durch das Fenster" \
  "Während ein Auftrag läuft, sind die Schaltflächen des Fensters grau" \
  "folgt der Anzeigeskalierung von Windows"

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

# What the program does where the manual once said otherwise, and the
# topics a user needs to get going: each statement as it stands in the PDF.
check_absent() {  # check_absent PART_NAME PART_TEXT TEXT...
  local name=$1 bare
  bare=$(unhyphenated "$(flat_text "$2")")
  shift 2
  for unwanted in "$@"; do
    grep -Fq -- "$(unhyphenated "$unwanted")" <<<"$bare" && fail "$name: '$unwanted' is back"
  done
}
check_lines English "$english" "Getting FFmpeg"
check_lines German "$german" "FFmpeg besorgen"
check_texts English "$english" \
  "Picking a source folder leaves the target folder as it was; only a dropped file or folder and the HTML command make the source folder the target folder too. After HTML it stays the target folder, and tavix remembers it for the next start." \
  "tavix refreshes that folder's page unattended: it asks nothing and shows no message box" \
  "Every message goes, with the folder's path, to standard error, so a batch file can collect them ( 2>>refresh.log )." \
  "0 page written; 5 no page written (the folder is empty, missing or no folder, holds no playable media, or the page cannot be written); 6 page written, but some items without their data (a probe or an extraction failed, FFmpeg could read nothing of a file, or ffmpeg.exe is missing). Each failure is one line." \
  "A second refresh of the same folder waits until the first one has finished." \
  "Only when the folder's parent folder does not exist either does tavix give its syntax (exit code 1), on standard error" \
  "Started from a command prompt or a batch file without a redirection, it writes the syntax into that console window; only started from Explorer or a shortcut, with nowhere to write, does it show the syntax in a box. Either way it ends by itself with 1." \
  "OK, Test and HTML show the same text instead of running." \
  "each refresh writes the file anew but keeps your choice" \
  "A test run leaves out what only a real batch does: \"lossless\"" \
  "Audio 64kbs (the test keeps 96 kb/s)" \
  "For MP3-Audio and M4A-Audio it also leaves out the Cut/Extra line." \
  "← / → 30 s back and forward" "move in the list)" \
  "Cancel stops the batch as a failed job does: with the box \"Aborted (wrong argument / missing file).\" and the taskbar button turned red" \
  "Exit codes: 1 handed over to a copy with administrator rights, 2 removal declined, 3 removed, 4 something could not be removed, 5 tavix is not installed" \
  "Removal takes only what setup installed: a file you put into the program folder yourself ( FFplay.exe , say) stays" \
  "While the installed tavix.exe is running, removal changes nothing, says so, and ends with 4" \
  "The entries of the system menu work as their keys do" \
  "Alt+7 , Alt+N , Alt+F , Alt+K , Alt+8 , Alt+0 , Alt+Y and Alt+P (▶) have no menu entry: only the key works." \
  "the encoders x264 and x265 (MP4 and MKV jobs), libmp3lame (MP3-Audio), libvpx and libopus (the WebM/Opus scripts), and the inputs gdigrab and dshow" \
  "Of all its files tavix needs one: bin\\ffmpeg.exe . Put it beside tavix.exe , or beside tavixSetup.exe before you install." \
  "Without mkvmerge.exe beside the setup program tavix is installed all the same, and nothing is reported" \
  "\"tavix - FFmpeg GUI is installed in" \
  "0 installed (or declined; also without mkvmerge.exe ), 1 handed over to a copy with administrator rights, 4 something could not be installed (also: no ffmpeg.exe )." \
  "the copy with those rights does not ask again" \
  "Both use the installed C:\\Program Files\\Orvane\\tavix\\ffmpeg.exe , also when you run tavix without installing it" \
  "\$concatWebM.cmd handles only file names whose characters belong to the Windows ANSI code page" \
  "so _START.cmd closes the running browser by force and starts it again with the page" \
  "Unsaved work in it will be lost - please save it first.\" and waits for a key." \
  "yt-dlp joins video and sound with the installed FFmpeg, or, without an install, with the ffmpeg.exe beside tavix.exe ."
check_texts German "$german" \
  "Die Wahl eines Quellordners lässt den Zielordner, wie er war; nur eine hineingezogene Datei oder ein Ordner und der Befehl HTML machen den Quellordner auch zum Zielordner. Nach HTML bleibt er der Zielordner, und tavix merkt ihn sich für den nächsten Start." \
  "erneuert tavix die Seite dieses Ordners unbeaufsichtigt: es fragt nichts und zeigt kein Meldungsfenster" \
  "Jede Meldung geht mit dem Pfad des Ordners in die Standardfehlerausgabe, so kann eine Stapeldatei sie sammeln ( 2>>refresh.log )." \
  "0 Seite geschrieben; 5 keine Seite geschrieben (der Ordner ist leer, fehlt oder ist kein Ordner, enthält keine abspielbaren Medien, oder die Seite lässt sich nicht schreiben); 6 Seite geschrieben, aber einigen Einträgen fehlen ihre Angaben" \
  "Eine zweite Erneuerung desselben Ordners wartet, bis die erste fertig ist." \
  "Nur wenn auch der übergeordnete Ordner fehlt, gibt tavix seine Syntax (Exit-Code 1) in die Standardfehlerausgabe" \
  "Aus der Eingabeaufforderung oder einer Stapeldatei ohne Umleitung gestartet, schreibt es die Syntax in deren Konsolenfenster; nur aus dem Explorer oder über eine Verknüpfung gestartet, ohne Ausgabe, zeigt es die Syntax in einem Fenster. So oder so endet es von selbst mit 1." \
  "OK, Test und HTML zeigen denselben Text, statt zu laufen." \
  "jede Erneuerung schreibt die Datei neu, behält aber Ihre Wahl" \
  "Ein Testlauf lässt weg, was nur ein echter Stapel tut: „lossless“" \
  "Audio 64kbs (der Test bleibt bei 96 kb/s)" \
  "Bei MP3-Audio und M4A-Audio lässt er auch die Schnitt/Extras-Zeile weg." \
  "← / → 30 s zurück und vor" "bewegen sich in der Liste)" \
  "Abbrechen beendet den Stapel wie ein gescheiterter Auftrag: mit der Meldung „Abbruch (falscher Parameter / fehlende Datei).“ und roter Taskleisten-Schaltfläche" \
  "Exit-Codes: 1 an eine Kopie mit Administratorrechten übergeben, 2 abgelehnt, 3 entfernt, 4 etwas konnte nicht entfernt werden, 5 tavix ist nicht installiert" \
  "Solange das installierte tavix.exe läuft, ändert das Entfernen nichts, sagt das und endet mit 4" \
  "Die Einträge des Systemmenüs wirken wie ihre Tasten" \
  "Alt+7 , Alt+N , Alt+F , Alt+K , Alt+8 , Alt+0 , Alt+Y und Alt+P (▶) haben keinen Menüeintrag: nur die Taste wirkt." \
  "den Kodierern x264 und x265 (MP4- und MKV-Aufträge), libmp3lame (MP3-Audio), libvpx und libopus (die WebM/Opus-Skripte) und den Eingängen gdigrab und dshow" \
  "Von allen seinen Dateien braucht tavix eine: bin\\ffmpeg.exe . Legen Sie sie neben tavix.exe oder vor der Installation neben tavixSetup.exe ." \
  "Ohne mkvmerge.exe neben dem Installationsprogramm wird tavix trotzdem installiert, und nichts wird gemeldet" \
  "FFmpeg GUI ist installiert in" \
  "0 installiert (oder abgelehnt; auch ohne mkvmerge.exe ), 1 an eine Kopie mit Administratorrechten übergeben, 4 etwas konnte nicht installiert werden (auch: kein ffmpeg.exe )." \
  "die Kopie mit diesen Rechten fragt nicht noch einmal" \
  "Beide nutzen das installierte C:\\Program Files\\Orvane\\tavix\\ffmpeg.exe , auch wenn Sie tavix ohne Installation benutzen" \
  "\$concatWebM.cmd verarbeitet nur Dateinamen, deren Zeichen zur ANSI-Codepage von Windows gehören" \
  "darum schließt _START.cmd den laufenden Browser mit Gewalt und startet ihn mit der Seite neu" \
  "Ungespeicherte Arbeit darin geht verloren - bitte zuerst speichern.“ und wartet auf einen Tastendruck." \
  "yt-dlp fügt Bild und Ton mit dem installierten FFmpeg zusammen, ohne Installation mit dem ffmpeg.exe neben tavix.exe ." \
  "das Häkchen bei Audio: Kopie wird entfernt"
check_absent English "$english" "Started with a folder that does not exist" "arrow keys 30 s" \
  "otherwise they go into the source folder" "Exit codes: 2 removal declined, 3 removed."
check_absent German "$german" "Mit einem Ordner, den es nicht gibt" "Pfeiltasten 30 s" \
  "sonst landen sie im Quellordner" "Audio: Kopie wird abgehakt" "Exit-Codes: 2 abgelehnt, 3 entfernt."

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "kestrum.pdf: $pages pages, $pictures window pictures, chapters and Alt keys of both languages found"
