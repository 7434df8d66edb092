// Desktop recording with gdigrab (and sound from the chosen device).
#pragma once
#include <windows.h>

int RecordScreen(HWND window);
