// Runs one command line in a console window of its own and waits for it
// while the window stays responsive.
#pragma once
#include <windows.h>
#include <string>

// The child's exit code, or -1 when it could not be started.
int RunConsoleJob(HWND owner, const std::wstring& commandLine, const wchar_t* title,
                  WORD fillAttribute, WORD showState);
