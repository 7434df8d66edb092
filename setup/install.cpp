#include "setup/install.h"

#include <windows.h>

#include <string>

#include "core/commandline.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "resources/version.h"
#include "setup/elevation.h"
#include "setup/setup_paths.h"
#include "setup/shortcut.h"
#include "setup/uninstall_entry.h"

namespace {

bool AskToInstall() {
  const std::wstring question = std::wstring(L"tavix - FFmpeg GUI\u00A0" TAVIX_VERSION_TEXT " (x64)\r") +
                                UiText(TextId::InstallQuestion);
  return ShowMessage(nullptr, question, L"Installation", L"i", MB_USERICON | MB_YESNOCANCEL) ==
         IDYES;
}

void ShowInstallFailure(const std::wstring& detail) {
  std::wstring text = UiText(TextId::InstallFailed);
  if (!detail.empty()) text += L"\r\r" + detail;
  MessageBoxW(nullptr, text.c_str(), UiText(TextId::SetupCaption),
              MB_ICONERROR);
}

// 0 when the folder exists afterwards, else the system's error code.
DWORD MakeFolder(const std::wstring& folder) {
  if (CreateDirectoryW(folder.c_str(), nullptr)) return 0;
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS ? 0 : error;
}

// The program folder and the program itself; 0 or the system's error code.
// A removal that has just ended may still take its empty folders away
// while we make them: the folder that went is made again.
DWORD InstallProgram() {
  DWORD error = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    error = MakeFolder(InstallParentFolder());
    if (error == 0) error = MakeFolder(InstallFolder());
    if (error == 0 && !CopyFileW(CommandLineArg(0).c_str(), InstalledProgram().c_str(), FALSE))
      error = GetLastError();
    if (error != ERROR_PATH_NOT_FOUND) break;
  }
  return error;
}

// A missing FFmpeg.exe leaves tavix installed but unable to work: say where
// it belongs.
void ShowFfmpegMissing() {
  const std::wstring text =
      std::wstring(UiText(TextId::InstalledIn)) +
      InstallFolder() +
      UiText(TextId::InstalledWithoutFfmpeg);
  MessageBoxW(nullptr, text.c_str(), UiText(TextId::SetupCaption),
              MB_ICONWARNING);
}

struct CompanionResult {
  bool ffmpegMissing = false;  // not beside the setup program
  bool otherFailed = false;    // the manual missing, or a copy failed
};

// Each file on its own, so one missing file does not keep the others out.
CompanionResult InstallCompanions() {
  const std::wstring from = ParentPath(CommandLineArg(0)) + L"\\";
  const std::wstring to = InstallFolder() + L"\\";
  CompanionResult result;
  for (const wchar_t* name : kInstalledCompanions) {
    const std::wstring source = from + name;
    if (!PathExists(source)) {
      if (name == kFfmpegFile)
        result.ffmpegMissing = true;
      else if (name != kMkvmergeFile)
        result.otherFailed = true;
      continue;
    }
    if (!CopyFileW(source.c_str(), (to + name).c_str(), FALSE)) result.otherFailed = true;
  }
  return result;
}

void InstallShortcut() {
  MakeFolder(StartMenuParentFolder());
  MakeFolder(StartMenuFolder());
  const std::wstring link = ShortcutPath();
  // Shown normally: a link file's show command 0 would be SW_HIDE.
  CreateShortcut(InstalledProgram().c_str(), nullptr, nullptr, link.c_str(),
                 L"tavix - FFmpeg GUI", L"", 0, SW_SHOWNORMAL);
}

}  // namespace

int Install(bool silent, bool confirmed) {
  if (!silent && !confirmed && !AskToInstall()) return kInstallDone;

  const DWORD error = InstallProgram();
  if (error != 0) {
    // Only missing rights are worth a restart; an elevated copy would meet
    // any other failure again. It is told the answer, if one was given.
    if (ElevationWouldHelp(error) && RestartElevated(!silent)) return kHandedToElevated;
    if (!silent) ShowInstallFailure(SystemErrorText(error));
    return kSetupFailed;
  }

  const CompanionResult companions = InstallCompanions();
  if (!silent && companions.ffmpegMissing) ShowFfmpegMissing();
  if (!silent && companions.otherFailed) ShowInstallFailure(L"");

  WriteUninstallEntry();
  InstallShortcut();
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, kOldUninstallKey);
  StartHiddenCommand(L"/c " + RemoveFolderCommand(OldProgramFolder()));
  return companions.ffmpegMissing || companions.otherFailed ? kSetupFailed : kInstallDone;
}
