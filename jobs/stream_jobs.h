// Jobs that build their own command: audio language, extract all, TS remux.
// `status` is the status line that shows the command; `job` takes the
// command (and the remux its output path) as it runs.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "jobs/job_options.h"

// The controls show a copy job while the audio-language and extract-all
// jobs run: the changes they make, after the build's own.
std::vector<OptionChange> StreamJobSetup();

// The one run of the audio-language, extract-all or TS-remux job (by its
// build's status) of the job's file: its command, its console's title and
// the files it writes. The extract-all job probes the file's streams first.
struct StreamJobRun {
  std::wstring command;
  const wchar_t* title = L"FFmpeg: ";
  std::vector<std::wstring> outputs;  // without quotes
};
StreamJobRun StreamJobCommand(const JobBuild& job);

int RunAudioLanguageJob(HWND window, HWND status, JobBuild& job);
int RunExtractAllJob(HWND window, HWND status, JobBuild& job);
int RunTsRemuxJob(HWND window, HWND status, JobBuild& job);
