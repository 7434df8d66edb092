#include "pages/common/replaced_file.h"

ReplacingFile BeginReplacingFile(const std::wstring& path) {
  ReplacingFile file;
  file.path = path;
  file.temporary = CreateWrittenFile(path + L".new");
  return file;
}

void WriteReplacingText(ReplacingFile& file, const std::string& text) {
  WriteToFile(file.temporary, text);
}

void WriteReplacingLine(ReplacingFile& file, const std::string& text) {
  WriteToFile(file.temporary, text + "\r\n");
}

bool CompleteReplacingFile(ReplacingFile& file) {
  if (!file) return false;
  // On disk before it takes the old page's place.
  if (!FlushFileBuffers(file.temporary.handle.get()) && file.temporary.error == ERROR_SUCCESS)
    file.temporary.error = GetLastError();
  // A page that could not be written whole is reported as the device's
  // refusal, whatever the failed call said.
  if (!FinishWrittenFile(file.temporary)) {
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  const std::wstring& temporary = file.temporary.path;
  if (MoveFileExW(temporary.c_str(), file.path.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  const DWORD error = GetLastError();
  DeleteFileW(temporary.c_str());
  SetLastError(error);
  return false;
}

void AbandonReplacingFile(ReplacingFile& file) { AbandonWrittenFile(file.temporary); }
