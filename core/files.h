// File, path and date helpers; the 8-bit writers used by page and script writers.
#pragma once
#include <windows.h>
#include <string>

bool PathExists(const std::wstring& path);
bool PathExistsAnsi(const std::string& path);
bool AnyFileMatches(const std::wstring& wildcardPath);
std::wstring ParentPath(const std::wstring& path);
void ExpandEnvironmentInPlace(std::wstring& path);
std::wstring FolderOfPath(const std::wstring& path);

DWORD WriteUtf8Bom(HANDLE file);
DWORD WriteText(HANDLE file, const std::string& text);
DWORD WriteLine(HANDLE file, const std::string& text);

std::wstring TodayText();
// Today in a GetDateFormatW picture such as L"yyyyMMdd".
std::wstring TodayTextAs(const wchar_t* format);
const char* TodayTextAnsi();

// Appends a backslash unless the text already ends with one.
void EnsureTrailingBackslash(std::wstring& path);
