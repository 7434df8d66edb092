// A page (or any generated file) is written to a temporary file beside it
// and takes the old one's place only when it is complete: a write that
// fails halfway (disk full) leaves the old file and its title as they were.
#pragma once
#include <windows.h>

#include <string>

#include "core/files.h"

// The page file a writer holds while it writes, passed on as a value.
struct ReplacingFile {
  WrittenFile temporary;  // path + ".new", written first
  std::wstring path;      // the file it replaces once complete
  explicit operator bool() const { return static_cast<bool>(temporary.handle); }
};

// Opens path + ".new" for writing (replacing a leftover of an earlier run).
// Empty when it cannot be created; GetLastError tells why.
ReplacingFile BeginReplacingFile(const std::wstring& path);
// Writes text (and CR LF); a short or failed write marks the file as failed.
void WriteReplacingText(ReplacingFile& file, const std::string& text);
void WriteReplacingLine(ReplacingFile& file, const std::string& text);
// Closes the file; when every write went through, it replaces path.
// Otherwise the temporary file is removed and path stays. true on success.
bool CompleteReplacingFile(ReplacingFile& file);
// Closes and removes the temporary file; path stays.
void AbandonReplacingFile(ReplacingFile& file);
