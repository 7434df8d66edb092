// Legends: the free text of B.txt shown under a page item, as page markup.
#pragma once
#include <string>

constexpr size_t kLegendCapacity = 10240;  // bytes, terminator included

// Valid UTF-8 holding at least one non-ASCII character.
bool LooksLikeUtf8(const std::string& text);
// "<p>" + the file's text as UTF-8 with CR LF turned into "<br>" + "</p>".
// false, with legend untouched, when the file cannot be opened.
bool ReadLegendText(const std::wstring& path, std::string& legend);
