// Running with administrator rights, and asking for them.
#pragma once
#include <windows.h>

// False only when the process token says it is not elevated; when the
// system cannot tell, we count as elevated so that no restart loop can start.
bool IsElevated();
// Whether a failure is one that an elevated copy would not meet.
bool ElevationWouldHelp(DWORD error);
// Starts this program again through the "runas" verb with our own arguments
// (1 and up). True when the elevated copy was started.
bool RestartElevated();
