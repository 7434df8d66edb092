// Between the option controls and the command builder: the controls are
// read once per file into a JobOptions value, the builder's changes are put
// back into them, in their order, before the next file is read.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "capture/screen_recording.h"
#include "jobs/job_options.h"

// The option controls and flags as the job of the next file reads them.
JobOptions ReadJobOptions(HWND window);
// The device and the Cut/Extra line as the desktop recording reads them.
RecordingOptions ReadRecordingOptions(HWND window);
// The longest Cut/Extra line a batch takes (characters): with it the longest
// command stays within what the rewrite rules work on.
constexpr size_t kCutExtraLimit = 4096;
// False, after a warning box, when Cut/Extra is on and its line is longer:
// the batch then runs nothing (a shortened line would run another command).
bool CutExtraLineFits(HWND window);
// Puts the changes of a build into the controls, in the order made.
void ApplyOptionChanges(HWND window, const std::vector<OptionChange>& changes);

// Puts a finished build's changes into the controls, in the order made,
// and what the flags it changed stand for.
void TakeBuildIntoControls(HWND window, const JobBuild& build);

// Builds the job of `file` (a bare name inside sourceFolder) from the
// controls and applies the builder's changes to them.
JobBuild BuildJobFromControls(HWND window, const std::wstring& file);
// Runs the built job (or the special job its build asks for); job.command
// ends as the command run last.
int RunBuiltFileJob(HWND window, JobBuild& job);
// Both in one: builds the job of `file` and runs it.
int RunFileJob(HWND window, const std::wstring& file);
