// Lets the user edit a job's command before it runs.
#pragma once
#include <windows.h>
#include <string>

// 1 on OK (commandLine then holds the edited text), 1223 when cancelled.
int EditCommandDialog(HWND window, const std::wstring& command);
