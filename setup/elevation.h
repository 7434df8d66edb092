// Running with administrator rights, and asking for them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// False only when the process token says it is not elevated; when the
// system cannot tell, we count as elevated so that no restart loop can start.
bool IsElevated();
// Whether a failure is one that an elevated copy would not meet.
bool ElevationWouldHelp(DWORD error);
// Given to the elevated copy when the user has already said Yes to the
// question, so that the copy does not ask again.
constexpr const wchar_t* kConfirmedSwitch = L"/Confirmed";
// kConfirmedSwitch among our arguments (1 and up), any case.
bool HasConfirmedSwitch();

// The command line for the elevated copy: the arguments, each quoted where
// CommandLineToArgvW needs it to give it back as it is, and kConfirmedSwitch
// at the end when confirmed (once).
std::wstring ElevatedRestartArguments(const std::vector<std::wstring>& arguments, bool confirmed);
// Starts this program again through the "runas" verb with our own arguments
// (1 and up) and, when confirmed, the switch that carries the answer. True
// when the elevated copy was started.
bool RestartElevated(bool confirmed);
