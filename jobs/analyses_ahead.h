// A batch's analyses made ahead: while files run side by side, the analyses
// the builds of the next files will need (the volume detection, -R128's
// measurements, the chapters' duration probe) run in the free places, the
// next files' options foreseen from the options the builds before them
// leave. Each build then takes its result where it would have run FFmpeg
// (TakeRunAhead, by the exact command), so a foresight that turns out wrong
// costs its run and changes nothing written.
#pragma once
#include <string>
#include <vector>

#include "jobs/console_jobs.h"
#include "jobs/job_analyses.h"
#include "jobs/job_options.h"
#include "jobs/runs_ahead.h"

struct AnalysesAhead {
  std::vector<std::wstring> files;  // the batch's files, in list order
  struct Run {
    ReportedRun run;
    std::wstring report;
    bool running = true;
  };
  std::vector<Run> runs;                // by tag (less the base)
  std::vector<JobAnalyses> foreseen;    // per file: the results seen so far
};

// Tags of the runs ahead among the batch's jobs.
constexpr size_t kAheadTagBase = size_t(1) << 40;
inline bool IsAheadTag(size_t tag) { return tag >= kAheadTagBase; }

// Starts the runs that the builds of files[from] on need next, while fewer
// than atOnce jobs run; `options`: the controls as files[from] reads them.
void FillAheadPlaces(AnalysesAhead& ahead, size_t from, const JobOptions& options, RunningJobs& jobs,
                     size_t atOnce);
// Starts this one run now (false when it could not be started).
bool StartAhead(AnalysesAhead& ahead, const ReportedRun& run, RunningJobs& jobs);
bool RunningAhead(const AnalysesAhead& ahead, const ReportedRun& run);
// A run ahead ended: its result waits for its build.
void EndAhead(AnalysesAhead& ahead, size_t tag, int exitCode);
// Ends the runs still going (Cancel, or a failed file) and removes their
// reports; the results nobody took go too.
void StopAhead(AnalysesAhead& ahead, RunningJobs& jobs);
