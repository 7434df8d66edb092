/*
 * Decides from the command line whether this start is a removal, an installation or an ordinary
 * run. The uninstall switch is tested first, so a program still named Setup.exe removes when asked
 * to. Either job ends the process with its own exit code, and otherwise RunSetup returns to its
 * caller.
 */
#include "setup/setup.h"

#include <windows.h>

#include "core/commandline.h"
#include "core/text.h"
#include "setup/elevation.h"
#include "setup/install.h"
#include "setup/uninstall.h"

bool IsSetupProgramName(const std::wstring& programPath) {
  const size_t slash = programPath.find_last_of(L"\\/");
  const std::wstring name =
      slash == std::wstring::npos ? programPath : programPath.substr(slash + 1);
  return FindTextNoCase(name, L"Setup.exe") != kNotFound;
}

bool IsUninstallSwitch(const std::wstring& argument) {
  return lstrcmpiW(argument.c_str(), L"/Uninstall") == 0 ||
         lstrcmpiW(argument.c_str(), L"-Uninstall") == 0;
}

bool IsSilentSwitch(const std::wstring& argument) {
  // Longer words match too: "/Setup" holds "/S".
  return FindTextNoCase(argument, L"-S") != kNotFound ||
         FindTextNoCase(argument, L"/S") != kNotFound;
}

void RunSetup() {
  if (IsUninstallSwitch(CommandLineArg(1))) {
    const bool quiet = FindTextNoCase(CommandLineArg(2), L"Quiet") != kNotFound;
    ExitProcess(static_cast<UINT>(Uninstall(quiet, HasConfirmedSwitch())));
  }
  if (IsSetupProgramName(CommandLineArg(0)))
    ExitProcess(
        static_cast<UINT>(Install(IsSilentSwitch(CommandLineArg(1)), HasConfirmedSwitch())));
}
