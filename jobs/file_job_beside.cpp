#include "jobs/file_job_beside.h"

#include "core/state.h"
#include "core/text.h"
#include "jobs/conversion_verdict.h"
#include "jobs/job_failure_note.h"

namespace {

// Every "-c:v " / "-vcodec " of the command copies.
bool VideoOnlyCopied(const std::wstring& command) {
  for (const wchar_t* option : {L"-c:v ", L"-vcodec "}) {
    const std::wstring key = option;
    for (size_t at = command.find(key); at != std::wstring::npos; at = command.find(key, at + 1))
      if (command.compare(at + key.size(), 4, L"copy") != 0) return false;
  }
  return true;
}

bool Has(const std::wstring& command, const wchar_t* part) {
  return command.find(part) != std::wstring::npos;
}

}  // namespace

bool RunsBesideOthers(const JobBuild& build) {
  if (build.status != kCommandBuilt || build.options.testRun) return false;
  if (build.subtitleFollowUp && build.options.extractSubtitles && !build.addSubtitles) return false;
  if (FindTextNoCase(build.extraText, L"-sx") != kNotFound) return false;
  const std::wstring& command = build.command;
  if (command.rfind(L"FFmpeg.exe ", 0) != 0 || !VideoOnlyCopied(command)) return false;
  return Has(command, L"-vn ") || Has(command, L"-c:v copy") || Has(command, L"-c copy");
}

bool StartJobBeside(HWND status, const JobBuild& build, RunningJobs& jobs, size_t tag, JobBeside& job) {
  job.build = build;
  SetWindowTextW(status, build.command.c_str());
  ForgetJobOutputs();
  RememberJobOutput(build.outputPath);
  job.outputs = TakeJobOutputs();
  job.report = StartConversionReport();
  const bool started =
      StartConsoleJob(jobs, build.command, L"FFmpeg: ", 0x1F, SW_SHOWNOACTIVATE, L"", tag);
  const DWORD error = GetLastError();
  PutBackReportVariable(job.report);
  if (!started) {
    EndConversionReport(job.report);
    SetLastError(error);
  }
  return started;
}

int EndJobBeside(HWND window, JobBeside& job, int exitCode) {
  SetJobFailureNote(L"");
  const std::vector<std::string> log = EndConversionReport(job.report);
  const bool rejected = exitCode == 0 && JudgeConversion(window, job.build, log) != 0;
  PutBackJobOutputs(std::move(job.outputs));
  DeleteEmptyJobOutputs();
  return rejected ? kOutputRejected : exitCode;
}
