// Builds every control of the main window (called once from WM_INITDIALOG).
#pragma once
#include <windows.h>

void CreateMainControls(HWND dialog);

// Line `index` of the Cut / Extra presets in the UI language, with its
// description; nullptr past the last line.
const wchar_t* ExtraPresetLine(int index);

// Lines of the Cut/Extra presets that commands pick by number.
constexpr int kLineFormat = 1;
constexpr int kLineVolume = 6;
constexpr int kLineChapters = 22;
constexpr int kLineAudioLanguage = 27;
constexpr int kLineExtractAll = 28;
