// Where the tests find the programs, FFmpeg.exe and their scratch folders.
#pragma once
#include <string>
#include <vector>

std::wstring BinFolder();     // folder of the running test program, with backslash
std::wstring BuildFolder();   // the build tree, with backslash
// build\fixtures\ffmpeg\VERSION\, FFmpeg's recorded output of that version
// (tests/fixtures/ffmpeg), with backslash.
std::wstring RecordedOutputFolder(const std::wstring& version);
std::wstring TavixExe();
std::wstring FfmpegExe();
// The CTest entry this program runs as (TAVIX_TEST_NAME, set for every
// entry), else the program's file name: programs and their German runs go
// side by side, so each keeps what it writes under a name of its own.
std::wstring TestRunName();
// build\testwork\RUN\, this run's own scratch folders, with backslash.
std::wstring TestWorkFolder();
// An empty folder build\testwork\RUN\NAME\ (emptied when it exists).
std::wstring FreshFolder(const std::wstring& name);
void RemoveTree(const std::wstring& folder);
// Names of the files (not folders) directly in a folder given with its
// backslash, sorted.
std::vector<std::wstring> FilesIn(const std::wstring& folder);

// Waits up to timeoutMs for no file to match the wildcard path; true when
// none does. Under Wine a deleted file stays listed while another process
// (a child's console host) still holds it open.
bool NoFileMatchesWithin(const std::wstring& wildcardPath, unsigned timeoutMs);

std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
// A line a helper program says on its standard error, whatever that is.
void SayOnStandardError(const std::string& text);
// A stand-in's record of one call: appends line to the file (shared for
// writing by the stand-ins of one run); when that fails, says so on standard
// error as "WHO: could not record, error N" and returns false, so that a test
// never sees one call fewer without a reason.
bool RecordLine(const std::wstring& path, const std::string& line, const char* who);
std::string Utf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
