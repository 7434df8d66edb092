// What the helper-script writers share: the text of CR LF lines (the files
// are written by WriteLinesFile, core/files.h), and literal texts put into a
// batch script.
#pragma once
#include <string>
#include <vector>

// The lines, each followed by CR LF, as WriteLine writes them.
std::string ScriptText(const std::vector<std::string>& lines);

// A literal text for a batch file: cmd.exe halves every "%" of a script,
// so each is doubled to come out as it stands.
std::string BatchLiteral(const std::string& text);
