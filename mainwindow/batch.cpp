#include "mainwindow/batch.h"

#include <shellapi.h>

#include "capture/screen_recording.h"
#include "core/files.h"
#include "core/files_at_once.h"
#include "core/messages.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/analyses_ahead.h"
#include "jobs/batch_outputs.h"
#include "jobs/batch_script.h"
#include "jobs/command_builder.h"
#include "jobs/console_jobs.h"
#include "jobs/console_runner.h"
#include "jobs/conversion_progress.h"
#include "jobs/conversion_report.h"
#include "jobs/file_job_beside.h"
#include "jobs/job_failure_note.h"
#include "jobs/run_folder.h"
#include "jobs/size_table.h"
#include "jobs/stream_jobs.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/folder_commands.h"
#include "mainwindow/job_controls.h"
#include "mainwindow/job_kind_controls.h"
#include "mainwindow/main_controls.h"
#include "mainwindow/source_scan.h"
#include "mainwindow/taskbar_progress.h"

namespace {

constexpr int kTargetFieldLimit = 4097;

void FocusFileList(HWND window) { SetFocus(GetDlgItem(window, IDC_FILES)); }

void BecomeReady(HWND window) {
  FocusFileList(window);
  SetControlsReady(window, true);
  EnableAllControls(window);
  // The user's files that the subtitle extractions wrote beside.
  const std::wstring kept = KeptFilesNote();
  if (!kept.empty())
    SetDlgItemTextW(window, IDC_STATUS,
                    (UiText(TextId::FfmpegReady) + std::wstring(L" ") + kept).c_str());
}

// A failed job or recording: tell the user, leave the rest of the list alone.
void ReportFailure(HWND window, bool recording) {
  const DWORD lastError = GetLastError();
  SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  std::wstring text;
  const wchar_t* caption;
  if (recording) {
    caption = UiText(TextId::FfmpegReports);
    text = UiText(TextId::ProcessAborted) + LastSystemErrorPart(L"\r\n\r\n", lastError);
  } else {
    caption = UiText(TextId::FfmpegMkvmergeReports);
    text = UiText(TextId::AbortedWrongArgument);
    // A fault the program found itself (FFmpeg ended with 0) says which;
    // the system then had nothing to report, whatever its last error holds.
    const std::wstring note = TakeJobFailureNote();
    if (!note.empty())
      text += L"\r\r" + note;
    else
      text += LastSystemErrorPart(L"\r\r", lastError);
  }
  MessageBoxW(window, text.c_str(), caption, MB_OK | MB_ICONERROR);
  BecomeReady(window);
  testRun = false;
}

void ReadTargetFolder(HWND window) {
  std::wstring field(kTargetFieldLimit + 1, L'\0');
  const UINT length = GetDlgItemTextW(window, IDC_TARGET_PATH, field.data(),
                                      static_cast<int>(field.size()));
  field.resize(length);
  targetFolder = field;
  EnsureTrailingBackslash(targetFolder);
}

std::wstring ListItemText(HWND list, int index) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
  return text;
}

// Progress inside the file in work, one file after the other: read from
// its log twice a second while the console runner waits.
struct FileProgress {
  HWND window = nullptr;
  int done = 0;
  std::wstring log;  // of the conversion shown
  DWORD since = 0;   // when it started
  bool shown = false;
};
FileProgress fileProgress;

void ShowProgressLine(HWND window, const std::wstring& progress, const std::wstring& command) {
  SetDlgItemTextW(window, IDC_STATUS, (progress + L"  |  " + command).c_str());
}

void ShowFileProgress(const std::wstring& command) {
  const std::wstring log = RunningConversionLog();
  if (log.empty()) return;
  if (log != fileProgress.log) {
    fileProgress.log = log;
    fileProgress.since = GetTickCount();
  }
  const double share = ConversionShare(log, command);
  if (share < 0) return;
  ShowTaskbarShare(fileProgress.window, fileProgress.done + share);
  ShowProgressLine(fileProgress.window, ProgressText(share, (GetTickCount() - fileProgress.since) / 1000.0),
                   command);
  fileProgress.shown = true;
}

// A file's job has ended well: the taskbar counts it and, with several
// files, the shrinking selection shows the progress.
void FileDone(HWND window, HWND list, int index, int selectedAtStart, int& done) {
  StepTaskbarProgress(window, ++done);
  if (selectedAtStart < 2) return;
  SendMessageW(list, LB_SETSEL, FALSE, index);
  SendMessageW(list, LB_SETTOPINDEX, index, 0);
}

bool sideBySide = false;       // files run side by side now
bool cancelRequested = false;  // and the user pressed Cancel

