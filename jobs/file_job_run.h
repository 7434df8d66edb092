// The second half of the per-file job: edit, run, follow-ups, clean-up.
#pragma once
#include <windows.h>
#include <string>

// Runs the job in work (TakeJobInWork) for `window`, showing its command in
// the status line `status`. `mainRunDone`: the main command of a normal run
// has been run (or written down), whatever its result.
int FinishFileJob(HWND window, HWND status, bool& mainRunDone);

// Clean-up: deletes those outputs of the job in work that are empty files
// (FFmpeg leaves one behind when it fails early). Nothing else in the target
// folder is touched. RememberJobOutput is called before each run that writes
// the given path (with or without its enclosing quotes).
void ForgetJobOutputs();
void RememberJobOutput(const std::wstring& path);
void DeleteEmptyJobOutputs();
