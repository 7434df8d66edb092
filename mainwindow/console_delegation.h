// While the main window is open, new console windows use the classic console
// host, so the jobs' consoles take their titles, colours and window states.
#pragma once

// Saves the current delegation values and sets the classic host.
void SaveAndSetConsoleDelegation();
// Writes back the values saved at start; one that was missing is removed.
void RestoreConsoleDelegation();

constexpr const wchar_t* kConsoleStartupKey = L"Console\\%%Startup";
constexpr const wchar_t* kClassicConsoleHost = L"{B23D10C0-E52E-411E-9D5B-C09FDF709C7D}";
