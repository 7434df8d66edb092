/*
 * Lets the user choose where files are read from and written to, by button or by dropping a file,
 * and keeps the choice in the globals sourceFolder and targetFolder. HandleFolderCommand sends
 * each control's notification to its action. A new source folder, picked or dropped, goes through
 * the same steps: scan, select all, refresh the info, store in the registry. The target folder is
 * not written to the registry here.
 */
#include "mainwindow/folder_commands.h"

#include <shellapi.h>

#include "core/files.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/source_scan.h"

namespace {

constexpr UINT kDroppedPathLimit = 101378;

// GetKeyState sets the high bit while a key is down, which makes the result negative.
bool KeyHeld(int key) { return GetKeyState(key) < 0; }

void StoreSourceFolder() {
  WriteRegistryText(HKEY_CURRENT_USER, kSettingsKey, kSourceValue, sourceFolder.c_str());
}

void PickSourceFolder(HWND window) {
  if (KeyHeld(VK_SHIFT)) {
    OpenFolderInExplorer(window, sourceFolder);
    return;
  }
  if (KeyHeld(VK_CONTROL)) sourceFolder = L"C:\\1\\";
  std::wstring chosen = sourceFolder;
  if (!BrowseForFolder(window, chosen,
                       UiText(TextId::PickSourceFolder)))
    return;
  sourceFolder = chosen + L"\\";
  // The scan comes first because the selection and its info work on the new list. Selecting by
  // message sends no LBN_SELCHANGE, so the info is refreshed explicitly.
  ScanSourceFolder(window);
  SelectAllFiles(window);
  ShowSelectionInfo(window);
  StoreSourceFolder();
}

void PickTargetFolder(HWND window) {
  std::wstring chosen;
  if (KeyHeld(VK_CONTROL) || KeyHeld(VK_SHIFT) || targetFolder.empty())
    chosen = sourceFolder;
  else
    chosen = targetFolder;
  if (!BrowseForFolder(window, chosen,
                       UiText(TextId::PickTargetFolder)))
    return;
  targetFolder = chosen + L"\\";
  SetDlgItemTextW(window, IDC_TARGET_PATH, targetFolder.c_str());
}

void SelectFirstFile(HWND window) {
  // In an extended-selection list LB_SETSEL adds to the selection, so everything is deselected
  // first.
  SendDlgItemMessageW(window, IDC_FILES, LB_SELITEMRANGE, FALSE, MAKELPARAM(0, 65535));
  SendDlgItemMessageW(window, IDC_FILES, LB_SETSEL, TRUE, 0);
  SetFocus(GetDlgItem(window, IDC_FILES));
}

}  // namespace

void SelectAllFiles(HWND window) {
  SendDlgItemMessageW(window, IDC_FILES, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 65535));
}

void OpenFolderInExplorer(HWND window, const std::wstring& folder) {
  const std::wstring arguments = L"/e,/root,/select,\"" + folder + L"\"";
  ShellExecuteW(window, L"open", L"Explorer.exe", arguments.c_str(), nullptr, SW_SHOWNORMAL);
}

void ShowFileInExplorer(HWND window, const std::wstring& path) {
  const std::wstring arguments = L"/select,\"" + path + L"\"";
  ShellExecuteW(window, L"open", L"Explorer.exe", arguments.c_str(), nullptr, SW_SHOWNORMAL);
}

bool HandleFolderCommand(HWND window, int id, int notification) {
  // The list is handled before the BN_CLICKED test because its codes are list box notifications:
  // LBN_SELCHANGE is 1, BN_CLICKED is 0.
  if (id == IDC_FILES) {
    if (notification == LBN_SELCHANGE) ShowSelectionInfo(window);
    return true;
  }
  if (notification != BN_CLICKED) return false;
  switch (id) {
    case IDC_SOURCE: PickSourceFolder(window); return true;
    case IDC_TARGET: PickTargetFolder(window); return true;
    case IDC_OPEN_TARGET: OpenFolderInExplorer(window, targetFolder); return true;
    case IDC_FIRST_FILE: SelectFirstFile(window); return true;
    case IDC_ALL_FILES:
      SelectAllFiles(window);
      SetFocus(GetDlgItem(window, IDC_FILES));
      return true;
  }
  return false;
}

void HandleDroppedFiles(HWND window, HDROP drop) {
  std::wstring path(kDroppedPathLimit, L'\0');
  // Index 0 takes the first dropped file alone. The result is the length without the terminating
  // null, and 0 on failure.
  const UINT length = DragQueryFileW(drop, 0, path.data(), kDroppedPathLimit);
  // Frees the drop's memory, so it must follow the last query.
  DragFinish(drop);
  path.resize(length < kDroppedPathLimit ? length : 0);
  if (path.empty()) return;
  sourceFolder = FolderOfPath(path) + L"\\";
  // Unlike the source picker, a drop moves the target folder along with the source.
  targetFolder = sourceFolder;
  SetDlgItemTextW(window, IDC_TARGET_PATH, targetFolder.c_str());
  ScanSourceFolder(window);
  SelectAllFiles(window);
  ShowSelectionInfo(window);
  StoreSourceFolder();
}
