// The window title and the busy/ready switch.
#pragma once
#include <windows.h>
#include <string>

#include "mainwindow/control_state.h"

void UpdateTitle(HWND window, bool working);
void SetControlsReady(HWND window, bool ready);
// The status field of the ready window: "FFmpeg ready.", or where tavix
// looked for a missing FFmpeg.exe and what to do.
void ShowFfmpegStatus(HWND window);
// Before a command that needs FFmpeg.exe runs anything: when it is missing,
// the status field and one box say where it belongs, the file list gets the
// focus back, and true tells the command to stop.
bool StopForMissingFfmpeg(HWND window);
void EnableAllControls(HWND window);

// The title text for the current flags, as UpdateTitle sets it (8-bit).
std::string TitleText(bool working);
// Whether the title shows the working state now, so that a toggle pressed
// during a job keeps "Working..." in front of its flags.
bool TitleShowsWorking();
// Whether the window is in its busy state (SetControlsReady(false) holds):
// nothing that runs a job or ends the busy state may start now.
bool WindowBusy();
