/*
 * Tells whether a failure comes from missing administrator rights and starts an elevated copy of
 * the program with the same arguments. The user's answer travels on the command line:
 * RestartElevated has ElevatedRestartArguments add kConfirmedSwitch, and HasConfirmedSwitch finds
 * it in the new process.
 */
#include "setup/elevation.h"

#include <shellapi.h>

#include <string>

#include "core/commandline.h"
#include "core/scoped_handle.h"

bool IsElevated() {
  ScopedHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return true;
  TOKEN_ELEVATION elevation = {};
  DWORD size = 0;
  const BOOL known =
      GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size);
  return !known || elevation.TokenIsElevated != 0;
}

bool ElevationWouldHelp(DWORD error) { return error == ERROR_ACCESS_DENIED && !IsElevated(); }

namespace {

std::vector<std::wstring> OwnArguments() {
  std::vector<std::wstring> arguments;
  const int count = CommandLineArgCount();
  for (int i = 1; i <= count; ++i) arguments.push_back(CommandLineArg(i));
  return arguments;
}

bool IsConfirmedSwitch(const std::wstring& argument) {
  return lstrcmpiW(argument.c_str(), kConfirmedSwitch) == 0;
}

// CommandLineToArgvW's rules: backslashes count only before a quote, so
// those (and the ones before the closing quote) are doubled.
std::wstring QuotedArgument(const std::wstring& argument) {
  // An empty argument needs quotes too, or it would vanish and shift the ones after it.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, n backslashes become 2n + 1, the last one escaping the quote: a\"b is
    // written with three. Before other characters they stay as they are.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace

bool HasConfirmedSwitch() {
  for (const std::wstring& argument : OwnArguments())
    if (IsConfirmedSwitch(argument)) return true;
  return false;
}

std::wstring ElevatedRestartArguments(const std::vector<std::wstring>& arguments, bool confirmed) {
  std::wstring line;
  bool carried = false;
  for (const std::wstring& argument : arguments) {
    if (!line.empty()) line += L' ';
    line += QuotedArgument(argument);
    carried = carried || IsConfirmedSwitch(argument);
  }
  if (confirmed && !carried) {
    if (!line.empty()) line += L' ';
    line += kConfirmedSwitch;
  }
  return line;
}

bool RestartElevated(bool confirmed) {
  const std::wstring arguments = ElevatedRestartArguments(OwnArguments(), confirmed);
  const std::wstring self = CommandLineArg(0);
  const HINSTANCE started = ShellExecuteW(nullptr, L"runas", self.c_str(), arguments.c_str(),
                                          nullptr, SW_SHOWNORMAL);
  // ShellExecuteW reports success with a value above 32; a declined elevation prompt therefore
  // gives false.
  return reinterpret_cast<INT_PTR>(started) > 32;
}
