#include "setup/uninstall.h"

#include <windows.h>

#include <string>

#include "core/messages.h"
#include "core/text.h"
#include "setup/elevation.h"
#include "setup/running_programs.h"
#include "setup/setup_paths.h"

namespace {

bool AskToUninstall() {
  return ShowMessage(nullptr,
                     PickText(L"Remove tavix - FFmpeg GUI\rfrom this computer?",
                              L"tavix - FFmpeg GUI\rvon diesem Computer entfernen?"),
                     PickText(L"Uninstall", L"Deinstallation"), L"i",
                     MB_USERICON | MB_DEFBUTTON2 | MB_YESNOCANCEL) == IDYES;
}

void ShowUninstallFailure(DWORD error) {
  const std::wstring text =
      std::wstring(PickText(L"tavix - FFmpeg GUI\rcould not be removed.",
                            L"tavix - FFmpeg GUI\rkonnte nicht entfernt werden.")) +
      L"\r\r" + SystemErrorText(error);
  MessageBoxW(nullptr, text.c_str(), PickText(L"Uninstall", L"Deinstallation"), MB_ICONERROR);
}

void ShowStillRunning() {
  MessageBoxW(nullptr,
              PickText(L"tavix - FFmpeg GUI is still running and was not removed.\r\r"
                       L"Please close every tavix window, then remove tavix again.",
                       L"tavix - FFmpeg GUI l\u00E4uft noch und wurde nicht entfernt.\r\r"
                       L"Bitte alle tavix-Fenster schlie\u00DFen und tavix dann erneut entfernen."),
              PickText(L"Uninstall", L"Deinstallation"), MB_ICONWARNING);
}

}  // namespace

int Uninstall(bool quiet, bool confirmed) {
  if (!quiet && !confirmed && !AskToUninstall()) return kUninstallDeclined;
  // A running copy keeps its program file, and the folder with it: nothing
  // is touched, and the entry stays for another try once it has ended.
  if (ProgramOfFolderRuns(InstallFolder())) {
    if (!quiet) ShowStillRunning();
    return kSetupFailed;
  }

  // The shortcut of earlier releases; today's goes with its whole folder.
  DeleteFileW((StartMenuFolder() + L"\\tavix.lnk").c_str());
  LONG status = RegDeleteKeyW(HKEY_LOCAL_MACHINE, kUninstallKey);
  if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;  // nothing left to remove
  if (status != ERROR_SUCCESS) {
    if (ElevationWouldHelp(static_cast<DWORD>(status)) && RestartElevated(!quiet))
      return kHandedToElevated;
    // The files stay with the entry, so the removal can be tried again.
    if (!quiet) ShowUninstallFailure(static_cast<DWORD>(status));
    return kSetupFailed;
  }

  StartHiddenCommand(L"/c " + RemoveFolderCommand(StartMenuFolder()) + L" & " +
                     RemoveFolderCommand(OldProgramFolder()));
  // We may run from the install folder ourselves: give this process time to
  // end before the folder goes.
  StartHiddenCommand(L"/c ping -n 3 127.0.0.1 >NUL & " + RemoveFolderCommand(InstallFolder()));
  return kUninstallDone;
}
