// The main window's controls, made in the test process: a dialog from the
// program's own template whose WM_INITDIALOG only runs CreateMainControls.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// What CreateWindowExW was asked for, seen by a CBT hook before the control
// could change its own styles (combo boxes drop WS_EX_CLIENTEDGE, for one).
struct CreatedControl {
  HWND window;
  int id;
  std::wstring className;
  std::wstring text;
  DWORD style;
  DWORD exStyle;
  HINSTANCE instance;
  int x, y, width, height;  // as asked for (combo boxes: with their list)
};

// The dialog, made once per process (hiding a window costs Wine two seconds
// without a window manager): the UI language and the layout unit are chosen
// from the locale as the program's start does. The file list is emptied on
// every call.
HWND LayoutDialog();
// The dialog's direct children in the order they were created.
const std::vector<CreatedControl>& CreatedControls();
// Command ids the dialog received (WM_COMMAND, low word), oldest first.
std::vector<int>& ReceivedCommands();
// Hands Alt+key to the dialog manager as the message loop would, from the
// focused control.
void DeliverAltKey(HWND dialog, wchar_t key);
// Handles what is queued for the test thread's windows.
void PumpMessages();
// True when the process was started under a German locale (LANG=de...).
bool StartedGerman();
