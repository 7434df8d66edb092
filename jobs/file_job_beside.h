// A per-file job that runs beside the jobs of other files (FilesAtOnce):
// started without waiting, judged when its FFmpeg has ended, exactly as
// FinishFileJob judges a job run on its own.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "jobs/console_jobs.h"
#include "jobs/conversion_report.h"
#include "jobs/file_job_run.h"
#include "jobs/job_options.h"

struct JobBeside {
  JobBuild build;  // what its verdict judges
  ConversionReport report;
  std::vector<JobOutput> outputs;
};

// Whether the built job may run beside others: a normal run of one FFmpeg
// command that needs one core (an audio-only target, or every video stream
// copied), with nothing after it (no subtitle follow-ups, not "-sx").
// x264/x265 and other video encodes, test runs and the special jobs run on
// their own.
bool RunsBesideOthers(const JobBuild& build);
// Shows its command in `status` and starts it into `jobs` under `tag`, in
// its own console as FinishFileJob runs it. false when FFmpeg could not be
// started (GetLastError tells why; its job result is -1).
bool StartJobBeside(HWND status, const JobBuild& build, RunningJobs& jobs, size_t tag, JobBeside& job);
// The job result once its FFmpeg ended with exitCode: that code, or
// kOutputRejected when the output check rejects the output (its reason waits
// in TakeJobFailureNote; a file read back runs in a console owned by
// `window`). Empty outputs of the job are removed.
int EndJobBeside(HWND window, JobBeside& job, int exitCode);
