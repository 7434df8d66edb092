// The window's own keys: the Alt keys of the commands without a visible
// button, and every underlined letter of the system menu.
#pragma once
#include <windows.h>

// Hooks the thread's dialog messages (the modal loop's and a job's wait
// loop's) for the window's keys until RemoveMainKeys.
void InstallMainKeys(HWND window);
void RemoveMainKeys();

// The command id that Alt with this character gives (a button that is not
// shown: hidden, or placed outside the client area); 0 when the character
// is none of theirs (the dialog manager then handles it).
int HiddenKeyCommand(HWND window, wchar_t key);

// WM_MENUCHAR: a character underlined in a menu entry after its first
// mnemonic ("&Audio &64kbs") picks that entry too.
INT_PTR HandleMenuChar(HWND window, WPARAM wParam, LPARAM lParam);
