// Text helpers the tests share: expected files written with LF in the test,
// and files or logs taken apart into lines.
#pragma once
#include <string>
#include <vector>

// The text with CR LF for each LF (expected files are written with LF).
std::string Crlf(const std::string& text);
// The pieces between the separators; a separator at the very end gives no
// empty last line.
std::vector<std::string> SplitLines(const std::string& text, const std::string& separator);
