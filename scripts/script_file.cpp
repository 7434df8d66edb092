#include "scripts/script_file.h"

#include <windows.h>

#include "core/files.h"

std::string ScriptText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool WriteScriptFile(const std::wstring& path, const std::vector<std::string>& lines) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string text = ScriptText(lines);
  bool written = WriteText(file, text) == text.size();
  DWORD error = written ? ERROR_SUCCESS : GetLastError();
  if (!CloseHandle(file) && written) {
    written = false;
    error = GetLastError();
  }
  if (!written) {
    // A half-written script must not be run later by mistake.
    DeleteFileW(path.c_str());
    SetLastError(error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error);
  }
  return written;
}

std::string BatchLiteral(const std::string& text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '%') doubled += '%';
  }
  return doubled;
}
