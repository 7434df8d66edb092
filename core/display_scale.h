// Display scale: every window is laid out in pixels as they are at 96 DPI
// and placed at its own DPI by scaling once (value x DPI / 96). Controls made
// with CreateScaledChild remember their 96-DPI rectangle and font, so a DPI
// change (WM_DPICHANGED, another monitor) lays them out again.
#pragma once
#include <windows.h>

// DPI of the screen the process started on (the system's LogPixels).
int SystemDpi();
// DPI a window is laid out for: the one its last DPI change named, else the
// system's for it (GetDpiForWindow where Windows has it).
int WindowDpi(HWND window);
// A length of the 96-DPI layout in pixels at dpi, rounded as MulDiv rounds.
int ScaleToDpi(int value, int dpi);

// GetDialogBaseUnits as it is at 96 DPI: the layout grid and the template
// sizes are taken from these, so the 96-DPI layout is the same at any scale.
LONG DialogBaseUnitsAt96();
// The client size at 96 DPI of a template of cx x cy dialog units without a
// font of its own (the system font's base units at 96 DPI).
SIZE TemplateClientAt96(int cx, int cy);

// systemFont as it is drawn at dpi: the font itself at the system's DPI,
// else a copy of it scaled to dpi (made once per DPI, kept for the process).
HFONT FontAtDpi(HFONT systemFont, int dpi);

// Starts the layout of a dialog whose client area is width x height at 96
// DPI: gives it that size scaled to its DPI (keeping its centre, inside the
// work area) and turns the dialog manager's own scaling off. Returns the DPI.
int StartScaledLayout(HWND dialog, int width, int height);
// CreateWindowExW for a child of a dialog started with StartScaledLayout:
// the rectangle and the font (nullptr: none is set) are the 96-DPI ones.
HWND CreateScaledChild(HWND dialog, DWORD exStyle, const wchar_t* className, const wchar_t* text,
                       DWORD style, int id, int x, int y, int width, int height, HFONT font);

// WM_DPICHANGED (takes the suggested rectangle, re-creates the fonts and
// places every child again) and WM_GETDPISCALEDSIZE (the exact size for the
// new DPI) for such a dialog. Sets the dialog's message result; true when
// the message was one of them.
bool HandleDpiMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
