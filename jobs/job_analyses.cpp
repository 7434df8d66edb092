/*
 * Holds the one step a build still lacks: each request replaces the one before, and chapterNeeded
 * tells which kind it is.
 */
#include "jobs/job_analyses.h"


const RunResult* JobAnalyses::Find(const ReportedRun& run) const {
  const auto found = results.find(RunKey(run));
  return found == results.end() ? nullptr : &found->second;
}

void JobAnalyses::Need(const ReportedRun& run) {
  needed = run;
  // RunJobAnalysis tests this flag first, so one left over from an earlier build would write a
  // chapter file instead of making the run.
  chapterNeeded = false;
}

void JobAnalyses::NeedChapterFile(const std::wstring& file, const ReportedRun& durationProbe) {
  chapterSource = file;
  needed = durationProbe;
  chapterNeeded = true;
}

void JobAnalyses::Warn(const std::wstring& text, const wchar_t* caption) {
  warningText = text;
  warningCaption = caption;
}
