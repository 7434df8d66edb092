/*
 * Turns commands from the option controls, Alt-key buttons and system menu into changes of the
 * shared state flags and of the window's controls. HandleOptionCommand answers combo boxes first,
 * then looks only at clicks: job kind buttons, then single toggles and presets. It returns false
 * for an id it does not know, so the main dialog's HandleCommand can go on to its own switch.
 * Flags shown in the title are followed by RefreshTitle, while presets set marks, boxes and list
 * lines directly instead of simulating clicks.
 */
#include "mainwindow/option_commands.h"

#include <optional>
#include <string>

#include "capture/capture_devices.h"
#include "core/files_at_once.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/console_jobs.h"
#include "jobs/size_table.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/capture_controls.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/job_kind_controls.h"
#include "mainwindow/main_controls.h"

namespace {

// Positions in the IDC_PRESET list, so they must change together with the order of its entries.
constexpr int kPresetMedium = 4;
constexpr int kPresetLossless = 0;
// Counts the terminating null too: GetWindowTextW copies at most one character less than this.
constexpr size_t kExtraTextLimit = 101378;

int Selection(HWND window, int id) {
  return static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0));
}

// CB_SETCURSEL sends the parent no CBN_SELCHANGE, so a caller must make any dependent change
// itself.
void Select(HWND window, int id, int index) {
  SendDlgItemMessageW(window, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ShowItem(HWND window, int id, bool show) {
  ShowWindow(GetDlgItem(window, id), show ? SW_SHOW : SW_HIDE);
}

// Note and flag go together: clearing only the text would leave the crop logo mode on unseen.
void ClearModeNote(HWND window) {
  SetDlgItemTextW(window, IDC_MODE_NOTE, L"");
  cropLogoMode = false;
}

// The title follows every flag it shows.
void RefreshTitle(HWND window) { UpdateTitle(window, TitleShowsWorking()); }

void ExtraOnClicked(HWND window) {
  ClearModeNote(window);
  // The click has already changed the box, so this reads the new state. The line is enabled before
  // it gets the focus, because a disabled window cannot take keyboard input.
  if (ItemChecked(window, IDC_EXTRA_ON)) {
    EnableItem(window, IDC_EXTRA, true);
    SetFocus(GetDlgItem(window, IDC_EXTRA));
  } else {
    EnableItem(window, IDC_EXTRA, false);
    SetFocus(GetDlgItem(window, IDC_FILES));
    Select(window, IDC_EXTRA, 0);
  }
}

// A picked preset line carries its description behind a no-break space;
// as soon as the user edits the line, only the arguments stay.
void ExtraEdited(HWND window) {
  HWND box = GetDlgItem(window, IDC_EXTRA);
  std::wstring text(kExtraTextLimit, L'\0');
  const int length = GetWindowTextW(box, text.data(), static_cast<int>(kExtraTextLimit));
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  // With no description to remove, the text is not set again and the caret stays where the user is
  // typing.
  if (!StripDescription(text)) return;
  SetWindowTextW(box, text.c_str());
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
  // Setting the text puts the caret at the start. The End key is queued as real input and handled
  // after this returns, so typing goes on behind the arguments.
  keybd_event(VK_END, 0, 0, 0);
  keybd_event(VK_END, 0, KEYEVENTF_KEYUP, 0);
}

void ToggleAudio64k(HWND window) {
  audio64k = !audio64k;
  // Both captions keep "&A", since the Alt key is read from the button's text.
  SetDlgItemTextW(window, IDC_M4A, audio64k ? L"M4&A: 64kb" : L"M4&A-Audio");
  RefreshTitle(window);
}

// The note is chosen once, when the mode goes on, from the marks at that moment. A click on a job
// kind or on the Cut/Extra box ends the mode through ClearModeNote.
void ToggleCropLogo(HWND window) {
  cropLogoMode = !cropLogoMode;
  const wchar_t* note = L"";
  if (cropLogoMode)
    note = KindMarked(window, JobKind::kVideoCopy) && ItemChecked(window, IDC_AUDIO_COPY)
               ? L"E&xtra: MKV \u2194 MP4"
               : L"4:3 Bo&x (Crop TV-Logo)";
  SetDlgItemTextW(window, IDC_MODE_NOTE, note);
}

void ToggleNormalize(HWND window) {
  normalizeMode = !normalizeMode;
  if (normalizeMode) {
    CheckItem(window, IDC_EXTRA_ON, true);
    MarkKinds(window, VideoCopyPicked());
    CheckItem(window, IDC_AUDIO_COPY, false);
    Select(window, IDC_EXTRA, kLineVolume);
    EnableItem(window, IDC_EXTRA, true);
  } else {
    // Switching off does not bring back the earlier choices: the video copy mark goes, the default
    // cut text returns, and audio copy stays cleared.
    CheckItem(window, IDC_EXTRA_ON, false);
    MarkKind(window, JobKind::kVideoCopy, false);
    SetDlgItemTextW(window, IDC_EXTRA, kDefaultCutText);
    EnableItem(window, IDC_EXTRA, false);
  }
}

// Chapters, format conversion, extract all, audio language: stream copy
// with one Cut/Extra line.
void CopyWithExtraLine(HWND window, int line) {
  // The line is enabled here rather than through ExtraOnClicked, which would also clear the mode
  // note and move the focus.
  MarkKinds(window, VideoCopyPicked());
  CheckItem(window, IDC_EXTRA_ON, true);
  CheckItem(window, IDC_AUDIO_COPY, true);
  Select(window, IDC_SIZE, kSizeOriginal);
  EnableItem(window, IDC_EXTRA, true);
  Select(window, IDC_EXTRA, line);
}

void HevcMkvPreset(HWND window) {
  MarkKinds(window, EncodeKindPicked(JobKind::kMkv));
  CheckItem(window, IDC_EXTRA_ON, false);
  MarkKind(window, JobKind::kVideoCopy, false);
  CheckItem(window, IDC_AUDIO_COPY, true);
  Select(window, IDC_SIZE, kSizeOriginal);
  Select(window, IDC_PRESET, kPresetMedium);
  // Set, not toggled, so choosing the preset twice gives the same result.
  highQuality = true;
  hevc = true;
  RefreshTitle(window);
}

// BN_CLICKED is 0, which is also the notification value of a menu command, so one test serves
// buttons and menu ids.
bool IsButtonClick(int notification) { return notification == BN_CLICKED; }

// The help box's three presets, by the keys held when it is closed: every
// kind's mark as the preset says, the preset medium*, the size "Original".
struct HelpPreset {
  bool ctrl, shift;
  JobKindMarks kinds;
  bool audioCopy, letterbox;
  bool extraOn;       // Cut/Extra on, the video controls off
  bool plainQuality;  // high quality off, and the title shows it
};
constexpr HelpPreset kHelpPresets[] = {
    {true, true, JobKindMarks::Of({JobKind::kMkv, JobKind::kM4a}), false, false, false, false},
    {true, false, JobKindMarks::Only(JobKind::kVideoCopy), true, false, true, true},  // copy with Cut/Extra
    {false, true, JobKindMarks::Only(JobKind::kMkv), true, true, false, true},  // 16:9, audio copied
};

}  // namespace

bool HandleOptionCommand(HWND window, int id, int notification) {
  // Combo boxes react to any notification, except the typing in Cut/Extra.
  switch (id) {
    case IDC_SIZE:
      // Reads the current selection each time, so running on every notification does no harm. 16:9
      // is offered only for a size other than "Original".
      EnableItem(window, IDC_AUTO_16_9, Selection(window, IDC_SIZE) != kSizeOriginal);
      return true;
    case IDC_PRESET:
      // "lossless" needs Matroska.
      if (Selection(window, IDC_PRESET) == kPresetLossless)
        MarkKinds(window, EncodeKindPicked(JobKind::kMkv));
      return true;
    case IDC_EXTRA:
      // CBN_EDITUPDATE comes from typing, not from picking a list line, so a picked description
      // stays until the first edit.
      if (notification == CBN_EDITUPDATE) ExtraEdited(window);
      return true;
  }
  if (!IsButtonClick(notification)) return false;
  if (const std::optional<JobKind> kind = KindOfControl(id)) {
    ClearModeNote(window);
    KindClicked(window, *kind);
    return true;
  }
  switch (id) {
    case IDC_AUDIO_COPY: return true;  // the box toggles itself
    case IDC_EXTRA_ON: ExtraOnClicked(window); return true;
    case IDM_HQ: highQuality = !highQuality; RefreshTitle(window); return true;
    case IDM_HEVC: hevc = !hevc; RefreshTitle(window); return true;
    case IDM_SUBTITLES: extractSubtitles = !extractSubtitles; RefreshTitle(window); return true;
    case IDM_FASTSTART: fastStart = !fastStart; RefreshTitle(window); return true;
    case IDM_AUDIO64K: ToggleAudio64k(window); return true;
    case IDM_SHUTDOWN: shutdownWhenDone = !shutdownWhenDone; RefreshTitle(window); return true;
    // Any nonzero setting goes to 0, and 0 becomes the processor count: with eight processors 0
    // gives 8, then 0 again, and a stored 3 also gives 0.
    case IDM_FILES_AT_ONCE: WriteFilesAtOnce(ReadFilesAtOnce() ? 0 : static_cast<DWORD>(LogicalProcessorCount())); return true;
    case IDC_CROP_LOGO: ToggleCropLogo(window); return true;
    case IDM_NORMALIZE: ToggleNormalize(window); return true;
    case IDM_CHAPTERS: CopyWithExtraLine(window, kLineChapters); return true;
    case IDM_FORMAT: CopyWithExtraLine(window, kLineFormat); return true;
    case IDM_EXTRACT_ALL: CopyWithExtraLine(window, kLineExtractAll); return true;
    case IDM_AUDIO_LANG: CopyWithExtraLine(window, kLineAudioLanguage); return true;
    case IDM_HEVC_MKV: HevcMkvPreset(window); return true;
  }
  return false;
}

// Both keys must match a row exactly, so with neither held nothing changes. Ctrl alone finds the
// second row: video and audio copy, Cut/Extra enabled, and size, 16:9 and preset disabled though
// still set to their defaults.
void ApplyHelpPreset(HWND window, bool ctrl, bool shift) {
  for (const HelpPreset& preset : kHelpPresets) {
    if (preset.ctrl != ctrl || preset.shift != shift) continue;
    WriteKindMarks(window, preset.kinds);
    CheckItem(window, IDC_AUDIO_COPY, preset.audioCopy);
    CheckItem(window, IDC_AUTO_16_9, preset.letterbox);
    CheckItem(window, IDC_EXTRA_ON, preset.extraOn);
    EnableItem(window, IDC_EXTRA, preset.extraOn);
    for (int id : {IDC_SIZE, IDC_AUTO_16_9, IDC_PRESET}) EnableItem(window, id, !preset.extraOn);
    Select(window, IDC_PRESET, kPresetMedium);
    Select(window, IDC_SIZE, kSizeOriginal);
    // The Ctrl+Shift row leaves high quality as it was; the hevc flag is not touched by any row.
    if (preset.plainQuality) {
      highQuality = false;
      RefreshTitle(window);
    }
  }
}

void SwitchCaptureMode(HWND window) {
  captureMode = !captureMode;
  const bool on = captureMode;
  if (on) {
    // Replaces whatever the line held with FFmpeg's option for 24 frames per second; leaving
    // capture mode puts in the default cut text, not the earlier one.
    SetDlgItemTextW(window, IDC_EXTRA, L"-r 24");
    ShowItem(window, IDC_DEVICE, true);
    EnableItem(window, IDC_DEVICE, true);
    SetDlgItemTextW(window, IDOK, UiText(TextId::OkRecord));
  } else {
    ShowItem(window, IDC_DEVICE, false);
    EnableItem(window, IDC_DEVICE, false);
    SetDlgItemTextW(window, IDOK, UiText(TextId::OkEncode));
  }
  // The file side of the window gives way to the device list.
  ShowFileSide(window, !on);
  LockCaptureControls(window, on);
  EnableItem(window, IDC_EXTRA_ON, on);
  if (on) {
    Select(window, IDC_SIZE, kSizeOriginal);
    SetUpRecording(window);
    RefreshTitle(window);
    ListCaptureDevices(window, GetDlgItem(window, IDC_DEVICE));
  } else {
    SetDlgItemTextW(window, IDC_EXTRA, kDefaultCutText);
    EnableItem(window, IDC_EXTRA_ON, true);
    EnableItem(window, IDC_EXTRA, false);
    CheckItem(window, IDC_EXTRA_ON, false);
  }
}
