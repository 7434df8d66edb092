// Helpers shared by the main window's tests: expected texts by language,
// raw registry access for checking what the program stored, key presses.
#pragma once
#include <windows.h>

#include <string>

#include "support/processes.h"

// Under a German locale (as the _de variants run) the German text.
const wchar_t* Expect(const wchar_t* english, const wchar_t* german);
bool RunningOnWine();

// Registry values read and written directly, not through the program.
// ReadValue gives "<missing>" when the value does not exist.
std::wstring ReadValue(HKEY root, const std::wstring& key, const std::wstring& name);
void WriteValue(HKEY root, const std::wstring& key, const std::wstring& name,
                const std::wstring& text, DWORD type = REG_SZ);
void DeleteValue(HKEY root, const std::wstring& key, const std::wstring& name);
constexpr const wchar_t* kMissing = L"<missing>";
constexpr const wchar_t* kTavixKey = L"SOFTWARE\\Orvane\\tavix";
constexpr const wchar_t* kConsoleKey = L"Console\\%%Startup";
constexpr const wchar_t* kClassicHost = L"{B23D10C0-E52E-411E-9D5B-C09FDF709C7D}";

// The window title as the program builds it: base text plus flag marks.
std::wstring IdleTitle();
std::wstring WorkingTitle();

// One key pressed and released, typed into the foreground window.
void PressKey(WORD virtualKey);

// Explorer's folder window (CabinetWClass on Windows, ExplorerWClass under
// Wine), waited for up to ten seconds; closing it also ends the Explorer
// process the program started (it would hold the test's output pipe).
HWND FindExplorerWindow();
HWND WaitForExplorerWindow();
void CloseExplorerWindow(HWND explorer);
// Closes Explorer windows left by someone else, so a test sees its own.
void CloseStrayExplorerWindows();

// Creates an (empty) file.
void TouchFile(const std::wstring& path);
// A scratch folder that is not shared with the other language's run.
std::wstring OwnFolder(const std::wstring& name);
// The same for a folder a picker opens on (see support/folder_times.h).
std::wstring OwnPickerFolder(const std::wstring& name);
