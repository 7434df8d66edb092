#include "setup/uninstall.h"

#include <windows.h>

#include <string>
#include <vector>

#include "core/files.h"
#include "core/messages.h"
#include "core/scoped_handle.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "setup/elevation.h"
#include "setup/running_programs.h"
#include "setup/setup_paths.h"

namespace {

bool AskToUninstall() {
  return ShowMessage(nullptr,
                     UiText(TextId::UninstallQuestion),
                     UiText(TextId::UninstallCaption), L"i",
                     MB_USERICON | MB_DEFBUTTON2 | MB_YESNOCANCEL) == IDYES;
}

void ShowUninstallFailure(DWORD error) {
  const std::wstring text =
      std::wstring(UiText(TextId::UninstallFailed)) +
      L"\r\r" + SystemErrorText(error);
  MessageBoxW(nullptr, text.c_str(), UiText(TextId::UninstallCaption), MB_ICONERROR);
}

void ShowStillRunning() {
  MessageBoxW(nullptr,
              UiText(TextId::UninstallStillRunning),
              UiText(TextId::UninstallCaption), MB_ICONWARNING);
}

void ShowNothingInstalled() {
  MessageBoxW(nullptr,
              UiText(TextId::UninstallNothingInstalled),
              UiText(TextId::UninstallCaption), MB_ICONINFORMATION);
}

// The files an install puts into the install folder, by name.
std::vector<std::wstring> InstalledFiles() {
  std::vector<std::wstring> files = {InstalledProgram()};
  for (const wchar_t* name : kInstalledCompanions) files.push_back(InstallFolder() + L"\\" + name);
  return files;
}

// What an install leaves, less the folders: empty ones of ours, or ones that
// hold only other programs' files, are no installation.
bool AnythingInstalled() {
  ScopedRegKey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, key.put()) == ERROR_SUCCESS)
    return true;
  for (const std::wstring& file : InstalledFiles())
    if (PathExists(file)) return true;
  return PathExists(ShortcutPath()) || PathExists(OldShortcutPath()) ||
         PathExists(OldProgramFolder());
}

// A name no install ever writes, unique to this removal: whatever a later
// install puts into the folder never carries it.
constexpr const wchar_t* kRemovedPrefix = L"~tavix-removed-";

std::wstring RemovedName(const std::wstring& folder, const std::wstring& file, int index) {
  return folder + L"\\" + kRemovedPrefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(index) + L"-" +
         FileNameOfPath(file);
}

// What earlier removals set aside and could not delete then; they have
// ended, so their files can go now.
void DeleteEarlierLeftovers(const std::wstring& folder) {
  WIN32_FIND_DATAW found = {};
  const ScopedFind search =
      OwnedSearch(FindFirstFileW((folder + L"\\" + kRemovedPrefix + L"*").c_str(), &found));
  if (!search) return;
  do DeleteFileW((folder + L"\\" + found.cFileName).c_str());
  while (FindNextFileW(search.get(), &found));
}

// Deletes the installed files. One that cannot go yet (our own program file
// while we run from it) is renamed to a name of this removal alone; those
// are returned, for the removal that follows our end.
std::vector<std::wstring> DeleteInstalledFiles() {
  const std::wstring folder = InstallFolder();
  DeleteEarlierLeftovers(folder);
  std::vector<std::wstring> setAside;
  int index = 0;
  for (const std::wstring& file : InstalledFiles()) {
    if (DeleteFileW(file.c_str()) || !PathExists(file)) continue;
    const std::wstring aside = RemovedName(folder, file, index++);
    if (MoveFileExW(file.c_str(), aside.c_str(), 0)) setAside.push_back(aside);
  }
  return setAside;
}

// Plain RD removes a folder only when it is empty: ours go, a folder that
// holds another program's file stays.
std::wstring RemoveEmptyFolderCommand(const std::wstring& folder) {
  return L"RD \"" + folder + L"\"";
}

}  // namespace

int Uninstall(bool quiet, bool confirmed) {
  // Nothing to remove: no question, no change, and a code that says so.
  if (!AnythingInstalled()) {
    if (!quiet) ShowNothingInstalled();
    return kNothingToUninstall;
  }
  if (!quiet && !confirmed && !AskToUninstall()) return kUninstallDeclined;
  // A running copy keeps its program file, and the folder with it: nothing
  // is touched, and the entry stays for another try once it has ended.
  if (ProgramOfFolderRuns(InstallFolder())) {
    if (!quiet) ShowStillRunning();
    return kSetupFailed;
  }

  LONG status = RegDeleteKeyW(HKEY_LOCAL_MACHINE, kUninstallKey);
  if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;  // nothing left to remove
  if (status != ERROR_SUCCESS) {
    if (ElevationWouldHelp(static_cast<DWORD>(status)) && RestartElevated(!quiet))
      return kHandedToElevated;
    // The files stay with the entry, so the removal can be tried again.
    if (!quiet) ShowUninstallFailure(static_cast<DWORD>(status));
    return kSetupFailed;
  }

  DeleteFileW(ShortcutPath().c_str());
  DeleteFileW(OldShortcutPath().c_str());  // earlier releases' name
  RemoveDirectoryW(StartMenuFolder().c_str());
  RemoveDirectoryW(StartMenuParentFolder().c_str());
  const std::wstring oldFolder = OldProgramFolder();
  if (PathExists(oldFolder))
    StartHiddenCommand(L"/c " + RemoveFolderCommand(oldFolder) + L" & " +
                       RemoveEmptyFolderCommand(ParentPath(oldFolder)));

  // Only the files of this installation go, each by name; a later install
  // into the same folder is never touched.
  const std::vector<std::wstring> setAside = DeleteInstalledFiles();
  if (setAside.empty()) {
    RemoveDirectoryW(InstallFolder().c_str());
    RemoveDirectoryW(InstallParentFolder().c_str());
    return kUninstallDone;
  }
  // We run from the install folder ourselves: our program file goes once
  // this process has ended (tried again a little later on a slow machine),
  // then the folders, when nothing else is in them.
  std::wstring names;
  for (const std::wstring& file : setAside) names += L" \"" + file + L"\"";
  const std::wstring deleteThem = L"DEL /F /Q" + names + L" >NUL 2>&1";
  const std::wstring wait = L"ping -n 3 127.0.0.1 >NUL";
  StartHiddenCommand(L"/c " + wait + L" & " + deleteThem + L" & " + wait + L" & " + deleteThem +
                     L" & " + RemoveEmptyFolderCommand(InstallFolder()) + L" & " +
                     RemoveEmptyFolderCommand(InstallParentFolder()));
  return kUninstallDone;
}
