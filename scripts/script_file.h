// What the helper-script writers share: whole files of CR LF lines, and
// literal texts put into a batch script.
#pragma once
#include <string>
#include <vector>

// The lines, each followed by CR LF, as WriteLine writes them.
std::string ScriptText(const std::vector<std::string>& lines);

// Creates or overwrites the file with the lines. False when it could not be
// created, written or closed (the thread's last error tells why).
bool WriteScriptFile(const std::wstring& path, const std::vector<std::string>& lines);

// A literal text for a batch file: cmd.exe halves every "%" of a script,
// so each is doubled to come out as it stands.
std::string BatchLiteral(const std::string& text);
