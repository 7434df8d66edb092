#include "mainwindow/busy_state.h"

#include "core/ffmpeg_presence.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "mainwindow/control_ids.h"

namespace {
bool titleWorking = false;
bool busy = false;
}  // namespace

void EnableItem(HWND window, int id, bool enable) {
  EnableWindow(GetDlgItem(window, id), enable ? TRUE : FALSE);
}

void CheckItem(HWND window, int id, bool check) {
  // One mark, the others of its group untouched, as Windows' BM_SETCHECK
  // does. Wine's themed auto radio buttons clear their group on it, so the
  // mark is set while the button counts as a plain radio button.
  HWND button = GetDlgItem(window, id);
  const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
  const bool autoRadio = check && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
  if (autoRadio)
    SetWindowLongPtrW(button, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | BS_RADIOBUTTON);
  CheckDlgButton(window, id, check ? BST_CHECKED : BST_UNCHECKED);
  if (autoRadio) {
    const LONG_PTR now = GetWindowLongPtrW(button, GWL_STYLE);
    SetWindowLongPtrW(button, GWL_STYLE, (now & ~LONG_PTR(BS_TYPEMASK)) | BS_AUTORADIOBUTTON);
  }
}

bool ItemChecked(HWND window, int id) { return IsDlgButtonChecked(window, id) == BST_CHECKED; }

std::string TitleText(bool working) {
  std::string title = working ? UiTextAnsi(AnsiTextId::TitleWorking)
                              : UiTextAnsi(AnsiTextId::TitleIdle);
  if (hevc) title += " HEVC";
  if (highQuality) title += " HQ";
  if (audio64k) title += " a64k";
  if (extractSubtitles) title += " Subs";
  if (!fastStart) title += " *";
  if (shutdownWhenDone) title += " \xD8 ";
  return title;
}

bool TitleShowsWorking() { return titleWorking; }

bool WindowBusy() { return busy; }

void UpdateTitle(HWND window, bool working) {
  titleWorking = working;
  SetWindowTextA(window, TitleText(working).c_str());
}

void ShowFfmpegStatus(HWND window) {
  const std::wstring missing = FfmpegMissingText();
  SetDlgItemTextW(window, IDC_STATUS,
                  missing.empty() ? UiText(TextId::FfmpegReady) : missing.c_str());
}

bool StopForMissingFfmpeg(HWND window) {
  const std::wstring missing = FfmpegMissingText();
  if (missing.empty()) return false;
  ShowFfmpegStatus(window);
  MessageBoxW(window, missing.c_str(), kProgramCaption, MB_OK | MB_ICONERROR);
  SetFocus(GetDlgItem(window, IDC_FILES));
  return true;
}

void SetControlsReady(HWND window, bool ready) {
  static const int kWorkingControls[] = {
      IDOK,           IDC_PLAY,         IDC_HTML,       IDC_FILES,       IDC_FILES_INFO,
      IDC_SOURCE,     IDC_FIRST_FILE,   IDC_ALL_FILES,  IDC_TARGET,      IDC_OPEN_TARGET,
      IDC_TARGET_PATH, IDC_MONITOR,     IDC_MP4,        IDC_MKV,         IDC_SIZE,
      IDC_MP3,        IDC_M4A,          IDC_VIDEO_COPY, IDC_AUDIO_COPY,  IDC_AUTO_16_9,
      IDC_PRESET,     IDC_EXTRA_ON};
  busy = !ready;
  for (int id : kWorkingControls) EnableItem(window, id, ready);
  EnableItem(window, IDC_SIZE, true);
  EnableItem(window, IDC_TEST, ready);
  EnableItem(window, IDCANCEL, ready);
  EnableItem(window, IDC_MODE_NOTE, ready);

  const bool audioOrCopy = ItemChecked(window, IDC_M4A) || ItemChecked(window, IDC_MP3) ||
                           ItemChecked(window, IDC_VIDEO_COPY);
  const bool videoControls = ready && !audioOrCopy;
  EnableItem(window, IDC_AUTO_16_9, videoControls);
  EnableItem(window, IDC_PRESET, videoControls);
  EnableItem(window, IDC_SIZE, videoControls);

  if (ready && ItemChecked(window, IDC_EXTRA_ON)) EnableItem(window, IDC_EXTRA, true);
  if (ready) ShowFfmpegStatus(window);

  bool working = !ready;
  if (captureMode) {
    CheckItem(window, IDC_MP4, true);
    CheckItem(window, IDC_MKV, false);
    CheckItem(window, IDC_MP3, false);
    CheckItem(window, IDC_M4A, true);
    highQuality = false;
    CheckItem(window, IDC_AUTO_16_9, false);
    static const int kNotForCapture[] = {IDC_MKV,      IDC_MP3,        IDC_HTML,
                                         IDC_PRESET,   IDC_AUTO_16_9,  IDC_EXTRA,
                                         IDC_EXTRA_ON, IDC_VIDEO_COPY, IDC_AUDIO_COPY,
                                         IDC_TEST,     IDC_SOURCE};
    for (int id : kNotForCapture) EnableItem(window, id, false);
    working = true;
  }
  UpdateTitle(window, working);
}

void EnableAllControls(HWND window) {
  static const int kAll[] = {
      IDOK,           IDC_PLAY,       IDC_HTML,       IDC_FILES,      IDC_FILES_INFO,
      IDC_SOURCE,     IDC_FIRST_FILE, IDC_ALL_FILES,  IDC_TARGET,     IDC_OPEN_TARGET,
      IDC_TARGET_PATH, IDC_MP4,       IDC_MKV,        IDC_SIZE,       IDC_MP3,
      IDC_M4A,        IDC_VIDEO_COPY, IDC_AUDIO_COPY, IDC_AUTO_16_9,  IDC_PRESET,
      IDC_EXTRA_ON,   IDC_SIZE,       IDC_TEST,       IDCANCEL,       IDC_MODE_NOTE};
  for (int id : kAll) EnableItem(window, id, true);
}
