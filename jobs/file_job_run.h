// The second half of the per-file job: edit, run, follow-ups, clean-up.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "jobs/job_options.h"

// Runs the built `job` for `window`, showing its command in the status line
// `status`; job.command ends as the command run last. `mainRunDone`: the
// main command of a normal run has been run (or written down), whatever its
// result.
int FinishFileJob(HWND window, HWND status, JobBuild& job, bool& mainRunDone);

// The subtitle follow-ups of a copy job: a series of up to three
// extractions (streams 0, 1, 2) per kind, SRT then WebVTT, each ending at
// its first run that fails. A stream goes under the source's name in the
// target folder (clip.srt, clip.2.vtt: SubtitleWanted), or beside the user's
// own file of that name (ExtractionPath).
struct SubtitleSeries {
  const wchar_t* codec;
  const wchar_t* extension;
};
constexpr SubtitleSeries kSubtitleSeries[] = {{L"srt", L"srt"}, {L"webvtt", L"vtt"}};
constexpr int kSubtitleStreamsTaken = 3;
std::wstring SubtitleWanted(const std::wstring& file, const SubtitleSeries& kind, int stream);
std::wstring SubtitleExtractionCommand(const std::wstring& file, const SubtitleSeries& kind, int stream,
                                       const std::wstring& target);

// Clean-up: deletes those outputs of the job in work that are empty files
// (FFmpeg leaves one behind when it fails early). Nothing else in the target
// folder is touched. RememberJobOutput is called before each run that writes
// the given path (with or without its enclosing quotes).
void ForgetJobOutputs();
void RememberJobOutput(const std::wstring& path);
void DeleteEmptyJobOutputs();
// The outputs remembered so far, taken along by a job that runs beside
// others, and put back for its clean-up.
struct JobOutput {
  std::wstring path;
  bool emptyBefore;  // an empty file that was there before the run is not ours
};
std::vector<JobOutput> TakeJobOutputs();
void PutBackJobOutputs(std::vector<JobOutput> outputs);