// The outputs of jobs Cancel stopped: partial files, removed.
void RemovePartialOutputs(std::vector<JobBeside>& started, const std::vector<size_t>& tags) {
  for (size_t tag : tags) {
    JobBeside& stopped = started[tag];
    EndConversionReport(stopped.report);
    for (const JobOutput& output : stopped.outputs) DeleteFileW(output.path.c_str());
    for (const std::wstring& output : stopped.writes) DeleteFileW(output.c_str());
  }
}

// The taskbar: files done and the running files' shares; the status line:
// the least advanced of them, which the batch waits for longest.
void ShowSharesBeside(HWND window, const RunningJobs& jobs, const std::vector<JobBeside>& started,
                      const std::vector<DWORD>& startTicks, int done) {
  double shares = 0;
  double least = 2;
  size_t leastTag = 0;
  size_t converting = 0;
  for (const RunningJob& job : jobs) {
    if (IsAheadTag(job.tag)) continue;  // an analysis ahead: no file of its own yet
    ++converting;
    const double share = ConversionShare(started[job.tag].report.path, started[job.tag].build.command);
    if (share < 0) continue;
    shares += share;
    if (share < least) {
      least = share;
      leastTag = job.tag;
    }
  }
  if (least > 1) return;
  ShowTaskbarShare(window, done + shares);
  ShowProgressLine(window,
                   ProgressText(least, (GetTickCount() - startTicks[leastTag]) / 1000.0) + L" (" +
                       std::to_wstring(converting) + UiText(TextId::ProgressFilesAtOnce),
                   started[leastTag].build.command);
}

