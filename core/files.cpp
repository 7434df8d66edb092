/*
 * Helpers for paths, dates, file names of this process, and reading and writing whole files.
 * Writing goes through a WrittenFile: CreateWrittenFile opens it, WriteToFile keeps the first
 * error and skips later writes, and FinishWrittenFile closes it, deleting the file if anything
 * failed. WriteWholeFile runs these steps in that order, and WriteLinesFile builds on it.
 */
#include "core/files.h"

#include "core/output_name.h"

bool PathExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool PathExistsAnsi(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool AnyFileMatches(const std::wstring& wildcardPath, OutputFiles outputs) {
  WIN32_FIND_DATAW found;
  const ScopedFind search = OwnedSearch(FindFirstFileW(wildcardPath.c_str(), &found));
  if (!search) return false;
  do {
    // Folders do not count, so a wildcard that matches nothing else gives false.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (outputs == OutputFiles::kSkip && IsOutputName(found.cFileName)) continue;
    return true;
  } while (FindNextFileW(search.get(), &found));
  return false;
}

std::wstring ParentPath(const std::wstring& path) {
  const size_t at = path.rfind(L'\\');
  // A name without a folder and one directly below a leading backslash both give an empty text;
  // "C:\a.txt" gives "C:" without the backslash.
  if (at == std::wstring::npos || at == 0) return {};
  return path.substr(0, at);
}

std::wstring FileNameOfPath(const std::wstring& path) {
  const size_t at = path.find_last_of(L"\\/");
  return at == std::wstring::npos ? path : path.substr(at + 1);
}

void ExpandEnvironmentInPlace(std::wstring& path) {
  // Sized to the expansion, so a long result is never cut.
  std::wstring work(520, L'\0');
  DWORD needed = ExpandEnvironmentStringsW(path.c_str(), work.data(),
                                           static_cast<DWORD>(work.size()));
  if (needed > work.size()) {
    work.assign(needed, L'\0');
    needed = ExpandEnvironmentStringsW(path.c_str(), work.data(), needed);
  }
  // On failure the path keeps its unexpanded text.
  if (needed == 0 || needed > work.size()) return;
  // The returned count includes the terminator, which the string must not hold.
  work.resize(needed - 1);
  path.swap(work);
}

// An existing folder that passes both tests is returned whole, anything else is cut at its last
// backslash: "C:\a\b" stays as it is when b is a folder and gives "C:\a" when b is a file.
std::wstring FolderOfPath(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
      PathExists(path + L"\\NUL"))
    return path;
  const size_t at = path.rfind(L'\\');
  return at == std::wstring::npos ? std::wstring() : path.substr(0, at);
}

namespace {
DWORD WriteBytes(HANDLE file, const void* bytes, size_t count) {
  DWORD written = 0;
  WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr);
  return written;
}
}  // namespace

DWORD WriteUtf8Bom(HANDLE file) { return WriteBytes(file, "\xEF\xBB\xBF", 3); }

DWORD WriteText(HANDLE file, const std::string& text) {
  return WriteBytes(file, text.data(), text.size());
}

DWORD WriteLine(HANDLE file, const std::string& text) {
  WriteBytes(file, text.data(), text.size());
  return WriteBytes(file, "\r\n", 2);
}

std::wstring TodayText() { return TodayTextAs(L"yyyy-MM-dd"); }

std::wstring TodayTextAs(const wchar_t* format) {
  wchar_t buffer[64] = {};
  GetDateFormatW(LOCALE_SYSTEM_DEFAULT, 0, nullptr, format, buffer, 64);
  return buffer;
}

const char* TodayTextAnsi() {
  // The pointer stays valid after the call, but the next call writes into the same buffer.
  static char buffer[261];
  GetDateFormatA(LOCALE_SYSTEM_DEFAULT, 0, nullptr, "yyyy-MM-dd", buffer, sizeof buffer);
  return buffer;
}

