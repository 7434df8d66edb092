// What the helper-script writers share: literal texts put into a batch
// script (the files are written by WriteLinesFile, their text made by
// CrLfLines, core/files.h).
#pragma once
#include <string>

// A literal text for a batch file: cmd.exe halves every "%" of a script,
// so each is doubled to come out as it stands.
std::string BatchLiteral(const std::string& text);
