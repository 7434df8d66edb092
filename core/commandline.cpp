/*
 * Splits the raw command line afresh on each call and keeps no state between calls.
 */
#include "core/commandline.h"

#include <windows.h>
#include <shellapi.h>

int CommandLineArgCount() {
  int count = 0;
  LPWSTR* parts = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!parts) return 0;
  LocalFree(parts);
  return count - 1;
}

std::wstring CommandLineArg(int index) {
  if (index == 0) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      // A result equal to the buffer size means the path was cut, so the buffer doubles from 260
      // to 520, 1040 and so on.
      if (got < path.size()) { path.resize(got); return path; }
      path.resize(path.size() * 2);
    }
  }
  int count = 0;
  LPWSTR* parts = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!parts) return {};
  std::wstring arg = (index >= 1 && index < count) ? parts[index] : L"";
  LocalFree(parts);
  return arg;
}
