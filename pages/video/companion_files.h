// The video folder's companion files: the browser starter _START.cmd and
// the titles ini template, and the browser hints the page repeats.
#pragma once
#include <string>
#include <vector>

// Lines of _START.cmd (8-bit, written with CR LF).
std::vector<std::string> StartScriptLines();
// Lines of the _videotitle.ini template (UTF-8, after a byte-order mark).
std::vector<std::string> TitlesIniTemplateLines();
// The two hint blocks (local subtitles, audio language) without comment marks.
std::vector<std::string> BrowserHintLines();
// Writes sourceFolder's _START.cmd, and _videotitle.ini when it is missing
// (a user's ini is never changed). Failures are silent.
void WriteVideoCompanionFiles();
