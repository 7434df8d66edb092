// Desktop recording with gdigrab (and sound from the chosen device).
#pragma once
#include <windows.h>
#include <string>

// Records the desktop into targetFolder; the exit code of FFmpeg (0 = success),
// -1 when it could not be started.
int RecordScreen(HWND window);

// Builds the recording command into commandLine for the given start time.
void BuildRecordingCommand(HWND window, const SYSTEMTIME& startTime);

// "2024-03-07@14-05-09" for that local time.
std::wstring CaptureTimestamp(const SYSTEMTIME& time);
