#include "jobs/analyses_ahead.h"

#include "jobs/command_builder.h"

namespace {

bool Known(const AnalysesAhead& ahead, const ReportedRun& run) {
  const std::wstring key = RunKey(run);
  for (const AnalysesAhead::Run& known : ahead.runs)
    if (RunKey(known.run) == key) return true;
  return false;
}

// The build of files[file] with what is known of its analyses: fills in the
// results that wait, starts the one it lacks when there is room, and gives
// the options it leaves for the next file (as far as it got).
JobOptions Foresee(AnalysesAhead& ahead, size_t file, const JobOptions& options, RunningJobs& jobs,
                   size_t atOnce) {
  JobAnalyses& analyses = ahead.foreseen[file];
  for (;;) {
    const JobBuild build = BuildWithAnalyses(ahead.files[file], options, analyses);
    if (build.status != kAnalysisNeeded) return build.options;
    RunResult result;
    if (PeekRunAhead(analyses.needed, result)) {
      analyses.results[RunKey(analyses.needed)] = result;
    } else {
      if (!Known(ahead, analyses.needed) && jobs.size() < atOnce) StartAhead(ahead, analyses.needed, jobs);
      if (!analyses.chapterNeeded) return build.options;
    }
    // The chapter file is written in list order; what follows it in the
    // build does not depend on its name.
    if (analyses.chapterNeeded) analyses.chapterFile = L"?";
  }
}

}  // namespace

void FillAheadPlaces(AnalysesAhead& ahead, size_t from, const JobOptions& options, RunningJobs& jobs,
                     size_t atOnce) {
  ahead.foreseen.resize(ahead.files.size());
  JobOptions next = options;
  for (size_t k = from; k < ahead.files.size() && jobs.size() < atOnce; ++k)
    next = Foresee(ahead, k, next, jobs, atOnce);
}

bool StartAhead(AnalysesAhead& ahead, const ReportedRun& run, RunningJobs& jobs) {
  AnalysesAhead::Run started{run, {}, true};
  const size_t tag = kAheadTagBase + ahead.runs.size();
  if (!StartRunAhead(jobs, run, tag, started.report)) {
    DeleteFileW(started.report.c_str());
    started.running = false;
  }
  ahead.runs.push_back(started);
  return ahead.runs.back().running;
}

bool RunningAhead(const AnalysesAhead& ahead, const ReportedRun& run) {
  const std::wstring key = RunKey(run);
  for (const AnalysesAhead::Run& known : ahead.runs)
    if (known.running && RunKey(known.run) == key) return true;
  return false;
}

void EndAhead(AnalysesAhead& ahead, size_t tag, int exitCode) {
  AnalysesAhead::Run& ended = ahead.runs[tag - kAheadTagBase];
  ended.running = false;
  KeepRunAhead(ended.run, ended.report, exitCode);
}

void StopAhead(AnalysesAhead& ahead, RunningJobs& jobs) {
  RunningJobs stopped;
  for (size_t k = jobs.size(); k-- > 0;) {
    if (!IsAheadTag(jobs[k].tag)) continue;
    stopped.push_back(std::move(jobs[k]));
    jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(k));
  }
  CancelConsoleJobs(stopped);
  for (AnalysesAhead::Run& run : ahead.runs) {
    if (run.running) DeleteFileW(run.report.c_str());
    run.running = false;
  }
  ForgetRunsAhead();
}
