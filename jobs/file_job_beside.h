// A per-file job that runs beside the jobs of other files (FilesAtOnce):
// its runs are started without waiting, one after the other, and it is
// judged when its last FFmpeg has ended, exactly as FinishFileJob (or the
// stream job) judges a job run on its own.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "jobs/console_jobs.h"
#include "jobs/conversion_report.h"
#include "jobs/file_job_run.h"
#include "jobs/job_options.h"

struct JobBeside {
  JobBuild build;  // what its verdict judges; its file, in the source folder
  ConversionReport report;
  std::vector<JobOutput> outputs;    // cleaned up as a job run on its own is
  std::vector<std::wstring> writes;  // of the stream jobs, which Cancel removes too
  bool converting = false;           // the main conversion is the run going
  int result = 0;                    // the main run's job result
  // The subtitle follow-up going: its series (none left at the end of the
  // list), stream and files.
  size_t series = std::size(kSubtitleSeries);
  int stream = 0;
  std::wstring wanted, target;
};

// Whether the built job may run beside others: one FFmpeg command that
// needs one core (an audio-only target, or every video stream copied), with
// its subtitle follow-ups if it has them ("-sx": those alone), or the
// audio-language, extract-all or TS-remux job. x264/x265 and other video
// encodes, test runs and "-chapters" (one chapter file for all) run on
// their own.
bool RunsBesideOthers(const JobBuild& build);
// Whether the jobs of two source files may write a file of the same name
// (clip.mkv and clip.mp4 both write clip.srt, clip.mp4's second stream
// clip.2.srt meets clip.2.mp4's): such jobs never run at once, so the file
// is written in list order.
bool OutputsMayMeet(const std::wstring& file, const std::wstring& other);
// Starts its first run into `jobs` under `tag` and shows its command in
// `status`. false when nothing could be started (GetLastError tells why; its job result is -1).
bool StartJobBeside(HWND status, const JobBuild& build, RunningJobs& jobs, size_t tag, JobBeside& job);
// After one of its runs ended with exitCode: starts its next run under the
// same tag (true), or ends the job (false) with `result`, its job result:
// that of its main run, or kOutputRejected when the output check rejects
// the output (its reason waits in TakeJobFailureNote; a file read back runs
// in a console owned by `window`). Empty outputs of the job are removed.
bool NextStepBeside(HWND window, HWND status, JobBeside& job, int exitCode, RunningJobs& jobs, size_t tag,
                    int& result);
