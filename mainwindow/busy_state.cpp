/*
 * Switches the main window between busy and ready and keeps its title and status field in step.
 * SetControlsReady records the busy flag, then sets the controls in passes where a later pass
 * overrides an earlier one, and ends with the title. TitleText builds that title from the global
 * option flags, so a changed flag shows only after the next UpdateTitle.
 */
#include "mainwindow/busy_state.h"

#include "core/ffmpeg_presence.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "mainwindow/capture_controls.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/job_kind_controls.h"

namespace {
// Kept apart from busy: in capture mode a ready window has busy false while this is true.
bool titleWorking = false;
bool busy = false;
}  // namespace

std::string TitleText(bool working) {
  std::string title = working ? UiTextAnsi(AnsiTextId::TitleWorking)
                              : UiTextAnsi(AnsiTextId::TitleIdle);
  if (hevc) title += " HEVC";
  if (highQuality) title += " HQ";
  if (audio64k) title += " a64k";
  if (extractSubtitles) title += " Subs";
  if (!fastStart) title += " *";
  // Byte D8 is the crossed O in Windows-1252; SetWindowTextA converts it by the system's code
  // page.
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
      IDC_TARGET_PATH, IDC_MONITOR,     IDC_AUDIO_COPY, IDC_AUTO_16_9,   IDC_PRESET,
      IDC_EXTRA_ON};
  busy = !ready;
  for (int id : kWorkingControls) EnableItem(window, id, ready);
  EnableKindButtons(window, ready);
  EnableItem(window, IDC_SIZE, true);
  EnableItem(window, IDC_TEST, ready);
  // Goes off with the rest when a job starts, so RunFilesSideBySide enables Cancel again after
  // this call.
  EnableItem(window, IDCANCEL, ready);
  EnableItem(window, IDC_MODE_NOTE, ready);

  // Must follow the loop above, which has just enabled 16:9 and preset: with kinds that take no
  // video options, a ready window disables them again here.
  const bool videoOptions = ready && VideoOptionsApply(ReadKindMarks(window));
  EnableItem(window, IDC_AUTO_16_9, videoOptions);
  EnableItem(window, IDC_PRESET, videoOptions);
  EnableItem(window, IDC_SIZE, videoOptions);

  if (ready && ItemChecked(window, IDC_EXTRA_ON)) EnableItem(window, IDC_EXTRA, true);
  // Replaces the status field's text, so a note of the caller's own has to be set after this call,
  // as BecomeReady does.
  if (ready) ShowFfmpegStatus(window);

  bool working = !ready;
  // Runs for busy and ready alike, and last, because the passes above enable controls that a
  // recording keeps locked.
  if (captureMode) {
    // The window stays set up for the next recording.
    SetUpRecording(window);
    LockCaptureControls(window, true);
    working = true;
  }
  UpdateTitle(window, working);
}

void EnableAllControls(HWND window) {
  static const int kAll[] = {
      IDOK,           IDC_PLAY,       IDC_HTML,       IDC_FILES,      IDC_FILES_INFO,
      IDC_SOURCE,     IDC_FIRST_FILE, IDC_ALL_FILES,  IDC_TARGET,     IDC_OPEN_TARGET,
      IDC_TARGET_PATH, IDC_SIZE,      IDC_AUDIO_COPY, IDC_AUTO_16_9,  IDC_PRESET,
      IDC_EXTRA_ON,   IDC_TEST,       IDCANCEL,       IDC_MODE_NOTE};
  for (int id : kAll) EnableItem(window, id, true);
  EnableKindButtons(window, true);
}
