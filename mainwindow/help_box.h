// F1 in the main window: the help box, or with Shift/Ctrl a task preset.
#pragma once
#include <windows.h>
#include <string>

void HandleHelpKey(HWND window);
std::wstring HelpText();

constexpr const wchar_t* kHelpFileName = L"kestrum.pdf";
