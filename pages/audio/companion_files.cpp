#include "pages/audio/companion_files.h"

#include <windows.h>

#include <vector>

#include "core/files.h"

namespace {

// One PowerShell line of the dummy script. A dummy is made only when no
// audio of that base name exists at all (an .m4a beside an .mp3 would be a
// second track and shift every later track number); paths are taken
// literally, so names with [ ] work.
#define TAVIX_MAKE_DUMMIES(listing)                                                    \
  "powershell.exe -NoProfile -ExecutionPolicy Bypass -Command \"" listing              \
  " | ForEach-Object{$b=$_.DirectoryName+'\\'+$_.BaseName; "                           \
  "if (-not(($b+'.m4a'),($b+'.mp3'),($b+'.opus'),($b+'.ogg') | "                       \
  "Where-Object{Test-Path -LiteralPath $_})){[IO.File]::Create($b+'.m4a').Close()}}\""

// folder.pdf and folder2.pdf to folder10.pdf belong in the page's footer and
// never get a dummy, so the script has nothing of the user's to delete.
const char* const kDummyAudioScript[] = {
    "@echo off",
    "chcp 65001 > nul",
    "setlocal enabledelayedexpansion",
    "echo tavix^: Create 0-Byte Dummy Audios for *.mp4, *.pdf, *.docx, *.xlsx",
    "echo.",
    "pause",
    "",
    "cls",
    "echo.",
    "echo tavix^: Creating 0-Byte Dummy Audios for *.mp4, *.pdf, *.docx, *.xlsx",
    "",
    TAVIX_MAKE_DUMMIES("ls *.mp4"),
    TAVIX_MAKE_DUMMIES("ls *.pdf | Where-Object{$_.BaseName -notmatch '^folder([2-9]|10)?$'}"),
    TAVIX_MAKE_DUMMIES("ls *.docx"),
    TAVIX_MAKE_DUMMIES("ls *.xlsx"),
    "",
    "echo.",
    "echo Done.",
    "pause",
    "endlocal",
    nullptr};

#undef TAVIX_MAKE_DUMMIES

const char* const kTrackTitleIni[] = {
    "; «folder.jpg», «folder.png», «folder.webp» or «folder.svg»",
    "; werden als Start-Banner angezeigt/ will be displayed as Start Banner",
    "",
    "; Optionale Titel für Trackliste  / Optional tracklist titles",
    "; CAUTION: This file is UTF-8 encoded",
    "",
    "; \"Ⓖ\" (G) = Grundanforderung / Basic requirement",
    "; \"Ⓔ\" (E) = Erweiterte Anforderung / Advanced requirement",
    "",
    "[Titles]",
    ";001=#Parcours 1 (Dreistellig: Größere, fette Schrift / 3 digits: Bigger bold font)  ;Uncomment!",
    ";009=Unit 6a (Dreistellig: Kleine, fette Schrift / 3 digits: Smaller bold font)",
    "",
    "; Zusätzliche Videos und PDFs können mittels gleichnamiger 0-Bytes-Dummy m4a-Dateien "
    "angezeigt werden:",
    "; Additional videos and PDFs can be displayed using 0-byte dummy m4a files with the same name:",
    "; Video-Clip.m4a (0 Bytes!)",
    "; Video-Clip.mp4",
    "; Pdf-Info.m4a (0 Bytes!)",
    "; Pdf-Info.pdf",
    "; -> «_createDummyAudios.cmd»",
    "",
    "",
    "; Namen für / Names for «folder.pdf», «folder2.pdf», & «folder3.pdf» & «folder4.pdf»",
    "[Folder.pdf]",
    ";01=New World 5 - Coursebook G",
    ";02=My Resources G",
    ";03=Noch eine dritte PDF-Datei",
    ";04=Auch eine vierte PDF-Datei",
    nullptr};

// The marker picture is written only when 7-Zip ran and the archive exists;
// otherwise an old marker goes, so the page never offers a missing archive.
// Jumps instead of ( ) blocks: the folder's own name may hold parentheses.
const char* const kZipScript[] = {
    ":: Create archive _packed.zip containing webpage",
    ":: Create _packed.svg (dot) indicating existence of _packed.zip",
    ":: Generator: tavix, Orvane",
    "",
    "@ECHO OFF",
    "CHCP 65001",
    "SETLOCAL",
    "COLOR B0",
    "PUSHD \"%~dp0\"",
    "SET PF=%ProgramFiles%",
    "SET PF64=%PF%",
    "IF DEFINED ProgramFiles(x86) SET PF=%ProgramFiles(x86)%",
    "IF DEFINED ProgramFiles(x86) SET PF64=%ProgramW6432%",
    "SET SevenZip=\"%PF64%\\7-Zip\\7z.exe\"",
    "IF NOT EXIST %SevenZip% SET SevenZip=\"%PF%\\7-Zip\\7z.exe\"",
    "SET Archive=\"%~dp0_packed.zip\"",
    "SET FileSpec=\"*.html *.pdf *.m3u8 *.txt *.jpg *.webp *.svg *.png *.mp3 *.ogg *.m4a *.opus "
    "*.mp4 *.webm *.docx *.xlsx\"",
    "set SVG=_packed.svg",
    "IF NOT EXIST %SevenZip% GOTO NoArchive",
    "%SevenZip% u -tzip %Archive% -ssw \"%FileSpec%\"",
    "IF ERRORLEVEL 2 GOTO NoArchive",
    "IF NOT EXIST %Archive% GOTO NoArchive",
    "ECHO ^<svg version='1.1' viewBox='0 0 1 1' xmlns='http:^/^/www.w3.org^/2000^/svg'^>"
    "^<circle cx='.5' cy='.5' r='.5' fill='#fff'^/^>^<^/svg^>>%SVG%",
    "GOTO Wait",
    ":NoArchive",
    "ECHO _packed.zip was not made.",
    "DEL %SVG% 1>NUL 2>NUL",
    ":Wait",
    "PING -n 3 localhost >NUL",
    "POPD",
    "ENDLOCAL",
    nullptr};

bool WriteLines(const std::wstring& path, const char* const* lines, bool bom) {
  std::vector<std::string> all;
  for (const char* const* line = lines; *line; ++line) all.emplace_back(*line);
  return WriteLinesFile(path, all, bom);
}

}  // namespace

bool WriteDummyAudioScript(const std::wstring& folder) {
  return WriteLines(folder + L"_createDummyAudios.cmd", kDummyAudioScript, false);
}

bool WriteTrackTitleIni(const std::wstring& folder) {
  const std::wstring path = folder + L"_tracktitle.ini";
  if (PathExists(path)) return true;  // the owner's file, never replaced
  return WriteLines(path, kTrackTitleIni, true);
}

bool WriteZipScript(const std::wstring& folder) {
  return WriteLines(folder + L"_zipme.cmd", kZipScript, false);
}
