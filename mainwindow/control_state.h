// One control of the main window by id: enabled or not, its check mark.
#pragma once
#include <windows.h>

// Enables or disables one control of the main window by id.
void EnableItem(HWND window, int id, bool enable);
// Sets or clears one check mark; other buttons of its group keep theirs.
void CheckItem(HWND window, int id, bool check);
bool ItemChecked(HWND window, int id);
