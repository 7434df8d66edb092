// Turns the option controls (as read into a JobOptions value), the option
// flags and one file into the FFmpeg command of the per-file job.
#pragma once
#include <windows.h>
#include <string>

#include "jobs/command_text.h"
#include "jobs/job_options.h"

// The build half of RunFileJob: takes the controls as `options` holds them
// for `file` (a bare name inside sourceFolder) and gives the command, the
// output path, the marks and the changes to make to the controls, for this
// and the following files. Runs nothing but the probes that the volume and
// chapter macros need; `owner` owns their consoles and the warning boxes.
JobBuild BuildFileCommand(HWND owner, const std::wstring& file, const JobOptions& options);
