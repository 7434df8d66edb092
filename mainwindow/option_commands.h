// The option controls, the flag toggles and the shortcut presets of the
// main window (Alt-key buttons, system menu, F1 with modifiers).
#pragma once
#include <windows.h>

// WM_COMMAND for an option control, toggle or preset; false when the id is
// not one of them.
bool HandleOptionCommand(HWND window, int id, int notification);
// F1 with Shift and/or Ctrl: sets the controls for a common task.
void ApplyHelpPreset(HWND window, bool ctrl, bool shift);
// The Monitor button without modifiers: capture mode on or off.
void SwitchCaptureMode(HWND window);

// The Cut/Extra text that the normalize toggle and capture mode put back.
constexpr const wchar_t* kDefaultCutText = L"-ss 00:00:00.00  -t 00:03:00";
