// The memory a benchmark reads off a program it started.
#pragma once
#include <windows.h>
#include <psapi.h>

// The process's peak working set so far, or 0 when it cannot be read.
inline SIZE_T PeakWorkingSetOf(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  return GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.PeakWorkingSetSize : 0;
}
