#include "support/main_dialog_host.h"

#include "core/startup.h"
#include "core/state.h"
#include "mainwindow/console_delegation.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/source_scan.h"
#include "support/window_driver.h"

HWND OpenMainDialog() {
  ChooseUiLanguage();
  ComputeDialogUnit();
  if (!monoFont) CreateMonoFont();
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), FillMainTemplate(), nullptr,
                                    MainDialogProc, 0);
}

void CloseMainDialog(HWND dialog) {
  if (!dialog) return;
  // Not through IDCANCEL (about two seconds under Wine per dialog); only
  // the console values it would restore are put back.
  RestoreConsoleDelegation();
  DestroyWindow(dialog);
}

void ResetOptionFlags() {
  testRun = captureMode = normalizeMode = formatConversionRun = shutdownWhenDone = false;
  highQuality = extractSubtitles = hevc = audio64k = cropLogoMode = false;
  fastStart = true;
}

void UseFolders(HWND dialog, const std::wstring& source, const std::wstring& target) {
  sourceFolder = source;
  targetFolder = target;
  SetDlgItemTextW(dialog, IDC_TARGET_PATH, target.c_str());
  ScanSourceFolder(dialog);
}

bool SelectFiles(HWND dialog, const std::vector<std::wstring>& names) {
  HWND list = GetDlgItem(dialog, IDC_FILES);
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  bool all = true;
  for (const std::wstring& name : names) {
    const LRESULT at = SendMessageW(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(name.c_str()));
    if (at == LB_ERR) {
      all = false;
      continue;
    }
    SendMessageW(list, LB_SETSEL, TRUE, at);
  }
  return all;
}

WindowAnswerer::WindowAnswerer(int boxButton, const std::wstring& dialogCaption, int dialogButton)
    : boxButton_(boxButton), dialogCaption_(dialogCaption), dialogButton_(dialogButton) {
  thread_ = std::thread([this] { Watch(); });
}

WindowAnswerer::~WindowAnswerer() {
  stop_ = true;
  // Keep serving sent messages until the watcher has seen the stop.
  while (!stopped_) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
  thread_.join();
}

std::vector<SeenWindow> WindowAnswerer::Seen() {
  std::lock_guard<std::mutex> hold(lock_);
  return seen_;
}

namespace {
struct DialogSearch {
  const std::wstring* caption;
  HWND found;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<DialogSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  // No WM_GETTEXT: the window's thread may be the one waiting for us.
  wchar_t caption[256] = {};
  InternalGetWindowText(window, caption, 256);
  if (*search->caption != caption) return TRUE;
  search->found = window;
  return FALSE;
}
}  // namespace

namespace {
// After an answer: wait until that window is gone, so the next one (which may
// get the same handle) is seen as new.
void WaitUntilGone(HWND window) {
  for (int i = 0; i < 500 && IsWindow(window) && IsWindowVisible(window); ++i) Sleep(10);
}
}  // namespace

void WindowAnswerer::Watch() {
  while (!stop_) {
    if (HWND box = FindMessageBox(GetCurrentProcessId())) {
      {
        std::lock_guard<std::mutex> hold(lock_);
        seen_.push_back({TextOf(box), MessageBoxText(box)});
      }
      AnswerMessageBox(box, boxButton_);
      WaitUntilGone(box);
    }
    if (!dialogCaption_.empty()) {
      DialogSearch search = {&dialogCaption_, nullptr};
      EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&search));
      if (search.found) {
        {
          std::lock_guard<std::mutex> hold(lock_);
          seen_.push_back({dialogCaption_, L""});
        }
        PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(dialogButton_, BN_CLICKED), 0);
        WaitUntilGone(search.found);
      }
    }
    Sleep(20);
  }
  stopped_ = true;
}

ShiftHeld::ShiftHeld() {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
  SetKeyboardState(keys);
}

ShiftHeld::~ShiftHeld() {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
  SetKeyboardState(keys);
}
