/*
 * Derives the tests' paths from the running program's own path and offers the file helpers that
 * work on them. The program sits in the bin folder, the build tree is one level up, and each run
 * writes below its own folder in testwork. Folder paths are passed around with a trailing
 * backslash so that a name can be appended directly; RemoveTree is the exception and adds its own.
 */
#include "support/paths.h"

#include <windows.h>

#include <algorithm>

#include "core/commandline.h"
#include "core/files.h"
#include "core/scoped_handle.h"
#include "core/text.h"

std::wstring BinFolder() {
  std::wstring self = CommandLineArg(0);
  return self.substr(0, self.rfind(L'\\') + 1);
}

std::wstring BuildFolder() {
  std::wstring bin = BinFolder();  // ...\build\bin\ .
  bin.pop_back();
  return bin.substr(0, bin.rfind(L'\\') + 1);
}

std::wstring RecordedOutputFolder(const std::wstring& version) {
  return BuildFolder() + L"fixtures\\ffmpeg\\" + version + L"\\";
}

std::wstring TavixExe() { return BinFolder() + L"tavix.exe"; }
std::wstring FfmpegExe() { return BinFolder() + L"FFmpeg.exe"; }

// Works depth first, because Windows removes only empty folders. Anything that cannot be deleted
// stays, along with the folders above it, and no error is returned. A folder that does not exist
// is no problem.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const ScopedFind search = OwnedSearch(FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (search) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        // DeleteFileW refuses a read-only file, so its attributes are cleared first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search.get(), &found));
  }
  RemoveDirectoryW(folder.c_str());
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const ScopedFind search = OwnedSearch(FindFirstFileW((folder + L"*").c_str(), &found));
  if (!search) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileW(search.get(), &found));
  // The order in which a search returns names depends on the file system; sorting lets tests
  // compare lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::wstring TestRunName() {
  wchar_t name[256];
  const DWORD length = GetEnvironmentVariableW(L"TAVIX_TEST_NAME", name, 256);
  // The call returns 0 when the variable is unset or empty, and the size needed when the buffer is
  // too small. Only 1 to 255 means that name was filled.
  if (length > 0 && length < 256) return name;
  std::wstring self = CommandLineArg(0);
  self = self.substr(self.rfind(L'\\') + 1);
  return self.substr(0, self.rfind(L'.'));
}

std::wstring TestWorkFolder() {
  const std::wstring work = BuildFolder() + L"testwork\\";
  // CreateDirectoryW makes one level at a time, so the parent comes first. It fails when the
  // folder exists, which is fine here.
  CreateDirectoryW(work.c_str(), nullptr);
  const std::wstring own = work + TestRunName() + L"\\";
  CreateDirectoryW(own.c_str(), nullptr);
  return own;
}

std::wstring FreshFolder(const std::wstring& name) {
  const std::wstring folder = TestWorkFolder() + name;
  // The name goes in without a backslash, since RemoveTree appends its own.
  RemoveTree(folder);
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\";
}

std::string ReadFileBytes(const std::wstring& path) {
  // Sharing for writing lets a test read a file that another process still has open for writing. A
  // file that cannot be opened reads as empty.
  const ScopedHandle file = OwnedFileHandle(CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
      nullptr));
  if (!file) return {};
  std::string bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) && got > 0)
    bytes.append(chunk, got);
  return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  const ScopedHandle file = OwnedFileHandle(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!file) return;
  DWORD written = 0;
  WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool RecordLine(const std::wstring& path, const std::string& line, const char* who) {
  // With append access alone, each write goes to the current end of the file, so processes
  // recording at the same time do not overwrite each other's lines.
  ScopedHandle file = OwnedFileHandle(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  const bool recorded =
      file && WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written,
                        nullptr) &&
      written == line.size();
  // Fetched before the handle is closed, as closing may change the last error.
  const DWORD error = GetLastError();
  file.reset();
  if (recorded) return true;
  SayOnStandardError(std::string(who) + ": could not record, error " + std::to_string(error) +
                     "\r\n");
  return false;
}

void SayOnStandardError(const std::string& text) {
  DWORD shown = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &shown,
            nullptr);
}

std::string Utf8(const std::wstring& text) { return WideToUtf8(text); }

std::wstring FromUtf8(const std::string& text) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

bool NoFileMatchesWithin(const std::wstring& wildcardPath, unsigned timeoutMs) {
  // Checks once even with a timeout of 0. The unsigned difference of ticks stays right when the
  // counter wraps.
  for (const DWORD start = GetTickCount();; Sleep(20)) {
    if (!AnyFileMatches(wildcardPath)) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
  }
}
