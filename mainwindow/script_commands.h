// The system-menu command that downloads with the YouTube script.
#pragma once
#include <windows.h>

// Busy while YD.cmd runs, then the list is rescanned and the window ready.
void RunYouTubeCommand(HWND window);
