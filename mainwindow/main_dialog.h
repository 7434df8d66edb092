// The main window's message procedure and the switches other parts use.
#pragma once
#include <windows.h>

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void UpdateTitle(HWND window, bool working);
void SetControlsReady(HWND window, bool ready);
void EnableAllControls(HWND window);
