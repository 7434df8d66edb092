// Builds every control of the main window (called once from WM_INITDIALOG).
#pragma once
#include <windows.h>

void CreateMainControls(HWND dialog);

// Line `index` of the Cut / Extra presets in the UI language, with its
// description; nullptr past the last line.
const wchar_t* ExtraPresetLine(int index);
