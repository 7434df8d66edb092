#include "mainwindow/batch.h"

#include <shellapi.h>

#include "capture/screen_recording.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/batch_outputs.h"
#include "jobs/batch_script.h"
#include "jobs/job_failure_note.h"
#include "jobs/size_table.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/folder_commands.h"
#include "mainwindow/job_controls.h"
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

// The file loop; false when a job failed (the failure has been reported).
// While a script is being made the jobs only write their commands down, and
// the selection stays as it is.
bool RunSelectedFiles(HWND window) {
  SetCurrentDirectoryW(programFolder.c_str());
  HWND list = GetDlgItem(window, IDC_FILES);
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  const int selectedAtStart = static_cast<int>(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
  ReadTargetFolder(window);
  const bool script = ScriptBeingMade();
  if (!script) StartTaskbarProgress(window, selectedAtStart);
  int done = 0;
  for (int index = 0; index < count; ++index) {
    if (SendMessageW(list, LB_GETSEL, index, 0) <= 0) continue;
    currentFile = ListItemText(list, index);
    if (script) StartScriptEntry(currentFile);
    if (RunFileJob(window) != 0) {
      FailTaskbarProgress(window);
      ReportFailure(window, false);
      EndTaskbarProgress(window);
      return false;
    }
    StepTaskbarProgress(window, ++done);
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
  CheckItem(window, IDC_VIDEO_COPY, false);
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
  formatConversionRun = false;
  FocusFileList(window);
}

}  // namespace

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
