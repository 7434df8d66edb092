#include "mainwindow/main_dialog.h"

#include <shellapi.h>

#include <optional>
#include <string>

#include "core/commandline.h"
#include "core/display_scale.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/state.h"
#include "mainwindow/batch.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/console_delegation.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/folder_commands.h"
#include "mainwindow/help_box.h"
#include "mainwindow/main_controls.h"
#include "mainwindow/main_keys.h"
#include "mainwindow/option_commands.h"
#include "mainwindow/script_commands.h"
#include "mainwindow/page_commands.h"
#include "mainwindow/source_scan.h"
#include "mainwindow/system_menu.h"
#include "scripts/webm_scripts.h"

namespace {

constexpr DWORD kTempPathLimit = 2050;

bool IsEmptySetting(const std::wstring& value) { return value.empty() || value[0] < L' '; }

void RestoreFolders(HWND window) {
  if (htmlRefreshMode) {
    EnsureTrailingBackslash(sourceFolder);
    targetFolder = sourceFolder;
    SetDlgItemTextW(window, IDC_FILES_INFO, sourceFolder.c_str());
    SetDlgItemTextW(window, IDC_TARGET_PATH, targetFolder.c_str());
  } else {
    sourceFolder = ReadRegistryText(HKEY_CURRENT_USER, kSettingsKey, kSourceValue);
    if (IsEmptySetting(sourceFolder)) {
      sourceFolder = UserShellFolder(L"Personal") + L"\\";
      SetDlgItemTextW(window, IDC_FILES_INFO, sourceFolder.c_str());
    }
    EnsureTrailingBackslash(sourceFolder);
    targetFolder = ReadRegistryText(HKEY_CURRENT_USER, kSettingsKey, kTargetValue);
    if (IsEmptySetting(targetFolder)) targetFolder = sourceFolder;
    EnsureTrailingBackslash(targetFolder);
  }
}

void InitializeWindow(HWND window) {
  CreateMainControls(window);
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"I");
  SetClassLongPtrW(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
  UpdateTitle(window, false);
  RestoreFolders(window);
  SetDlgItemTextW(window, IDC_TARGET_PATH, targetFolder.c_str());
  CheckDlgButton(window, IDC_EXTRA_ON, BST_UNCHECKED);
  EnableWindow(GetDlgItem(window, IDC_EXTRA), FALSE);
  SetFocus(GetDlgItem(window, IDC_FILES));

  std::wstring temp(kTempPathLimit, L'\0');
  const DWORD length = GetTempPathW(kTempPathLimit, temp.data());
  temp.resize(length < kTempPathLimit ? length : 0);
  tempFolder = temp;
  EnsureTrailingBackslash(tempFolder);
  programFolder = ParentPath(CommandLineArg(0)) + L"\\";
  ShowFfmpegStatus(window);

  ScanSourceFolder(window);
  // The button's own check (not CheckItem's one-mark form): the tab stops of
  // the group stay as the tab order needs them.
  CheckDlgButton(window, ControlOf(JobKind::kMp4), BST_CHECKED);
  AddSystemMenuItems(window);
  SaveAndSetConsoleDelegation();
  DragAcceptFiles(window, TRUE);
  InstallMainKeys(window);
  // The refresh run is the HTML command, sent once the window stands.
  if (htmlRefreshMode) PostMessageW(window, WM_COMMAND, IDC_HTML, 0);
}

void CloseWindow(HWND window, int command) {
  // A refresh run works on a folder of its own; the user's choice stays.
  if (!htmlRefreshMode) {
    WriteRegistryText(HKEY_CURRENT_USER, kSettingsKey, kSourceValue, sourceFolder.c_str());
    WriteRegistryText(HKEY_CURRENT_USER, kSettingsKey, kTargetValue, targetFolder.c_str());
  }
  RestoreConsoleDelegation();
  RemoveMainKeys();
  EndDialog(window, command);
}

bool ShiftOrCtrlHeld() { return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0; }

void OpenRecordingSettings() {
  ShellExecuteA(nullptr, "open", "rundll32.exe", "shell32.dll,Control_RunDLL mmsys.cpl,,1",
                nullptr, SW_SHOWNORMAL);
}

// Esc and the close box arrive as IDCANCEL from the Cancel button even while
// a job keeps that button off (Wine's dialog manager does not check it; the
// job's wait hands keys to the dialog manager): such a command is ignored,
// so no key ends the window in the middle of a job. The program's own
// IDCANCEL names no button and always closes.
bool FromDisabledButton(LPARAM control) {
  HWND button = reinterpret_cast<HWND>(control);
  return button && !IsWindowEnabled(button);
}

void HandleCommand(HWND window, int id, int notification, LPARAM control) {
  if (id == IDCANCEL && CancelFilesSideBySide()) return;  // stops the files running side by side
  // The system menu stays usable during a job; these two would run a job of
  // their own or end the busy state, so they wait for the job to end.
  const bool jobCommand = id == IDM_SAVE_SCRIPT || id == IDM_YOUTUBE;
  if (jobCommand && WindowBusy()) return;
  if (id == IDM_SAVE_SCRIPT && notification == BN_CLICKED) return SaveBatchAsScript(window);
  if (HandleFolderCommand(window, id, notification)) return;
  if (HandleOptionCommand(window, id, notification)) return;
  if (notification != BN_CLICKED) return;
  switch (id) {
    case IDOK:
    case IDC_TEST:
      RunBatch(window, id == IDC_TEST);
      break;
    case IDC_MONITOR:
      if (ShiftOrCtrlHeld())
        OpenRecordingSettings();
      else
        SwitchCaptureMode(window);
      break;
    case IDC_PLAY:
      PlayCurrentFile(window);
      break;
    case IDC_HTML:
      WriteFolderPage(window);
      break;
    case IDM_WEBM_OPUS:
      WriteWebmScripts(window, static_cast<int>(SendDlgItemMessageW(window, IDC_SIZE, CB_GETCURSEL, 0, 0)));
      break;
    case IDM_YOUTUBE:
      RunYouTubeCommand(window);
      break;
    case IDCANCEL:
      if (!FromDisabledButton(control)) CloseWindow(window, id);
      break;
  }
}

INT_PTR ColourEdit(HDC dc) {
  SetTextColor(dc, RGB(0x00, 0x00, 0x80));
  return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
}

INT_PTR ColourFileList(HDC dc, HWND control) {
  if (GetDlgCtrlID(control) != IDC_FILES) return 0;
  SetTextColor(dc, RGB(0xFF, 0xFF, 0x00));
  SetBkColor(dc, RGB(0x40, 0x40, 0x40));
  return reinterpret_cast<INT_PTR>(GetStockObject(DKGRAY_BRUSH));
}

INT_PTR ColourStatic(HDC dc, HWND control) {
  // The x264 kinds' buttons in dark green, the audio kinds' in navy.
  const std::optional<JobKind> kind = KindOfControl(GetDlgCtrlID(control));
  if (!kind || RowOf(*kind).video == KindVideo::kCopy) return 0;
  const COLORREF text =
      RowOf(*kind).video == KindVideo::kEncode ? RGB(0x00, 0x60, 0x00) : RGB(0x00, 0x00, 0x60);
  SetTextColor(dc, text);
  SetBkColor(dc, RGB(0xEE, 0xEE, 0xEE));
  return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
}

}  // namespace

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Nothing this window handles lies below WM_HELP (0x53): creation, painting,
  // sizing, activation and WM_CLOSE (which the dialog manager turns into
  // IDCANCEL) all take the dialog manager's own handling, so they are passed
  // on at once.
  if (message < WM_HELP) return 0;
  switch (message) {
    case WM_INITDIALOG:
      InitializeWindow(dialog);
      return 0;  // the focus is set
    case WM_HELP:
      HandleHelpKey(dialog);
      return 0;
    case WM_COMMAND:
      HandleCommand(dialog, LOWORD(wParam), HIWORD(wParam), lParam);
      return 0;
    case WM_SYSCOMMAND:
      ForwardSystemCommand(dialog, wParam);
      return 0;
    case WM_INITMENU:
      CheckSystemMenuItems(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_MENUCHAR:
      return HandleMenuChar(dialog, wParam, lParam);
    case WM_DPICHANGED:
    case WM_GETDPISCALEDSIZE:
      return HandleDpiMessage(dialog, message, wParam, lParam);
    case WM_DROPFILES:
      if (PageCommandRunning())  // the page is written for the folder it started with
        DragFinish(reinterpret_cast<HDROP>(wParam));
      else
        HandleDroppedFiles(dialog, reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_CTLCOLOREDIT:
      return ColourEdit(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORLISTBOX:
      return ColourFileList(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLORSTATIC:
      return ColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
  }
  return 0;
}
