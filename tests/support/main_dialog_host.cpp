/*
 * Runs the program's main dialog inside the test process and drives it through the program's own
 * globals, control states and window messages. The dialog lives on the thread that opens it, while
 * WindowAnswerer watches from a second thread and answers the windows that would otherwise block
 * that test. What the watcher sees goes into a list guarded by a mutex, which the test reads as a
 * copy. Flags and controls are reset separately, since neither reset touches the other's state.
 */
#include "support/main_dialog_host.h"

#include "core/startup.h"
#include "core/state.h"
#include "mainwindow/console_delegation.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/main_dialog.h"
#include "mainwindow/source_scan.h"
#include "support/processes.h"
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
  testRun = captureMode = normalizeMode = shutdownWhenDone = false;
  highQuality = extractSubtitles = hevc = audio64k = cropLogoMode = false;
  fastStart = true;
}

void UseFolders(HWND dialog, const std::wstring& source, const std::wstring& target) {
  sourceFolder = source;
  targetFolder = target;
  SetDlgItemTextW(dialog, IDC_TARGET_PATH, target.c_str());
  // The scan is handed only the dialog, so both folder globals must be set before it.
  ScanSourceFolder(dialog);
}

bool SelectFiles(HWND dialog, const std::vector<std::wstring>& names) {
  HWND list = GetDlgItem(dialog, IDC_FILES);
  // Index -1 clears the whole selection. A name not found makes the result false, but the names
  // after it are still selected.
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
  // A bare join could hang: the watcher may be waiting for a window of this thread to handle a
  // message.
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
  // The whole caption must match, case included; returning FALSE ends the enumeration at the first
  // match.
  if (*search->caption != caption) return TRUE;
  search->found = window;
  return FALSE;
}
}  // namespace

namespace {
// After an answer: wait until that window is gone, so the next one (which may
// get the same handle) is seen as new.
void WaitUntilGone(HWND window) {
  // Waits at most 500 times 10 ms, about 5 s; a window still open after that is found and recorded
  // again.
  for (int i = 0; i < 500 && IsWindow(window) && IsWindowVisible(window); ++i) Sleep(10);
}
}  // namespace

void WindowAnswerer::Watch() {
  while (!stop_) {
    if (HWND box = FindMessageBox(GetCurrentProcessId())) {
      {
        // Recorded before the answer, so a test that continues once the box closes already finds
        // it in Seen(). The lock ends before the wait, which would otherwise block Seen().
        std::lock_guard<std::mutex> hold(lock_);
        seen_.push_back({TextOf(box), MessageBoxText(box),
                         ProcessesNamed(L"FFmpeg.exe", GetCurrentProcessId()).size()});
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
        // Posted, not sent, so the watcher does not wait while the dialog handles the click.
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
  // The high bit 0x80 marks a key as down in this thread's key table.
  keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
  SetKeyboardState(keys);
}

ShiftHeld::~ShiftHeld() {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = 0;
  SetKeyboardState(keys);
}

void SetJobKind(HWND dialog, int id) {
  // CheckDlgButton neither clears the other kinds nor notifies the dialog, hence this loop and the
  // command sent at the end.
  for (int kind : {IDC_VIDEO_COPY, IDC_MKV, IDC_MP4, IDC_MP3, IDC_M4A})
    CheckDlgButton(dialog, kind, BST_UNCHECKED);
  CheckDlgButton(dialog, id, BST_CHECKED);
  SendCommand(dialog, id);
}

void ChooseListItem(HWND dialog, int comboId, int index) {
  SendDlgItemMessageW(dialog, comboId, CB_SETCURSEL, index, 0);
  // CB_SETCURSEL sends no change notice itself, so the dialog would miss the new choice.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, comboId)));
}

void SetCutExtra(HWND dialog, const std::wstring& text) {
  CheckDlgButton(dialog, IDC_EXTRA_ON, text.empty() ? BST_UNCHECKED : BST_CHECKED);
  EnableWindow(GetDlgItem(dialog, IDC_EXTRA), !text.empty());
  SetDlgItemTextW(dialog, IDC_EXTRA, text.c_str());
}

void SetAudioCopy(HWND dialog, bool on) {
  CheckDlgButton(dialog, IDC_AUDIO_COPY, on ? BST_CHECKED : BST_UNCHECKED);
}

void ResetOptionControls(HWND dialog) {
  // Goes first because its command runs the dialog's own handler; the values set below then stand.
  // List index 4 is the fifth entry.
  SetJobKind(dialog, IDC_MP4);
  ChooseListItem(dialog, IDC_SIZE, 4);
  ChooseListItem(dialog, IDC_PRESET, 4);
  SetCutExtra(dialog, L"");
  SetAudioCopy(dialog, false);
  CheckDlgButton(dialog, IDC_AUTO_16_9, BST_UNCHECKED);
}
