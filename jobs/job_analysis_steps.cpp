// The steps of job_analyses.h that run or write something. Apart from the
// value itself, so the builder's files need not reach the batch script.
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/batch_script.h"
#include "jobs/job_analyses.h"
#include "jobs/media_probes.h"

void RunJobAnalysis(HWND owner, JobAnalyses& analyses) {
  if (analyses.chapterNeeded) {
    std::wstring chapterFile = AnsiToWide(WriteChapterFile(analyses.chapterSource));
    // The next file's chapters overwrite this one, so a script keeps a copy.
    if (ScriptBeingMade()) chapterFile = KeepChapterFileForScript(chapterFile);
    analyses.chapterFile = chapterFile;
    analyses.chapterNeeded = false;
    return;
  }
  analyses.results[RunKey(analyses.needed)] = RunReported(owner, analyses.needed);
}

void ShowBuildWarning(HWND owner, const JobAnalyses& analyses) {
  if (analyses.warningText.empty()) return;
  MessageBoxExW(owner, analyses.warningText.c_str(), analyses.warningCaption, MB_OK | MB_ICONWARNING,
                UiLanguageId());
}
