/*
 * Runs FFmpeg commands side by side and parks each exit code and report path in one table until a
 * caller asking with the same command and report name collects it. MakeRunsAhead blocks until a
 * whole list is done, while StartRunAhead and KeepRunAhead serve a caller that does its own
 * waiting. The report text stays on disk and is read at collection, so the files must survive
 * until TakeRunAhead or ForgetRunsAhead deletes them. The table has no lock.
 */
#include "jobs/runs_ahead.h"

#include <deque>
#include <map>

#include "core/files.h"
#include "core/files_at_once.h"
#include "jobs/console_jobs.h"
#include "jobs/probe_reports.h"
#include "jobs/run_folder.h"

namespace {

struct Result {
  int exitCode = -1;
  std::wstring report;
};

// By command and report name; identical runs (the head's and the first
// item's stream probe) each have their own result.
std::multimap<std::wstring, Result> results;

bool ReportEmpty(const std::wstring& report, size_t capacity) {
  return ReadReportLines(report, capacity).empty();
}

}  // namespace

// Title, window state and capacity are left out, so runs differing only in those share a key, and
// the taker's own capacity splits the lines.
std::wstring RunKey(const ReportedRun& run) { return run.command + L'\n' + run.reportName; }

size_t RefreshRunsAtOnce() {
  const DWORD stored = ReadFilesAtOnce();
  if (stored == 0) return LogicalProcessorCount();
  return stored < kMostJobsAtOnce ? stored : kMostJobsAtOnce;
}

void MakeRunsAhead(HWND owner, const std::vector<RunAhead>& runs, size_t atOnce,
                   const std::function<void(size_t item, size_t itemsDone)>& itemDone) {
  // With 0 the inner loop below would start nothing and the outer one would spin for ever on a
  // filled queue.
  if (atOnce < 1) atOnce = 1;
  if (atOnce > kMostJobsAtOnce) atOnce = kMostJobsAtOnce;
  std::map<size_t, size_t> runsLeft;  // per item
  for (const RunAhead& ahead : runs) ++runsLeft[ahead.item];
  size_t completeItems = 0;

  struct Attempt {
    size_t run;
    bool retry;
    std::wstring report;
  };
  std::deque<Attempt> waiting;
  for (size_t i = 0; i < runs.size(); ++i) waiting.push_back({i, false, {}});
  std::vector<Attempt> started;  // by tag
  RunningJobs jobs;

  // A run's last attempt is over: keep its result, count its item.
  auto settle = [&](const Attempt& attempt, int exitCode) {
    const ReportedRun& run = runs[attempt.run].run;
    // Only a first attempt is repeated, and it goes to the front so that it starts next. A second
    // empty report is kept as a result, which lets the item's count reach zero.
    if (!attempt.retry && ReportEmpty(attempt.report, run.capacity)) {
      DeleteFileW(attempt.report.c_str());
      waiting.push_front({attempt.run, true, {}});
      return;
    }
    results.emplace(RunKey(run), Result{exitCode, attempt.report});
    const size_t item = runs[attempt.run].item;
    // An item with two runs counts 2, 1, 0 and is reported once, on the second.
    if (--runsLeft[item] == 0 && itemDone) itemDone(item, ++completeItems);
  };

  while (!waiting.empty() || !jobs.empty()) {
    while (!waiting.empty() && jobs.size() < atOnce) {
      Attempt attempt = waiting.front();
      waiting.pop_front();
      const ReportedRun& run = runs[attempt.run].run;
      const size_t tag = started.size();
      const bool running = StartRunAhead(jobs, run, tag, attempt.report);
      started.push_back(attempt);
      if (!running) settle(attempt, -1);  // as RunConsoleJobToFile gives it
    }
    if (jobs.empty()) continue;
    const EndedJob ended = WaitForNextConsoleJob(jobs, owner);
    // settle may add to waiting but not to started, so this reference stays valid.
    if (ended.ended) settle(started[ended.tag], ended.exitCode);
  }
}

bool TakeRunAhead(const ReportedRun& run, int& exitCode, std::vector<std::string>& lines) {
  const auto found = results.find(RunKey(run));
  if (found == results.end()) return false;
  exitCode = found->second.exitCode;
  lines = ReadReportLines(found->second.report, run.capacity);
  DeleteFileW(found->second.report.c_str());
  results.erase(found);
  return true;
}

bool RunAheadWaiting(const ReportedRun& run) { return results.count(RunKey(run)) != 0; }

bool StartRunAhead(RunningJobs& jobs, const ReportedRun& run, size_t tag, std::wstring& report) {
  report = RunReportFolder() + ProcessUniqueName(run.reportName);
  return StartConsoleJob(jobs, run.command, run.title, run.fillAttribute, run.showState, report, tag);
}

void KeepRunAhead(const ReportedRun& run, const std::wstring& report, int exitCode) {
  if (ReportEmpty(report, run.capacity)) {
    DeleteFileW(report.c_str());
    return;
  }
  results.emplace(RunKey(run), Result{exitCode, report});
}

bool PeekRunAhead(const ReportedRun& run, RunResult& result) {
  const auto found = results.find(RunKey(run));
  if (found == results.end()) return false;
  result.exitCode = found->second.exitCode;
  // Report and entry both stay, so a later TakeRunAhead still finds them.
  result.lines = ReadReportLines(found->second.report, run.capacity);
  return true;
}

void ForgetRunsAhead() {
  for (const auto& [key, result] : results) DeleteFileW(result.report.c_str());
  results.clear();
}
