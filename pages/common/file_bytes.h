// Reading the start of a small file of the folder (legends, ini files, the
// old page) in one go.
#pragma once
#include <string>

// At most maxBytes from the file's start, opened for reading and shared with
// nobody. false when it could not be opened.
bool ReadFileStart(const std::wstring& path, size_t maxBytes, std::string& bytes);
