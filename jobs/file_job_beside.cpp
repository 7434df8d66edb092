/*
 * Carries one file's job through a chain of console runs without waiting for them: StartJobBeside
 * starts the first, and NextStepBeside, called when a run has ended, judges it and starts the
 * next. What a job must remember between those calls lives in its JobBeside. The output list of
 * file_job_run is shared, so it is filled or put back and then emptied again within one call;
 * otherwise the outputs of jobs running side by side would mix.
 */
#include "jobs/file_job_beside.h"

#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/batch_outputs.h"
#include "jobs/command_text.h"
#include "jobs/conversion_verdict.h"
#include "jobs/cut_extra_words.h"
#include "jobs/job_failure_note.h"
#include "jobs/stream_jobs.h"

namespace {

// Every "-c:v " / "-vcodec " of the command copies.
bool VideoOnlyCopied(const std::wstring& command) {
  // The keys end in a blank, so the codec name starts right behind them: "-c:v copy" passes, "-c:v
  // libx265" does not. A command with neither option passes as well, which is why RunsBesideOthers
  // also asks for "-vn" or a copy option.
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

// Reads the choice stored with the build, so the answer is the same at each step of the job.
bool HasFollowUps(const JobBuild& build) {
  return build.subtitleFollowUp && build.options.extractSubtitles && !build.addSubtitles;
}

bool IsStreamJob(BuildStatus status) {
  return status == kAudioLanguageJob || status == kExtractAllJob || status == kTsRemuxJob;
}

bool Start(HWND status, RunningJobs& jobs, const std::wstring& command, const wchar_t* title, size_t tag) {
  SetWindowTextW(status, command.c_str());
  return StartConsoleJob(jobs, command, title, 0x1F, SW_SHOWNOACTIVATE, L"", tag);
}

// The next extraction of the follow-ups, from job.series and job.stream on;
// a run that cannot be started ends its series as a failed run does. false
// when none is left.
bool StartFollowUp(HWND status, JobBeside& job, RunningJobs& jobs, size_t tag) {
  // With stream at 3, `continue` moves on to the next series at stream 0. After the last series
  // job.series stays at the end of the list, so a further call returns false at once.
  for (; job.series < std::size(kSubtitleSeries); ++job.series, job.stream = 0) {
    if (job.stream >= kSubtitleStreamsTaken) continue;
    const SubtitleSeries& kind = kSubtitleSeries[job.series];
    job.wanted = SubtitleWanted(job.build.file, kind, job.stream);
    job.target = ExtractionPath(job.wanted);
    // The target is remembered before the run starts, because that is when it is noted whether an
    // empty file was already there.
    PutBackJobOutputs(std::move(job.outputs));
    RememberJobOutput(job.target);
    job.outputs = TakeJobOutputs();
    if (Start(status, jobs, SubtitleExtractionCommand(job.build.file, kind, job.stream, job.target), L"FFmpeg: ", tag))
      return true;
  }
  return false;
}

}  // namespace

bool RunsBesideOthers(const JobBuild& build) {
  if (build.options.testRun) return false;
  if (IsStreamJob(build.status)) return true;
  if (build.status != kCommandBuilt) return false;
  const std::wstring& command = build.command;
  if (FindOutsideQuotes(command, L"-map_metadata 1", true) != kNotFound) return false;
  // With "-sx" the main command is not run, so without follow-ups there would be nothing to start.
  if (AsksSubtitlesOnly(build.extraText)) return HasFollowUps(build);
  if (command.rfind(L"FFmpeg.exe ", 0) != 0 || !VideoOnlyCopied(command)) return false;
  return Has(command, L"-vn ") || Has(command, L"-c:v copy") || Has(command, L"-c copy");
}

bool OutputsMayMeet(const std::wstring& file, const std::wstring& other) {
  std::wstring a = ChangeExtension(file, L""), b = ChangeExtension(other, L"");
  // The shorter name goes first so that it can be compared as a prefix: "clip" and "clip.2" may
  // meet, "clip" and "clips" may not.
  if (a.size() > b.size()) std::swap(a, b);
  if (CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(a.size()), TRUE) !=
      CSTR_EQUAL)
    return false;
  // One name, or the shorter one's name with a stream number or a free
  // name's " (2)" after it.
  return a.size() == b.size() || b[a.size()] == L'.' || b[a.size()] == L' ';
}

bool StartJobBeside(HWND status, const JobBuild& build, RunningJobs& jobs, size_t tag, JobBeside& job) {
  job.build = build;
  if (IsStreamJob(build.status)) {
    const StreamJobRun run = StreamJobCommand(build);
    job.writes = run.outputs;
    return Start(status, jobs, run.command, run.title, tag);
  }
  ForgetJobOutputs();
  if (AsksSubtitlesOnly(build.extraText)) {
    job.outputs = TakeJobOutputs();
    // A new JobBeside has its series at the end of the list, meaning no follow-ups; 0 opens them.
    // job.result stays 0, as no main run sets it.
    job.series = 0;
    return StartFollowUp(status, job, jobs, tag);
  }
  RememberJobOutput(build.outputPath);
  job.outputs = TakeJobOutputs();
  job.report = StartConversionReport();
  job.converting = true;
  const bool started = Start(status, jobs, build.command, L"FFmpeg: ", tag);
  // Read at once, since the calls below may change it, and set again for the caller on failure.
  const DWORD error = GetLastError();
  PutBackReportVariable(job.report);
  if (!started) {
    EndConversionReport(job.report);
    SetLastError(error);
  }
  return started;
}

bool NextStepBeside(HWND window, HWND status, JobBeside& job, int exitCode, RunningJobs& jobs, size_t tag,
                    int& result) {
  if (IsStreamJob(job.build.status)) {
    result = exitCode;
    return false;
  }
  if (job.converting) {
    job.converting = false;
    // Clears any earlier note, so that one found afterwards belongs to this conversion.
    SetJobFailureNote(L"");
    const std::vector<std::string> log = EndConversionReport(job.report);
    const bool rejected = exitCode == 0 && JudgeConversion(window, job.build, log) != 0;
    job.result = rejected ? kOutputRejected : exitCode;
    // The follow-ups run whatever the conversion gave, as on its own.
    if (HasFollowUps(job.build)) job.series = 0;
  } else if (job.series < std::size(kSubtitleSeries)) {
    // A failed extraction ends only its own series: SRT failing at stream 1 goes on with WebVTT at
    // stream 0. Its exit code does not reach job.result.
    if (exitCode != 0) {
      ++job.series;
      job.stream = 0;
    } else {
      NoteExtractionWritten(job.wanted, job.target);
      ++job.stream;
    }
  }
  if (StartFollowUp(status, job, jobs, tag)) return true;
  if (HasFollowUps(job.build)) {
    const std::wstring kept = KeptFilesNote();
    if (!kept.empty()) SetWindowTextW(status, kept.c_str());
  }
  // DeleteEmptyJobOutputs works on the shared list, so this job's outputs must be back in it
  // first.
  PutBackJobOutputs(std::move(job.outputs));
  DeleteEmptyJobOutputs();
  result = job.result;
  return false;
}
