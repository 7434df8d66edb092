// How many files tavix works on at once: the REG_DWORD FilesAtOnce in the
// program's settings key. Missing or 0: one after the other.
#pragma once
#include <windows.h>

constexpr const wchar_t* kFilesAtOnceValue = L"FilesAtOnce";

// The stored number; 0 when the value is missing or no REG_DWORD.
DWORD ReadFilesAtOnce();
bool WriteFilesAtOnce(DWORD count);
