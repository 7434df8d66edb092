// Reads the folder's ini files (_videotitle.ini and its kind) as the UTF-8
// files they are: the value's bytes come back exactly as they stand.
#pragma once
#include <string>

// The value of key in [section] (both matched without regard to case),
// blanks around it removed and one pair of enclosing double quotes taken
// off, as the Windows profile functions do; cut to maxBytes. Empty when the
// file, section or key is missing.
std::string ReadIniValueUtf8(const std::wstring& iniPath, const std::string& section,
                             const std::string& key, size_t maxBytes);
// The folder's titles ini: folder + "_videotitle.ini".
std::wstring VideoTitlesIniPath(const std::wstring& folder);
