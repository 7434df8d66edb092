// What capture mode does to the window's controls, in one place for the
// Monitor switch and for every busy or ready state while it is on.
#pragma once
#include <windows.h>

// The kinds of a recording marked (MP4 with M4A), the other x264 and audio
// kinds cleared, HQ and 16:9 off.
void SetUpRecording(HWND window);
// Disables (capture mode on) or enables again what a recording does not
// read (the kind buttons it does not mark, preset, 16:9, Cut/Extra text,
// audio copy, HTML, Test, logo crop, mode note) and the file side of the
// window, which the device list replaces. The Cut/Extra switch is not
// among them: it picks the recording's frame rate.
void LockCaptureControls(HWND window, bool locked);
// The file side: the files note, the source folder and the two selection
// buttons.
void ShowFileSide(HWND window, bool show);
