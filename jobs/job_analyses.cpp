#include "jobs/job_analyses.h"

#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/batch_script.h"
#include "jobs/media_probes.h"

const RunResult* JobAnalyses::Find(const ReportedRun& run) const {
  const auto found = results.find(RunKey(run));
  return found == results.end() ? nullptr : &found->second;
}

void JobAnalyses::Need(const ReportedRun& run) {
  needed = run;
  chapterNeeded = false;
}

void JobAnalyses::NeedChapterFile(const ReportedRun& durationProbe) {
  needed = durationProbe;
  chapterNeeded = true;
}

void JobAnalyses::Warn(const std::wstring& text, const wchar_t* caption) {
  warningText = text;
  warningCaption = caption;
}

void RunJobAnalysis(HWND owner, JobAnalyses& analyses) {
  if (analyses.chapterNeeded) {
    std::wstring chapterFile = AnsiToWide(WriteChapterFile());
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
