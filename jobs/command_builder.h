// Turns the option controls (as read into a JobOptions value), the option
// flags and one file into the FFmpeg command of the per-file job.
#pragma once
#include <windows.h>
#include <string>

#include "jobs/command_text.h"
#include "jobs/job_analyses.h"
#include "jobs/job_options.h"

// The build half of RunFileJob: takes the controls as `options` holds them
// for `file` (a bare name inside sourceFolder) and gives the command, the
// output path, the marks and the changes to make to the controls, for this
// and the following files. Rewrites text only: what it needs run or written
// first it names in `analyses` (status kAnalysisNeeded), and a warning that
// stops the job waits there too.
JobBuild BuildWithAnalyses(const std::wstring& file, const JobOptions& options, JobAnalyses& analyses);
// The same with its steps: each analysis it names is run (RunJobAnalysis)
// and the build made again, one after the other; a warning is shown. `owner`
// owns their consoles and the boxes.
JobBuild BuildFileCommand(HWND owner, const std::wstring& file, const JobOptions& options);
