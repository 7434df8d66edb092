#include "setup/elevation.h"

#include <shellapi.h>

#include <string>

#include "core/commandline.h"

bool IsElevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return true;
  TOKEN_ELEVATION elevation = {};
  DWORD size = 0;
  const BOOL known = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
  CloseHandle(token);
  return !known || elevation.TokenIsElevated != 0;
}

bool ElevationWouldHelp(DWORD error) { return error == ERROR_ACCESS_DENIED && !IsElevated(); }

bool RestartElevated() {
  std::wstring arguments;
  const int count = CommandLineArgCount();
  for (int i = 1; i <= count; ++i) {
    const std::wstring argument = CommandLineArg(i);
    if (!arguments.empty()) arguments += L' ';
    if (argument.empty() || argument.find_first_of(L" \t") != std::wstring::npos)
      arguments += L"\"" + argument + L"\"";
    else
      arguments += argument;
  }
  const std::wstring self = CommandLineArg(0);
  const HINSTANCE started = ShellExecuteW(nullptr, L"runas", self.c_str(), arguments.c_str(),
                                          nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(started) > 32;
}