// The file loop with FilesAtOnce: jobs that need one core run beside each
// other, at most atOnce of them; any other job waits until they ended and
// runs alone. The analyses the builds need (-R128's measurements, the volume
// detection) run in the free places ahead of their files. A failed file
// stops the starting of more; its box comes once the files still running
// have ended and been judged. Outputs are those of the loop below: the same
// commands, built in list order.
bool RunFilesSideBySide(HWND window, HWND list, int count, int selectedAtStart, size_t atOnce) {
  StartTaskbarProgress(window, selectedAtStart);
  HWND status = GetDlgItem(window, IDC_STATUS);
  sideBySide = true;
  cancelRequested = false;
  EnableWindow(GetDlgItem(window, IDCANCEL), TRUE);
  RunningJobs jobs;
  std::vector<JobBeside> started;  // by tag
  std::vector<int> indexes;        // list index by tag
  std::vector<DWORD> startTicks;   // by tag
  AnalysesAhead ahead;
  std::vector<int> selected;  // list index of each of ahead.files
  for (int index = 0; index < count; ++index) {
    if (SendMessageW(list, LB_GETSEL, index, 0) <= 0) continue;
    selected.push_back(index);
    ahead.files.push_back(ListItemText(list, index));
  }
  DWORD shownAt = GetTickCount();
  int done = 0;
  bool failed = false;
  std::wstring failureNote;
  DWORD failureError = 0;
  auto fail = [&] {
    failed = true;
    failureError = GetLastError();
    failureNote = TakeJobFailureNote();
  };
  auto stopped = [&] { return failed || cancelRequested; };
  // Looks at Cancel every 100 ms while it waits.
  auto endNext = [&] {
    const EndedJob ended = WaitForNextConsoleJob(jobs, window, 100);
    if (ended.ended && IsAheadTag(ended.tag)) {
      EndAhead(ahead, ended.tag, ended.exitCode);
    } else if (ended.ended) {
      int result = 0;
      if (NextStepBeside(window, status, started[ended.tag], ended.exitCode, jobs, ended.tag, result)) {
        // its next run goes on
      } else if (result == 0)
        FileDone(window, list, indexes[ended.tag], selectedAtStart, done);
      else if (!failed)
        fail();
    }
    if (!jobs.empty() && GetTickCount() - shownAt >= 500) {
      shownAt = GetTickCount();
      ShowSharesBeside(window, jobs, started, startTicks, done);
    }
    if (stopped()) StopAhead(ahead, jobs);
    if (cancelRequested && !jobs.empty()) {
      std::vector<size_t> stoppedTags;
      for (const RunningJob& job : jobs) stoppedTags.push_back(job.tag);
      CancelConsoleJobs(jobs);
      RemovePartialOutputs(started, stoppedTags);
    }
  };
  // The build of file k, its analyses as steps: taken when made ahead,
  // waited for while running ahead, else made in a free place.
  auto buildFile = [&](size_t k, JobAnalyses& analyses) {
    const JobOptions options = ReadJobOptions(window);
    for (;;) {
      const JobBuild built = BuildWithAnalyses(ahead.files[k], options, analyses);
      if (built.status != kAnalysisNeeded || stopped()) return built;
      const ReportedRun needed = analyses.needed;
      if (!RunningAhead(ahead, needed)) {
        while (jobs.size() >= atOnce && !stopped()) endNext();
        if (!stopped()) FillAheadPlaces(ahead, k, options, jobs, atOnce);
      }
      while (RunningAhead(ahead, needed) && !stopped()) {
        endNext();
        if (!stopped()) FillAheadPlaces(ahead, k + 1, built.options, jobs, atOnce);
      }
      if (stopped()) continue;
      RunResult made;
      if (!analyses.chapterNeeded && TakeRunAhead(needed, made.exitCode, made.lines))
        analyses.results[RunKey(needed)] = made;
      else
        RunJobAnalysis(window, analyses);  // also when FFmpeg never ran ahead
    }
  };
  for (size_t k = 0; k < ahead.files.size() && !stopped(); ++k) {
    const int index = selected[k];
    JobAnalyses analyses;
    JobBuild build = buildFile(k, analyses);
    if (stopped()) break;
    ShowBuildWarning(window, analyses);
    TakeBuildIntoControls(window, build);
    // A warning ended the job: nothing runs, and the files beside go on.
    if (build.status == kBuildStopped) {
      FileDone(window, list, index, selectedAtStart, done);
      continue;
    }
    if (RunsBesideOthers(build) && !EditKeysHeld()) {
      // The controls show a copy job while the stream jobs run.
      if (build.status == kAudioLanguageJob || build.status == kExtractAllJob)
        ApplyOptionChanges(window, StreamJobSetup());
      auto meetsOneRunning = [&] {
        for (const RunningJob& job : jobs)
          if (!IsAheadTag(job.tag) && OutputsMayMeet(started[job.tag].build.file, build.file)) return true;
        return false;
      };
      while ((jobs.size() >= atOnce || meetsOneRunning()) && !stopped()) endNext();
      if (stopped()) break;
      started.emplace_back();
      indexes.push_back(index);
      startTicks.push_back(GetTickCount());
      if (!StartJobBeside(status, build, jobs, started.size() - 1, started.back())) {
        fail();
        break;
      }
      // Normalising picks the volume line again for the next file.
      if (normalizeMode && build.status == kCommandBuilt)
        SendDlgItemMessageW(window, IDC_EXTRA, CB_SETCURSEL, kLineVolume, 0);
      continue;
    }
    while (!jobs.empty()) endNext();
    if (stopped()) break;
    fileProgress = FileProgress{window, done};
    SetConsoleWaitTick(ShowFileProgress);
    const int result = RunBuiltFileJob(window, build);
    SetConsoleWaitTick(nullptr);
    if (fileProgress.shown) SetDlgItemTextW(window, IDC_STATUS, build.command.c_str());
    if (result != 0) {
      fail();
      break;
    }
    FileDone(window, list, index, selectedAtStart, done);
  }
  if (failed) StopAhead(ahead, jobs);
  while (!jobs.empty()) endNext();
  StopAhead(ahead, jobs);
  // Every run has ended: no report of one is wanted any more.
  RemoveRunReports();
  sideBySide = false;
  if (cancelRequested) {
    // The user's own stop: no box; the files not done stay selected.
    EndTaskbarProgress(window);
    BecomeReady(window);
    testRun = false;
    return false;
  }
  if (failed) {
    FailTaskbarProgress(window);
    SetJobFailureNote(failureNote);
    SetLastError(failureError);
    ReportFailure(window, false);
    EndTaskbarProgress(window);
    return false;
  }
  EndTaskbarProgress(window);
  return true;
}

// How many files a batch runs at once: FilesAtOnce, 0 or 1 for one after
// the other (a script is always written one after the other).
size_t BatchFilesAtOnce() {
  if (ScriptBeingMade() || testRun) return 1;
  const DWORD stored = ReadFilesAtOnce();
  return stored < kMostJobsAtOnce ? stored : kMostJobsAtOnce;
}

