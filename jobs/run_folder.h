// Where this process keeps the reports of its FFmpeg runs: a folder of its
// own in the temporary folder, named by its process id and start time
// ("tavix-runs-1234-01D9A2B3C4D5E6F7"), made on first use. A run that was
// killed cannot remove it; the next tavix removes the folders of the
// processes that are gone, with whatever their runs left there.
#pragma once
#include <string>

// With its trailing backslash; the temporary folder itself when the own
// folder cannot be made.
std::wstring RunReportFolder();
// At the end of the run: its own folder, with what is still in it.
void RemoveRunReportFolder();
// At the start: the folders of runs that are gone.
void RemoveFoldersOfEndedRuns();
