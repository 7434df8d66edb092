/*
 * Carries a file's job from the window to its run. ReadJobOptions takes a snapshot of controls and
 * global flags, BuildFileCommand turns it into a JobBuild, and the build's changes go back into
 * the window before RunBuiltFileJob picks the runner by the build's status. Since the controls
 * hold state between files, what one build changes is what the next snapshot reads.
 */
#include "mainwindow/job_controls.h"

#include <string>

#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/command_builder.h"
#include "jobs/file_job_run.h"
#include "jobs/stream_jobs.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/job_kind_controls.h"
#include "mainwindow/main_controls.h"

namespace {

// The whole Cut/Extra text: a line is never cut short (a longer one than
// the builder takes is refused before the batch, CutExtraLineFits).
std::wstring ExtraBoxText(HWND window) {
  HWND box = GetDlgItem(window, IDC_EXTRA);
  const int length = GetWindowTextLengthW(box);
  // One character more than the text, for the terminating null that GetWindowTextW counts in its
  // limit: a text of 10 needs 11, returns 10 and is cut back to 10. An empty box gives a buffer of
  // 1 and an empty result.
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  const int got = GetWindowTextW(box, text.data(), static_cast<int>(text.size()));
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

// Gives an empty string when no device is selected or its text can't be read. CB_GETLBTEXT takes
// no buffer size, so the length has to be asked for first and the buffer made to fit it and the
// null.
std::wstring SelectedDevice(HWND window) {
  HWND list = GetDlgItem(window, IDC_DEVICE);
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return {};
  const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got =
      SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

// Without a selection this is CB_ERR (-1), which is passed on as the index.
int SelectionOf(HWND window, int id) {
  return static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0));
}

int ControlOf(const OptionChange& change) {
  switch (change.control) {
    case OptionControl::kJobKind: return ControlOf(change.kind);
    case OptionControl::kAudioCopy: return IDC_AUDIO_COPY;
    case OptionControl::kSize: return IDC_SIZE;
    case OptionControl::kExtraText: return IDC_EXTRA;
  }
  return 0;
}

}  // namespace


JobOptions ReadJobOptions(HWND window) {
  JobOptions options;
  options.kinds = ReadKindMarks(window);
  options.audioCopy = ItemChecked(window, IDC_AUDIO_COPY);
  options.letterbox = ItemChecked(window, IDC_AUTO_16_9);
  options.extraOn = ItemChecked(window, IDC_EXTRA_ON);
  options.sizeIndex = SelectionOf(window, IDC_SIZE);
  options.presetIndex = SelectionOf(window, IDC_PRESET);
  options.extraBox = ExtraBoxText(window);
  // From here on the values come from global flags, not from controls.
  options.hevc = hevc;
  options.highQuality = highQuality;
  options.fastStart = fastStart;
  options.audio64k = audio64k;
  options.cropLogo = cropLogoMode;
  options.testRun = testRun;
  options.extractSubtitles = extractSubtitles;
  return options;
}

RecordingOptions ReadRecordingOptions(HWND window) {
  RecordingOptions options;
  options.device = SelectedDevice(window);
  options.extraBox = ExtraBoxText(window);
  options.extraOn = ItemChecked(window, IDC_EXTRA_ON);
  return options;
}

// The length is measured after the description is stripped, so a long description doesn't count. A
// line of 4096 characters passes and one of 4097 is refused; with the box unchecked the text is
// not looked at.
bool CutExtraLineFits(HWND window) {
  if (!ItemChecked(window, IDC_EXTRA_ON)) return true;
  std::wstring line = ExtraBoxText(window);
  StripDescription(line);  // what the jobs use
  if (line.size() <= kCutExtraLimit) return true;
  const std::wstring text =
      UiText(TextId::CutExtraTooLongHas) + std::to_wstring(line.size()) +
      UiText(TextId::CutExtraTooLongLimit) +
      std::to_wstring(kCutExtraLimit) +
      UiText(TextId::CutExtraTooLongNothingRun);
  MessageBoxExW(window, text.c_str(), UiText(TextId::CutExtraCaption),
                MB_OK | MB_ICONWARNING, UiLanguageId());
  return false;
}

// When two changes name the same control, the later one wins. For the size, value is the list
// index; for the marks, nonzero means checked. CheckItem leaves the other buttons of a group
// alone, so moving the mark from one kind to another takes two changes, one clearing and one
// setting.
void ApplyOptionChanges(HWND window, const std::vector<OptionChange>& changes) {
  for (const OptionChange& change : changes) {
    const int id = ControlOf(change);
    if (change.control == OptionControl::kSize)
      SendDlgItemMessageW(window, id, CB_SETCURSEL, static_cast<WPARAM>(change.value), 0);
    else if (change.control == OptionControl::kExtraText)
      SetDlgItemTextW(window, id, change.text.c_str());
    else
      CheckItem(window, id, change.value != 0);
  }
}

void TakeBuildIntoControls(HWND window, const JobBuild& build) {
  ApplyOptionChanges(window, build.changes);
  // What the flags it changed stand for.
  extractSubtitles = build.options.extractSubtitles;
}

JobBuild BuildJobFromControls(HWND window, const std::wstring& file) {
  // The build rests on the options as they were before its own changes are applied to the
  // controls.
  const JobBuild build = BuildFileCommand(window, file, ReadJobOptions(window));
  TakeBuildIntoControls(window, build);
  return build;
}

int RunFileJob(HWND window, const std::wstring& file) {
  JobBuild job = BuildJobFromControls(window, file);
  return RunBuiltFileJob(window, job);
}

// Returns the runner's result when something runs, 1 when the build failed, and 0 when it was
// stopped.
int RunBuiltFileJob(HWND window, JobBuild& build) {
  HWND status = GetDlgItem(window, IDC_STATUS);
  switch (build.status) {
    case kCommandBuilt: {
      // Set by FinishFileJob. Only then, and in normalize mode, is preset index 6, the
      // "volume=?dB" line, selected again.
      bool mainRunDone = false;
      const int result = FinishFileJob(window, status, build, mainRunDone);
      // Normalising picks the volume line again for the next file.
      if (mainRunDone && normalizeMode)
        SendDlgItemMessageW(window, IDC_EXTRA, CB_SETCURSEL, kLineVolume, 0);
      return result;
    }
    case kAudioLanguageJob:
    case kExtractAllJob:
      // Both stream jobs share this setup, which goes into the controls before either runs.
      ApplyOptionChanges(window, StreamJobSetup());
      return build.status == kAudioLanguageJob ? RunAudioLanguageJob(window, status, build)
                                               : RunExtractAllJob(window, status, build);
    case kTsRemuxJob:
      return RunTsRemuxJob(window, status, build);
    case kBuildFailed:
      return 1;
    case kBuildStopped:
    case kAnalysisNeeded:  // never left by BuildFileCommand
      break;
  }
  return 0;
}
