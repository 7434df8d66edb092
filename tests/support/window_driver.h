// Drives the real tavix window from a test: starts tavix.exe, finds its
// dialog and message boxes, reads and presses controls by id.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

#include "core/scoped_handle.h"

struct RunningTavix {
  ScopedProcess process;
  HWND window = nullptr;  // the main dialog, once shown
  ~RunningTavix();        // ends the process if a test left it running
};

// Starts tavix.exe with the given arguments text (may be empty) and extra
// environment lines (see EnvironmentWith). Waits for the main window unless
// waitForWindow is false. False when the program did not start.
bool StartTavix(RunningTavix& tavix, const std::wstring& arguments,
                const std::wstring& extraEnvironment = L"", bool waitForWindow = true,
                const std::wstring& program = L"");

// Polls done() until it holds (true) or the time is up (false).
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000);
// Makes the window the foreground window, where real key presses go, and
// waits until it is (a console window that just opened may still take it).
bool BringToFront(HWND window, DWORD timeoutMs = 20000);

// Top-level dialogs (#32770) of a process.
HWND WaitForMainWindow(DWORD processId, DWORD timeoutMs = 20000);
HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs = 20000);
HWND FindMessageBox(DWORD processId);
// Every message box the process shows (a box opened from within another
// is shown with it).
std::vector<HWND> MessageBoxesOf(DWORD processId);

// Exit code, or STILL_ACTIVE when it did not end in time.
DWORD WaitForExit(RunningTavix& tavix, DWORD timeoutMs = 20000);
// Sends IDCANCEL to the main window and waits for the process to end.
DWORD CloseTavix(RunningTavix& tavix, DWORD timeoutMs = 20000);

std::wstring TextOf(HWND window);
std::wstring ItemText(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
bool IsItemEnabled(HWND dialog, int id);
bool IsItemVisible(HWND dialog, int id);
void ClickItem(HWND dialog, int id);      // BM_CLICK, as a mouse click would
void SendCommand(HWND dialog, int id);    // WM_COMMAND with the id, waits for it
std::vector<std::wstring> ListBoxItems(HWND dialog, int id);
std::vector<std::wstring> ComboBoxItems(HWND dialog, int id);
int ComboSelection(HWND dialog, int id);
std::vector<int> ListSelection(HWND dialog, int id);

std::wstring MessageBoxText(HWND box);
void AnswerMessageBox(HWND box, int buttonId);

// What the screen shows of the window (frame included), as a 24-bit BMP
// file, for a person to look at; false when it could not be written.
bool SaveWindowPicture(HWND window, const std::wstring& path);

// A popup menu (the system menu) the process shows.
bool MenuShown(DWORD processId);

// Alt plus a key, typed as the user would (the window is made foreground).
void PressAltKey(HWND window, WORD virtualKey);
// Lets the tavix process handle what was sent so far.
void Settle(HWND window);
