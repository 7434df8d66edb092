// The second half of the per-file job: edit, run, follow-ups, clean-up.
#pragma once
#include <windows.h>

int FinishFileJob(HWND window);
