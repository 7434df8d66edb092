// Jobs that build their own command: audio language, extract all, TS remux.
// `status` is the status line that shows the command; `job` takes the
// command (and the remux its output path) as it runs.
#pragma once
#include <windows.h>
#include <vector>

#include "jobs/job_options.h"

// The controls show a copy job while the audio-language and extract-all
// jobs run: the changes they make, after the build's own.
std::vector<OptionChange> StreamJobSetup();

int RunAudioLanguageJob(HWND window, HWND status, JobBuild& job);
int RunExtractAllJob(HWND window, HWND status, JobBuild& job);
int RunTsRemuxJob(HWND window, HWND status, JobBuild& job);
