/*
 * Splits the process command line anew on each call; index 0 is answered from the module path
 * instead.
 */
#include "core/commandline.h"

#include <windows.h>
#include <shellapi.h>

#include "core/scoped_handle.h"

int CommandLineArgCount() {
  int count = 0;
  const ScopedLocal<LPWSTR*> parts(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!parts) return 0;
  // The program name is left out, so valid argument indexes run from 1 to this count.
  return count - 1;
}

std::wstring CommandLineArg(int index) {
  if (index == 0) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      // A result as long as the buffer was cut.
      if (got < path.size()) { path.resize(got); return path; }
      path.resize(path.size() * 2);
    }
  }
  int count = 0;
  const ScopedLocal<LPWSTR*> parts(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!parts) return {};
  return (index >= 1 && index < count) ? parts.get()[index] : L"";
}
