// Several console jobs at once on the one thread: each is started without
// waiting, and the caller waits for whichever ends next while the window
// stays responsive (the same message loop as RunConsoleJob's).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/scoped_handle.h"

// The most children one wait can watch beside the message queue.
constexpr size_t kMostJobsAtOnce = MAXIMUM_WAIT_OBJECTS - 1;

// A child that has been started and not yet waited for. It owns its process
// handle and, while it runs, the handle of its standard error's report.
struct RunningJob {
  ScopedHandle process;
  ScopedHandle report;
  size_t tag = 0;  // the caller's name for it
};
using RunningJobs = std::vector<RunningJob>;

// Starts the command as RunConsoleJob does (title, colours, show state),
// with its standard error in errorFile when one is named (made afresh, as
// RunConsoleJobToFile does), and adds it to `jobs`. false when it could not
// be started (GetLastError tells why); nothing is added then.
bool StartConsoleJob(RunningJobs& jobs, const std::wstring& commandLine, const wchar_t* title,
                     WORD fillAttribute, WORD showState, const std::wstring& errorFile, size_t tag);

struct EndedJob {
  bool ended = false;  // false: the time ran out first
  size_t tag = 0;
  int exitCode = 0;
};
// Dispatches the thread's messages until one of `jobs` ends, then takes it
// out of them (its handles are closed). owner as for RunConsoleJob. With
// timeoutMs (INFINITE for none), returns unended when that passes first.
EndedJob WaitForNextConsoleJob(RunningJobs& jobs, HWND owner, DWORD timeoutMs = INFINITE);

// Ends every child still running and waits until each has gone; `jobs` is
// empty afterwards.
void CancelConsoleJobs(RunningJobs& jobs);

// How many of a kind of job run at once by default: one per logical
// processor, and never more than one wait can watch.
size_t LogicalProcessorCount();
