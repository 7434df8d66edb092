// OK and Test: runs the job for every selected file, then the end actions.
#pragma once
#include <windows.h>
#include <string>

void RunBatch(HWND window, bool startedByTest);
// Cancel (the button, Esc) while files run side by side: every FFmpeg of
// the batch is ended, their partial outputs removed, no further file starts.
// false when no such batch runs.
bool CancelFilesSideBySide();

// "Save batch as script...": writes the commands OK would run now, for every
// selected entry (or the recording in capture mode), into _tavixBatch.cmd in
// the target folder and runs none of them. The file's path, or an empty text
// when a job failed to build or the file could not be written (both reported).
std::wstring WriteBatchScript(HWND window);
// The same, then Explorer shows the file.
void SaveBatchAsScript(HWND window);
