#include "pages/common/replaced_file.h"

#include <vector>

#include "core/files.h"

namespace {

struct ReplacingFile {
  HANDLE handle;
  std::wstring path;  // the file to replace
  bool failed;
};

std::vector<ReplacingFile> openFiles;

ReplacingFile* Find(HANDLE file) {
  for (ReplacingFile& open : openFiles)
    if (open.handle == file) return &open;
  return nullptr;
}

std::wstring TemporaryPath(const std::wstring& path) { return path + L".new"; }

// Closes the file and forgets it; gives its record.
ReplacingFile Close(HANDLE file) {
  ReplacingFile closed{file, {}, true};
  for (size_t i = 0; i < openFiles.size(); ++i) {
    if (openFiles[i].handle != file) continue;
    closed = openFiles[i];
    openFiles.erase(openFiles.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  if (!FlushFileBuffers(file)) closed.failed = true;
  if (!CloseHandle(file)) closed.failed = true;
  return closed;
}

}  // namespace

HANDLE BeginReplacingFile(const std::wstring& path) {
  HANDLE file = CreateFileW(TemporaryPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) openFiles.push_back({file, path, false});
  return file;
}

void WriteReplacingText(HANDLE file, const std::string& text) {
  ReplacingFile* open = Find(file);
  if (WriteText(file, text) != text.size() && open) open->failed = true;
}

void WriteReplacingLine(HANDLE file, const std::string& text) {
  WriteReplacingText(file, text);
  WriteReplacingText(file, "\r\n");
}

bool CompleteReplacingFile(HANDLE file) {
  const ReplacingFile closed = Close(file);
  if (closed.path.empty()) return false;
  const std::wstring temporary = TemporaryPath(closed.path);
  if (!closed.failed &&
      MoveFileExW(temporary.c_str(), closed.path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  const DWORD error = GetLastError();
  DeleteFileW(temporary.c_str());
  SetLastError(closed.failed ? ERROR_WRITE_FAULT : error);
  return false;
}

void AbandonReplacingFile(HANDLE file) {
  const ReplacingFile closed = Close(file);
  if (!closed.path.empty()) DeleteFileW(TemporaryPath(closed.path).c_str());
}
