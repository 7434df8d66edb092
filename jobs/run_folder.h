// Where this process keeps the reports of its FFmpeg runs: a folder of its
// own in the temporary folder, named by its process id and start time
// ("tavix-runs-1234-01D9A2B3C4D5E6F7"), made on first use. A run that was
// killed cannot remove it; the next tavix removes the folders of the
// processes that are gone, with whatever their runs left there.
#pragma once
#include <string>

// With its trailing backslash, in the temporary folder the process has now;
// that folder itself when the own one cannot be made there.
std::wstring RunReportFolder();
// When none of the process's runs is under way (a batch with runs ahead has
// ended): whatever reports are still in its folders go.
void RemoveRunReports();
// At the end of the run: its own folders, with what is still in them.
void RemoveRunReportFolder();
// At the start: the folders of runs that are gone.
void RemoveFoldersOfEndedRuns();