// The file loop; false when a job failed (the failure has been reported).
// While a script is being made the jobs only write their commands down, and
// the selection stays as it is.
bool RunSelectedFiles(HWND window) {
  SetCurrentDirectoryW(programFolder.c_str());
  HWND list = GetDlgItem(window, IDC_FILES);
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  const int selectedAtStart = static_cast<int>(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
  ReadTargetFolder(window);
  const size_t atOnce = BatchFilesAtOnce();
  if (atOnce >= 2) return RunFilesSideBySide(window, list, count, selectedAtStart, atOnce);
  const bool script = ScriptBeingMade();
  if (!script) StartTaskbarProgress(window, selectedAtStart);
  int done = 0;
  fileProgress = FileProgress{window};
  if (!script) SetConsoleWaitTick(ShowFileProgress);
  struct NoTick {
    ~NoTick() { SetConsoleWaitTick(nullptr); }
  } noTick;
  for (int index = 0; index < count; ++index) {
    if (SendMessageW(list, LB_GETSEL, index, 0) <= 0) continue;
    const std::wstring file = ListItemText(list, index);
    if (script) StartScriptEntry(file);
    JobBuild job = BuildJobFromControls(window, file);
    const int result = RunBuiltFileJob(window, job);
    // The status line shows the command again once its progress is over.
    if (fileProgress.shown) SetDlgItemTextW(window, IDC_STATUS, job.command.c_str());
    fileProgress.shown = false;
    if (result != 0) {
      SetConsoleWaitTick(nullptr);
      FailTaskbarProgress(window);
      ReportFailure(window, false);
      EndTaskbarProgress(window);
      return false;
    }
    StepTaskbarProgress(window, ++done);
    fileProgress.done = done;
    // With several files the shrinking selection shows the progress.
    if (selectedAtStart >= 2 && !script) {
      SendMessageW(list, LB_SETSEL, FALSE, index);
      SendMessageW(list, LB_SETTOPINDEX, index, 0);
    }
  }
  EndTaskbarProgress(window);
  return true;
}

bool RecordInCaptureMode(HWND window) {
  SendDlgItemMessageW(window, IDC_SIZE, CB_SETCURSEL, kSizeOriginal, 0);
  CheckItem(window, IDC_AUDIO_COPY, false);
  MarkKind(window, JobKind::kVideoCopy, false);
  SetCurrentDirectoryW(programFolder.c_str());
  if (ScriptBeingMade()) {
    ReadTargetFolder(window);
    StartScriptEntry(L"ScreenCapture");
  }
  if (RecordScreen(window, GetDlgItem(window, IDC_STATUS), ReadRecordingOptions(window)) != 0) {
    ReportFailure(window, true);
    return false;
  }
  return true;
}

void ReportScriptNotWritten(HWND window, const std::wstring& path) {
  const std::wstring text = path + L"\r\r" + SystemErrorText(GetLastError());
  MessageBoxW(window, text.c_str(),
              UiText(TextId::SaveScriptCaption),
              MB_OK | MB_ICONERROR);
}

void OfferShutdown(HWND window) {
  const std::wstring question =
      UiText(TextId::ShutdownQuestion);
  const int answer = TimedMessageBox(
      nullptr, question, kProgramCaption,
      MB_OKCANCEL | MB_ICONQUESTION | MB_TOPMOST | MB_SETFOREGROUND, 15000);
  // OK and the time-out both mean yes.
  if (answer == IDCANCEL) return;
  const std::wstring parameters =
      std::wstring(L"/s /t 15 /c \"") + kProgramCaption +
      UiText(TextId::ShutdownComment) + L"\"";
  ShellExecuteW(window, L"open", L"shutdown", parameters.c_str(), nullptr, SW_HIDE);
}

void FinishBatch(HWND window) {
  normalizeMode = false;
  SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  if (CompareStringOrdinal(sourceFolder.c_str(), -1, targetFolder.c_str(), -1, TRUE) == CSTR_EQUAL)
    ScanSourceFolder(window);
  BecomeReady(window);
  if (!testRun && shutdownWhenDone) OfferShutdown(window);
  testRun = false;
  FocusFileList(window);
}

}  // namespace

bool CancelFilesSideBySide() {
  if (!sideBySide) return false;
  cancelRequested = true;
  return true;
}

std::wstring WriteBatchScript(HWND window) {
  if (!CutExtraLineFits(window)) return {};
  StartBatchOutputs();
  SetControlsReady(window, false);
  StartScript();
  const bool completed = captureMode ? RecordInCaptureMode(window) : RunSelectedFiles(window);
  StopScript();
  if (!completed) return {};  // reported, and the window is ready again
  const std::wstring path = targetFolder + kBatchScriptName;
  const bool written =
      WriteWholeFile(path, WideToUtf8(BatchScriptText(ScriptEntries(), programFolder)));
  if (!written) ReportScriptNotWritten(window, path);
  BecomeReady(window);
  FocusFileList(window);
  return written ? path : std::wstring();
}

void SaveBatchAsScript(HWND window) {
  const std::wstring path = WriteBatchScript(window);
  if (!path.empty()) ShowFileInExplorer(window, path);
}

void RunBatch(HWND window, bool startedByTest) {
  // Without FFmpeg.exe every job would fail: say what the status says.
  if (StopForMissingFfmpeg(window)) return;
  if (!CutExtraLineFits(window)) return;
  StartBatchOutputs();
  if (startedByTest) testRun = true;
  SetControlsReady(window, false);
  const bool completed = captureMode ? RecordInCaptureMode(window) : RunSelectedFiles(window);
  if (completed) FinishBatch(window);
}
