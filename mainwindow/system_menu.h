// The main window's own system-menu items: added at start, checked by the
// flags when the menu opens, and passed on as WM_COMMAND.
#pragma once
#include <windows.h>

void AddSystemMenuItems(HWND window);
void CheckSystemMenuItems(HMENU menu);
// True when the system command is one of ours (it has then been posted as
// WM_COMMAND with the same id).
bool ForwardSystemCommand(HWND window, WPARAM command);
