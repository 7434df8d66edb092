// Lets the user edit a job's command before it runs.
#pragma once
#include <windows.h>
#include <string>

// Control ids of the dialog besides IDOK and IDCANCEL.
constexpr int kEditCommandField = 101;
constexpr int kEditCommandCopy = 102;
// The edited command comes back with at most this many characters.
constexpr size_t kEditedCommandLimit = 2049;

// 1 on OK (`command` then holds the edited text), 1223 when cancelled
// (`command` stays as it was).
int EditCommandDialog(HWND window, std::wstring& command);