std::wstring LongPathOf(const std::wstring& path) {
  const DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
  if (needed == 0) return path;
  std::wstring longPath(needed, L'\0');
  const DWORD length = GetLongPathNameW(path.c_str(), longPath.data(), needed);
  // The first call counted the terminator, a successful second one does not, so a length of needed
  // or more means the path did not fit.
  if (length == 0 || length >= needed) return path;
  longPath.resize(length);
  return longPath;
}

void EnsureTrailingBackslash(std::wstring& path) {
  if (path.empty() || path.back() != L'\\') path += L'\\';
}

std::wstring ProcessOwnName(const wchar_t* name) {
  return L"tavix" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

std::wstring ProcessUniqueName(const wchar_t* name) {
  static unsigned long count = 0;  // one thread makes reports
  // For process 1234 the first "DsDevs.txt" becomes "tavix1234-1-DsDevs.txt", the next one
  // "tavix1234-2-DsDevs.txt"; the extension stays at the end.
  return ProcessOwnName((std::to_wstring(++count) + L"-" + name).c_str());
}

namespace {

DWORD ShareMode(ReadSharing sharing) {
  // A share mode of 0 makes the open fail while another handle has the file open for access, and
  // keeps others out during the read.
  return sharing == ReadSharing::kAlone ? 0
                                        : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
}

}  // namespace

bool ReadWholeFile(const std::wstring& path, ReadSharing sharing, std::string& bytes,
                   size_t maxBytes) {
  bytes.clear();
  const ScopedHandle file = OwnedFileHandle(CreateFileW(path.c_str(), GENERIC_READ,
                                                        ShareMode(sharing), nullptr, OPEN_EXISTING,
                                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  // In pieces to the end: a report may still grow while it is read.
  constexpr size_t kPiece = 65536;
  while (bytes.size() < maxBytes) {
    const size_t have = bytes.size();
    // The last piece is cut to the limit: with maxBytes 100000 the pieces are 65536 and 34464.
    const size_t wanted = maxBytes - have < kPiece ? maxBytes - have : kPiece;
    bytes.resize(have + wanted);
    DWORD got = 0;
    const bool read =
        ReadFile(file.get(), bytes.data() + have, static_cast<DWORD>(wanted), &got, nullptr);
    bytes.resize(have + got);
    // A read error part way also ends here, and the caller still gets true with the bytes read so
    // far.
    if (!read || got == 0) break;
  }
  return true;
}

WrittenFile CreateWrittenFile(const std::wstring& path) {
  WrittenFile file;
  file.path = path;
  file.handle = OwnedFileHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file;
}

void WriteToFile(WrittenFile& file, const std::string& bytes) {
  if (file.error != ERROR_SUCCESS) return;  // the file is lost already
  // Cleared first, so that a short write that sets no error is not given an older call's code.
  SetLastError(ERROR_SUCCESS);
  if (WriteText(file.handle.get(), bytes) == bytes.size()) return;
  const DWORD error = GetLastError();
  file.error = error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT;  // a short write
}

bool FinishWrittenFile(WrittenFile& file) {
  if (!file.handle) return false;
  DWORD error = file.error;
  // Closing can fail too and then counts as a failed write, but an earlier write error is the one
  // reported.
  if (!CloseNow(file.handle) && error == ERROR_SUCCESS) error = GetLastError();
  if (error == ERROR_SUCCESS) return true;
  DeleteFileW(file.path.c_str());
  // Set again after the delete, which may have changed the last error.
  SetLastError(error);
  return false;
}

void AbandonWrittenFile(WrittenFile& file) {
  if (!file.handle) return;
  // Closed before the delete, because the file was opened without sharing and could not be deleted
  // while open.
  file.handle.reset();
  DeleteFileW(file.path.c_str());
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  WrittenFile file = CreateWrittenFile(path);
  if (!file.handle) return false;
  WriteToFile(file, bytes);
  return FinishWrittenFile(file);
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    // The last line gets its line end too; an empty list gives an empty text.
    text += "\r\n";
  }
  return text;
}

bool WriteLinesFile(const std::wstring& path, const std::vector<std::string>& lines, bool withBom) {
  return WriteWholeFile(path, (withBom ? "\xEF\xBB\xBF" : "") + CrLfLines(lines));
}
