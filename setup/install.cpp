#include "setup/install.h"

#include <windows.h>

#include <string>

#include "core/commandline.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/text.h"
#include "setup/elevation.h"
#include "setup/setup_paths.h"
#include "setup/shortcut.h"
#include "setup/uninstall_entry.h"

namespace {

bool AskToInstall() {
  const std::wstring question = std::wstring(L"tavix - FFmpeg GUI\u00A01.9.0.0 (x64)\r") +
                                PickText(L"Install for all users?",
                                         L"F\u00FCr alle Benutzer installieren?");
  return ShowMessage(nullptr, question, L"Installation", L"i", MB_USERICON | MB_YESNOCANCEL) ==
         IDYES;
}

void ShowInstallFailure(const std::wstring& detail) {
  std::wstring text = PickText(L"tavix - FFmpeg GUI\rcould not be installed.",
                               L"tavix - FFmpeg GUI\rkonnte nicht installiert werden.");
  if (!detail.empty()) text += L"\r\r" + detail;
  MessageBoxW(nullptr, text.c_str(), PickText(L"Setup tavix", L"tavix Installation"),
              MB_ICONERROR);
}

// 0 when the folder exists afterwards, else the system's error code.
DWORD MakeFolder(const std::wstring& folder) {
  if (CreateDirectoryW(folder.c_str(), nullptr)) return 0;
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS ? 0 : error;
}

// The program folder and the program itself; 0 or the system's error code.
DWORD InstallProgram() {
  DWORD error = MakeFolder(InstallParentFolder());
  if (error == 0) error = MakeFolder(InstallFolder());
  if (error == 0 && !CopyFileW(CommandLineArg(0).c_str(), InstalledProgram().c_str(), FALSE))
    error = GetLastError();
  return error;
}

// Each file on its own, so one missing file does not keep the others out.
bool InstallCompanions() {
  const std::wstring from = ParentPath(CommandLineArg(0)) + L"\\";
  const std::wstring to = InstallFolder() + L"\\";
  bool all = true;
  for (const wchar_t* name : kInstalledCompanions)
    if (!CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE)) all = false;
  return all;
}

void InstallShortcut() {
  MakeFolder(StartMenuParentFolder());
  MakeFolder(StartMenuFolder());
  const std::wstring link = StartMenuFolder() + L"\\" + kShortcutName;
  // Shown normally: a link file's show command 0 would be SW_HIDE.
  CreateShortcut(InstalledProgram().c_str(), nullptr, nullptr, link.c_str(),
                 L"tavix - FFmpeg GUI", L"", 0, SW_SHOWNORMAL);
}

}  // namespace

int Install(bool silent) {
  if (!silent && !AskToInstall()) return kInstallDone;

  const DWORD error = InstallProgram();
  if (error != 0) {
    // Only missing rights are worth a restart; an elevated copy would meet
    // any other failure again.
    if (ElevationWouldHelp(error) && RestartElevated()) return kHandedToElevated;
    if (!silent) ShowInstallFailure(SystemErrorText(error));
    return kSetupFailed;
  }

  const bool complete = InstallCompanions();
  if (!complete && !silent) ShowInstallFailure(L"");

  WriteUninstallEntry();
  InstallShortcut();
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kOldUninstallKey);
  StartHiddenCommand(L"/c " + RemoveFolderCommand(OldProgramFolder()));
  return complete ? kInstallDone : kSetupFailed;
}
