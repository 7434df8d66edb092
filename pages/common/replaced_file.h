// A page (or any generated file) is written to a temporary file beside it
// and takes the old one's place only when it is complete: a write that
// fails halfway (disk full) leaves the old file and its title as they were.
#pragma once
#include <windows.h>

#include <string>

// Opens path + ".new" for writing (replacing a leftover of an earlier run).
// INVALID_HANDLE_VALUE when it cannot be created; GetLastError tells why.
HANDLE BeginReplacingFile(const std::wstring& path);
// Writes text (and CR LF); a short or failed write marks the file as failed.
void WriteReplacingText(HANDLE file, const std::string& text);
void WriteReplacingLine(HANDLE file, const std::string& text);
// Closes the file; when every write went through, it replaces path.
// Otherwise the temporary file is removed and path stays. true on success.
bool CompleteReplacingFile(HANDLE file);
// Closes and removes the temporary file; path stays.
void AbandonReplacingFile(HANDLE file);
