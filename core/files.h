// File, path and date helpers; the one whole-file reader and the one writer
// that reports, pages and scripts use.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "core/scoped_handle.h"

bool PathExists(const std::wstring& path);
bool PathExistsAnsi(const std::string& path);
// Whether our own "_NEW-"/"_NEU-" results count (core/output_name.h).
enum class OutputFiles { kCount, kSkip };
// A file, not a folder, matches the wildcard.
bool AnyFileMatches(const std::wstring& wildcardPath, OutputFiles outputs = OutputFiles::kCount);
std::wstring ParentPath(const std::wstring& path);
// The text after the last backslash or slash (all of it when there is none).
std::wstring FileNameOfPath(const std::wstring& path);
void ExpandEnvironmentInPlace(std::wstring& path);
std::wstring FolderOfPath(const std::wstring& path);
// The long form of an existing path (8.3 names become their long names, the
// letter case the file system's); the path itself when it does not exist.
std::wstring LongPathOf(const std::wstring& path);

// Who else may have the file open while it is read.
enum class ReadSharing {
  kAlone,        // nobody: a file held open elsewhere is not read
  kWithWriters,  // a report another process (a console host) may still hold
};
// The file's bytes, at most maxBytes of them from its start. False (and no
// bytes) when it cannot be opened; a read that fails keeps what came before.
bool ReadWholeFile(const std::wstring& path, ReadSharing sharing, std::string& bytes,
                   size_t maxBytes = std::string::npos);

// A file being written: created at once, written piece by piece, and kept
// only when every piece went through (FinishWrittenFile).
struct WrittenFile {
  ScopedHandle handle;  // empty when the file could not be created
  std::wstring path;
  DWORD error = ERROR_SUCCESS;  // why the first failed write failed
};
// Creates or overwrites the file, shared with nobody while it is written.
// GetLastError tells why when the handle is empty.
WrittenFile CreateWrittenFile(const std::wstring& path);
void WriteToFile(WrittenFile& file, const std::string& bytes);
// Closes the file. True when it was created and every write and the close
// went through; otherwise the half-written file is removed (no broken
// script is run later) and GetLastError tells why.
bool FinishWrittenFile(WrittenFile& file);
// Closes and removes the file.
void AbandonWrittenFile(WrittenFile& file);
// The whole file in one go, by the rules above.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
// The lines, each followed by CR LF (the form of every script and page line).
std::string CrLfLines(const std::vector<std::string>& lines);
// CrLfLines after a UTF-8 byte-order mark when asked, by WriteWholeFile.
bool WriteLinesFile(const std::wstring& path, const std::vector<std::string>& lines, bool withBom);

// Pieces for a handle of the caller's: the count of bytes written.
DWORD WriteUtf8Bom(HANDLE file);
DWORD WriteText(HANDLE file, const std::string& text);
DWORD WriteLine(HANDLE file, const std::string& text);  // the CR LF's count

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
