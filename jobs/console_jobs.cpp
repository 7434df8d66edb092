/*
 * Runs several console children from one thread, with the caller's RunningJobs vector holding
 * those still to be waited for. StartConsoleJob adds a child once it has started,
 * WaitForNextConsoleJob takes out one that has ended and passes on its tag and exit code, and
 * CancelConsoleJobs ends the rest. The vector must stay within kMostJobsAtOnce, since one wait
 * covers all of it.
 */
#include "jobs/console_jobs.h"

#include "jobs/console_runner.h"

bool StartConsoleJob(RunningJobs& jobs, const std::wstring& commandLine, const wchar_t* title,
                     WORD fillAttribute, WORD showState, const std::wstring& errorFile, size_t tag) {
  RunningJob job;
  job.tag = tag;
  if (!errorFile.empty()) {
    job.report = OwnedFileHandle(CreateChildReport(errorFile));
    if (!job.report) return false;
  }
  job.process.reset(StartConsoleChild(commandLine, title, fillAttribute, showState, job.report.get()));
  if (!job.process) {
    // Closing the report could overwrite the error the caller reads.
    const DWORD error = GetLastError();
    job.report.reset();
    SetLastError(error);
    return false;
  }
  jobs.push_back(std::move(job));
  return true;
}

EndedJob WaitForNextConsoleJob(RunningJobs& jobs, HWND owner, DWORD timeoutMs) {
  EndedJob ended;
  if (jobs.empty()) return ended;
  std::vector<HANDLE> processes;
  for (const RunningJob& job : jobs) processes.push_back(job.process.get());
  const DWORD index = DispatchUntilOneEnds(processes.data(), static_cast<DWORD>(processes.size()),
                                           owner, timeoutMs);
  // A timeout gives WAIT_TIMEOUT (258), above the index of any of at most 63 jobs.
  if (index >= jobs.size()) return ended;
  DWORD exitCode = 0;
  GetExitCodeProcess(jobs[index].process.get(), &exitCode);
  ended.ended = true;
  ended.tag = jobs[index].tag;
  ended.exitCode = static_cast<int>(exitCode);
  jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(index));
  return ended;
}

void CancelConsoleJobs(RunningJobs& jobs) {
  for (const RunningJob& job : jobs) TerminateProcess(job.process.get(), 1);
  // TerminateProcess returns before the child is gone; waiting in a second loop lets them all end
  // together.
  for (const RunningJob& job : jobs) WaitForSingleObject(job.process.get(), INFINITE);
  jobs.clear();
}

size_t LogicalProcessorCount() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  size_t count = system.dwNumberOfProcessors;
  if (count < 1) count = 1;
  return count < kMostJobsAtOnce ? count : kMostJobsAtOnce;
}
