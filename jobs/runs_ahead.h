// FFmpeg runs whose results a page refresh needs, made ahead of the page,
// several at once: the probes and extractions of a folder's items run side
// by side, and the item writers then take each result where they would
// have run FFmpeg, in item order, so the page and every message are those of
// runs one after the other.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "jobs/console_jobs.h"

// One FFmpeg run with its standard error in a report of its own.
struct ReportedRun {
  std::wstring command;
  const wchar_t* title = L"";
  WORD fillAttribute = 0x2F;
  WORD showState = SW_HIDE;
  const wchar_t* reportName = L"";  // the report's name, made unique per run
  size_t capacity = 4096;           // line buffer of its reading (ReadReportLines)
};

// What a run gave: its exit code (-1: it could not be started) and its
// report's lines.
struct RunResult {
  int exitCode = 0;
  std::vector<std::string> lines;
};

// The run's name among the results: its command and report name.
std::wstring RunKey(const ReportedRun& run);

// A run made ahead for the item of that index (of the caller's counting).
struct RunAhead {
  ReportedRun run;
  size_t item = 0;
};

// How many runs a refresh makes at once: FilesAtOnce when set, else one per
// logical processor (never more than one wait can watch).
size_t RefreshRunsAtOnce();

// Runs them, at most atOnce at a time, started in list order; a run that left
// an empty report (FFmpeg never ran) is run once more, as a probe is. Each
// result waits for TakeRunAhead. itemDone is told of each item whose runs
// are all done, with how many are done now. owner: as for RunConsoleJob.
void MakeRunsAhead(HWND owner, const std::vector<RunAhead>& runs, size_t atOnce,
                   const std::function<void(size_t item, size_t itemsDone)>& itemDone);

// The result of a run made ahead with this command and report name: its exit
// code and its report's lines. Each result is taken once; false when there
// is none (the caller runs FFmpeg itself).
bool TakeRunAhead(const ReportedRun& run, int& exitCode, std::vector<std::string>& lines);

// Whether such a result waits: the writer then takes it although the run
// has since made the file it would have checked for.
bool RunAheadWaiting(const ReportedRun& run);

// Drops the results nobody took and removes their reports.
void ForgetRunsAhead();

// The same one run at a time, beside other jobs (a batch's analyses): the
// run is started into `jobs` under `tag`, its report's name kept in
// `report`; once it ended, KeepRunAhead keeps its result for TakeRunAhead,
// unless it left an empty report (FFmpeg never ran: the taker then runs it
// itself, with its retry). false when it could not be started.
bool StartRunAhead(RunningJobs& jobs, const ReportedRun& run, size_t tag, std::wstring& report);
void KeepRunAhead(const ReportedRun& run, const std::wstring& report, int exitCode);
// A waiting result, read without taking it.
bool PeekRunAhead(const ReportedRun& run, RunResult& result);
