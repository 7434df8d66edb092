// File, path and date helpers; the 8-bit writers used by page and script writers.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

bool PathExists(const std::wstring& path);
bool PathExistsAnsi(const std::string& path);
bool AnyFileMatches(const std::wstring& wildcardPath);
std::wstring ParentPath(const std::wstring& path);
// The text after the last backslash or slash (all of it when there is none).
std::wstring FileNameOfPath(const std::wstring& path);
void ExpandEnvironmentInPlace(std::wstring& path);
std::wstring FolderOfPath(const std::wstring& path);
// The long form of an existing path (8.3 names become their long names, the
// letter case the file system's); the path itself when it does not exist.
std::wstring LongPathOf(const std::wstring& path);

DWORD WriteUtf8Bom(HANDLE file);
DWORD WriteText(HANDLE file, const std::string& text);
DWORD WriteLine(HANDLE file, const std::string& text);
// Creates or overwrites the file with the lines, each followed by CR LF,
// after a UTF-8 byte-order mark when asked. False when it could not be
// created, written or closed (the thread's last error tells why); a
// half-written file is removed, so no broken script is run later.
bool WriteLinesFile(const std::wstring& path, const std::vector<std::string>& lines, bool withBom);

std::wstring TodayText();
// Today in a GetDateFormatW picture such as L"yyyyMMdd".
std::wstring TodayTextAs(const wchar_t* format);
const char* TodayTextAnsi();

// Appends a backslash unless the text already ends with one.
void EnsureTrailingBackslash(std::wstring& path);

// "tavix<process id>-<n>-name": a temporary file name no other tavix process
// uses, n counting up with every call. Two programs probing at once never
// read each other's reports, and a report that a console host still holds
// after its child ended is never made anew under the same name.
std::wstring ProcessUniqueName(const wchar_t* name);
// "tavix<process id>-name": the same without the count, for a file that is
// written anew for every source (the chapter list).
std::wstring ProcessOwnName(const wchar_t* name);
