// Builds every control of the main window (called once from WM_INITDIALOG).
#pragma once
#include <windows.h>

void CreateMainControls(HWND dialog);
