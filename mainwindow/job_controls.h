// Between the option controls and the command builder: the controls are
// read once per file into a JobOptions value, the builder's changes are put
// back into them, in their order, before the next file is read.
#pragma once
#include <windows.h>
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

// Puts a finished build's changes into the controls and makes it the job in
// work.
void TakeBuildIntoControls(HWND window, const JobBuild& build);

// Builds the command of currentFile from the controls, applies the
// builder's changes and makes the build the job in work.
BuildStatus PrepareFileJob(HWND window);

// Builds the command of currentFile and runs it (or the special job).
int RunFileJob(HWND window);
// The same in two steps: the build (made the job in work), then its run.
JobBuild BuildJobFromControls(HWND window);
int RunBuiltFileJob(HWND window, const JobBuild& build);
