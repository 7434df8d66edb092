// The main window's message procedure (its busy/ready switches are in
// busy_state.h).
#pragma once
#include <windows.h>

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
