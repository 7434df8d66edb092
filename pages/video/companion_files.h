// The video folder's companion files: the browser starter _START.cmd and
// the titles ini template, and the browser hints the page repeats.
#pragma once
#include <string>
#include <vector>

// The browser _START.cmd starts: its one active "SET BROWSER=" line.
struct StartScriptBrowser {
  bool chosen = true;           // false: every line commented out (the default program)
  std::string value = "MSEDGE"; // as the user wrote it
};
// The choice in a _START.cmd as the user left it: the last active
// "SET BROWSER=" line above the script's commands ("@ECHO OFF"); none when
// every such line is commented out; tavix's own when the file has no such
// line at all (an older starter).
StartScriptBrowser ChosenBrowser(const std::string& oldScript);
// Lines of _START.cmd (8-bit, written with CR LF), for tavix's own choice
// (MSEDGE) or a kept one: that browser's line is the active one; a browser
// of the user's own that is none of the three listed follows them.
std::vector<std::string> StartScriptLines();
std::vector<std::string> StartScriptLines(const StartScriptBrowser& browser);
// Lines of the _videotitle.ini template (UTF-8, after a byte-order mark).
std::vector<std::string> TitlesIniTemplateLines();
// The two hint blocks (local subtitles, audio language) without comment marks.
std::vector<std::string> BrowserHintLines();
// Writes the folder's _START.cmd, and _videotitle.ini when it is missing
// (a user's ini is never changed). Failures are silent.
void WriteVideoCompanionFiles(const std::wstring& folder);
