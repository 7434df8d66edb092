// What a file's job needs done before its command can be built: the FFmpeg
// analyses of the Cut/Extra macros (the volume detection, -R128's
// measurements) and the chapter file of "-chapters". The build itself only
// rewrites text: it names the first of them it lacks and stops
// (kAnalysisNeeded); the job runs that step (RunJobAnalysis) and builds
// again with its result. A batch can so make the analyses of the next files
// ahead, as a page refresh makes its probes (runs_ahead.h).
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "jobs/runs_ahead.h"

struct JobAnalyses {
  std::map<std::wstring, RunResult> results;  // by RunKey
  std::wstring chapterFile;                   // written for this job; empty: not yet

  // What the last build lacked.
  ReportedRun needed;          // the run, for the chapter file its duration probe
  bool chapterNeeded = false;  // then write the chapter file from it
  std::wstring chapterSource;  // the file the chapters are of
  // The warning box a build that stopped (kBuildStopped) leaves to show.
  std::wstring warningText;
  const wchar_t* warningCaption = nullptr;

  // The result of the run, or null when the job has not made it yet.
  const RunResult* Find(const ReportedRun& run) const;
  void Need(const ReportedRun& run);
  void NeedChapterFile(const std::wstring& file, const ReportedRun& durationProbe);
  void Warn(const std::wstring& text, const wchar_t* caption);
};

// The step the last build asked for: runs `needed` (taking a result made
// ahead when one waits) or writes the chapter file. `owner` owns its console.
void RunJobAnalysis(HWND owner, JobAnalyses& analyses);
// Shows the warning of a stopped build, if it left one.
void ShowBuildWarning(HWND owner, const JobAnalyses& analyses);
