/*
 * Applies capture mode to the window: marks the recording's kinds and locks or hides what a
 * recording does not use. Which kind buttons stay free comes from the recording flag of the
 * kJobKinds rows.
 */
#include "mainwindow/capture_controls.h"

#include "core/state.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/control_state.h"
#include "mainwindow/job_kind_controls.h"

namespace {

// Beside the kind buttons a recording does not mark.
const int kNotForCapture[] = {IDC_PRESET, IDC_AUTO_16_9, IDC_EXTRA,     IDC_HTML,
                              IDC_AUDIO_COPY, IDC_TEST,  IDC_CROP_LOGO, IDC_MODE_NOTE};
// Shared by locking and hiding, so an entry added here gets both.
const int kFileSide[] = {IDC_FILES_INFO, IDC_SOURCE, IDC_FIRST_FILE, IDC_ALL_FILES};

}  // namespace

void SetUpRecording(HWND window) {
  MarkKinds(window, RecordingKinds());
  // TitleText reads this flag, so the title has to be updated after this call.
  highQuality = false;
  CheckItem(window, IDC_AUTO_16_9, false);
}

void LockCaptureControls(HWND window, bool locked) {
  for (const JobKindRow& row : kJobKinds)
    if (!row.recording) EnableItem(window, row.control, !locked);
  for (int id : kNotForCapture) EnableItem(window, id, !locked);
  for (int id : kFileSide) EnableItem(window, id, !locked);
}

void ShowFileSide(HWND window, bool show) {
  for (int id : kFileSide) ShowWindow(GetDlgItem(window, id), show ? SW_SHOW : SW_HIDE);
}
