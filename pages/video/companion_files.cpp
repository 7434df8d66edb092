/*
 * Builds the text lines of the browser starter and of the titles ini, and writes both into
 * sourceFolder before the page itself is made. The hint lines are kept apart because they are used
 * twice, behind "::" in the script and behind "#" in the page's head. The starter opens
 * _video.html from its own folder, so that name must match the page's.
 */
#include "pages/video/companion_files.h"

#include <windows.h>

#include "core/files.h"
#include "core/state.h"
#include "pages/common/ini_values.h"

// The page puts these lines inside an HTML comment, so no hint may contain the mark that ends one.
std::vector<std::string> BrowserHintLines() {
  return {
      "Lokale Untertitel-Wiedergabe -- / -- Local subtitle display",
      "  Chrome:  start with --allow-file-access-from-files",
      "  MsEdge:  edge://flags/#allow-insecure-localhost = Activated",
      "  Firefox: about:config security.fileuri.strict_origin_policy = false",
      "  Chrome (Linux): google-chrome-stable --allow-file-access-from-files %U",
      "",
      "Audio-Sprache umschalten :::: / :::: Toggle Audio Language",
      "  Edge, Chrome: #enable-experimental-web-platform-features = Enabled",
      "  Firefox (planned): about:config media.track.enabled = true",
  };
}

std::vector<std::string> StartScriptLines() {
  std::vector<std::string> lines = {
      "::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
      ":: _START.cmd - Offline Video Page Starter",
      ":: Created with tavix - FFmpeg GUI (by Orvane)",
      "::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
      "::",
  };
  for (const std::string& hint : BrowserHintLines()) lines.push_back(":: " + hint);
  // cmd expands %BROWSER% in a bracketed block when it reads the block, not line by line. With
  // MSEDGE set, taskkill therefore gets MSEDGE.EXE although the line before it has already changed
  // the variable, and START after the block sees MSEDGE.EXE too. Taking these lines out of the
  // block would make taskkill look for MSEDGE.EXE.EXE. With no browser set, the empty quotes
  // become START's window title and Windows opens the page in the default browser.
  const std::vector<std::string> rest = {
      "::",
      "SET TITLE=Offline Video Page Starter",
      "SET CHOICE=",
      ":: SET BROWSER=FIREFOX",
      ":: SET BROWSER=CHROME",
      "SET BROWSER=MSEDGE",
      "",
      ":: ^ Bevorzugten Browser setzen / Set desired browser",
      "",
      "@ECHO OFF",
      "SETLOCAL",
      "TITLE %TITLE%",
      "COLOR 1f",
      "MODE CON: COLS=120 LINES=25",
      "",
      "ECHO.",
      "ECHO  ::::::::::::::::::::::::::::::::",
      "ECHO  :: %TITLE% ::",
      "ECHO  ::::::::::::::::::::::::::::::::",
      "ECHO.",
      "SET ALLOW=--allow-file-access-from-files --enable-experimental-web-platform-features",
      "IF /i \"%BROWSER%\"==\"MSEDGE\" SET ALLOW=%ALLOW% --profile-directory=Default",
      "IF /i \"%BROWSER%\"==\"FIREFOX\" SET ALLOW=",
      // Closing the browser by force loses what the user has open in it:
      // warn and wait for a key first (closing the window cancels). ASCII
      // only, since the console reads the file in its own code page; no
      // brackets in the texts, which would end the block.
      "IF /i \"%BROWSER%\" NEQ \"\" (",
      "  ECHO  Achtung: %BROWSER% wird jetzt beendet und mit der Seite neu gestartet.",
      "  ECHO  Caution: %BROWSER% will now be closed and started again with the page.",
      "  ECHO  Ungespeicherte Arbeit darin geht verloren - bitte zuerst speichern.",
      "  ECHO  Unsaved work in it will be lost - please save it first.",
      "  ECHO  Abbrechen: dieses Fenster schliessen. / Cancel: close this window.",
      "  ECHO.",
      "  PAUSE",
      "  SET BROWSER=%BROWSER%.EXE",
      "  taskkill.exe /F /IM %BROWSER%.EXE 1>nul 2>nul",
      "  ping -n 2 127.0.0.1 1>nul 2>nul",
      ") ELSE (",
      "  SET BROWSER=\"\"",
      "  SET ALLOW=",
      ")",
      "COLOR 2f",
      "START %BROWSER% %ALLOW% \"%~dp0_video.html\"",
      "EXIT",
      "",
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// The sample entries start with ";" and have no effect until the user removes it. Some literals
// are split after a hex escape because the next letter, e or b, would otherwise be read as another
// hex digit.
std::vector<std::string> TitlesIniTemplateLines() {
  return {
      "; Optionale Titel f\xC3\xBCr Videoliste  / Optional video track titles",
      "; CAUTION: This file is UTF-8 encoded",
      "",
      "[Titles]",
      ";01=#Parcours 1 (Gr\xC3\xB6\xC3\x9F" "ere, fette Schrift / Bigger bold font)  ;Uncomment!",
      ";09=Unit 6a (Kleine, fette Schrift / Smaller bold font)",
      "",
      "; \"\xC3\x9C" "bersetzungsliste\" / Translation list",
      "[VisibleName]",
      ";Video1.mp4=Ist das ein Ottomotor?.mp4",
      ";Video5.mp4=2014-La Famille B\xC3\xA9lier.mp4",
  };
}

void WriteVideoCompanionFiles() {
  WriteLinesFile(sourceFolder + L"_START.cmd", StartScriptLines(), false);
  const std::wstring ini = VideoTitlesIniPath();
  // SectionTitleText reads its headings from this same path.
  if (!PathExists(ini)) WriteLinesFile(ini, TitlesIniTemplateLines(), true);
}
