#include "pages/video/companion_files.h"

#include <windows.h>

#include "core/files.h"
#include "core/text.h"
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

namespace {

constexpr const char* kBrowsers[] = {"FIREFOX", "CHROME", "MSEDGE"};
constexpr const char* kSetBrowser = "SET BROWSER=";

// ASCII letters without regard to case, as cmd.exe reads its commands.
bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

bool StartsNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && SameNoCase(text.substr(0, prefix.size()), prefix);
}

// The browser lines: the chosen one active, the others commented out, and a
// browser of the user's own that is none of ours after them.
std::vector<std::string> BrowserLines(const StartScriptBrowser& browser) {
  std::vector<std::string> lines;
  bool listed = false;
  for (const char* name : kBrowsers) {
    const bool chosen = browser.chosen && SameNoCase(browser.value, name);
    listed = listed || chosen;
    lines.push_back(chosen ? kSetBrowser + browser.value : std::string(":: ") + kSetBrowser + name);
  }
  if (browser.chosen && !listed) lines.push_back(kSetBrowser + browser.value);
  return lines;
}

}  // namespace

StartScriptBrowser ChosenBrowser(const std::string& oldScript) {
  StartScriptBrowser browser;
  browser.chosen = false;  // the user commented every line out: the default program
  browser.value.clear();
  bool browserLines = false;  // a starter without any (an older one) has made no choice
  size_t start = 0;
  while (start < oldScript.size()) {
    size_t end = oldScript.find('\n', start);
    if (end == std::string::npos) end = oldScript.size();
    std::string line = oldScript.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    const size_t text = line.find_first_not_of(" \t@");
    if (text == std::string::npos) continue;
    line.erase(0, text);
    // The script's own commands begin here; its later SET BROWSER lines are its own.
    if (SameNoCase(line, "ECHO OFF")) break;
    if (StartsNoCase(line, "::") || StartsNoCase(line, "REM ")) {
      const size_t comment = line.find_first_not_of(" \t", StartsNoCase(line, "::") ? 2 : 4);
      if (comment != std::string::npos && StartsNoCase(line.substr(comment), kSetBrowser))
        browserLines = true;
      continue;
    }
    if (!StartsNoCase(line, kSetBrowser)) continue;
    browserLines = true;
    const std::string value = line.substr(std::string(kSetBrowser).size());
    // The script's own "SET BROWSER=%BROWSER%.EXE", in a file without the marker.
    if (FindTextAnsiNoCase(value, "%BROWSER%") != kNotFound) continue;
    browser.chosen = true;  // the last one set is the one cmd.exe uses
    browser.value = value;
  }
  return browserLines ? browser : StartScriptBrowser{};
}

std::vector<std::string> StartScriptLines() {
  return StartScriptLines(StartScriptBrowser{});
}

std::vector<std::string> StartScriptLines(const StartScriptBrowser& browser) {
  std::vector<std::string> lines = {
      "::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
      ":: _START.cmd - Offline Video Page Starter",
      ":: Created with tavix - FFmpeg GUI (by Orvane)",
      "::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
      "::",
  };
  for (const std::string& hint : BrowserHintLines()) lines.push_back(":: " + hint);
  const std::vector<std::string> head = {
      "::",
      "SET TITLE=Offline Video Page Starter",
      "SET CHOICE=",
  };
  lines.insert(lines.end(), head.begin(), head.end());
  for (const std::string& line : BrowserLines(browser)) lines.push_back(line);
  const std::vector<std::string> rest = {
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

void WriteVideoCompanionFiles(const std::wstring& folder) {
  // Written anew each time, with the browser the user chose in it kept.
  const std::wstring startScript = folder + L"_START.cmd";
  std::string old;
  const StartScriptBrowser browser = ReadWholeFile(startScript, ReadSharing::kAlone, old, 65536)
                                         ? ChosenBrowser(old)
                                         : StartScriptBrowser{};
  WriteLinesFile(startScript, StartScriptLines(browser), false);
  const std::wstring ini = VideoTitlesIniPath(folder);
  if (!PathExists(ini)) WriteLinesFile(ini, TitlesIniTemplateLines(), true);
}
