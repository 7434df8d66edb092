// OK and Test: runs the job for every selected file, then the end actions.
#pragma once
#include <windows.h>

void RunBatch(HWND window, bool startedByTest);
