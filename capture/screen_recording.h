// Desktop recording with gdigrab (and sound from the chosen device).
#pragma once
#include <windows.h>
#include <string>

// What the recording takes from the window.
struct RecordingOptions {
  std::wstring device;    // the chosen sound device; "<...>" or empty: none (-an)
  std::wstring extraBox;  // the Cut/Extra text: the frame-rate part
  bool extraOn = false;   // the Cut/Extra switch
};

// Records the desktop into targetFolder, minimising `window` and showing the
// command in the status line `status`; the exit code of FFmpeg (0 = success),
// -1 when it could not be started.
int RecordScreen(HWND window, HWND status, const RecordingOptions& options);

// The recording command for the given start time.
std::wstring BuildRecordingCommand(const RecordingOptions& options, const SYSTEMTIME& startTime);

// "2024-03-07@14-05-09" for that local time.
std::wstring CaptureTimestamp(const SYSTEMTIME& time);
