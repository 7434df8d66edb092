// Runs one command line in a console window of its own and waits for it
// while the window stays responsive.
#pragma once
#include <windows.h>
#include <string>

// The child's exit code, or -1 when it could not be started. owner: the
// dialog whose keyboard (Alt keys, Tab, the system menu) keeps working while
// the job runs, as in the dialog's own loop; null for none.
int RunConsoleJob(HWND owner, const std::wstring& commandLine, const wchar_t* title,
                  WORD fillAttribute, WORD showState);

// The same, with the child's standard error written into errorFile (created
// afresh, like cmd.exe's "2>file"). The program is started directly, so no
// text of the command line passes through the command interpreter. -1 also
// when errorFile cannot be created; the child is then not started.
int RunConsoleJobToFile(HWND owner, const std::wstring& commandLine, const wchar_t* title,
                        WORD fillAttribute, WORD showState, const std::wstring& errorFile);

// Called about twice a second while RunConsoleJob or RunConsoleJobToFile
// waits for its child, with the child's command line (the batch shows a
// conversion's progress with it); nullptr for none.
void SetConsoleWaitTick(void (*tick)(const std::wstring& commandLine));

// The command line a console child was last started with (or tried with:
// it may not have started), as a failure's trace names it.
const std::wstring& LastStartedCommand();

// The pieces of both, for callers that run several children at once
// (console_jobs.h).
// Starts the command in a new console as RunConsoleJob does, without
// waiting: the child's process handle, or null (GetLastError tells why).
// errorOutput: an inheritable handle for its standard error, or none; a
// child with one (a probe, an analysis, an extraction: its report is this
// process's own) is ended with this process, however that ends.
HANDLE StartConsoleChild(const std::wstring& commandLine, const wchar_t* title, WORD fillAttribute,
                         WORD showState, HANDLE errorOutput);
// An inheritable handle to the report file, made afresh (INVALID_HANDLE_VALUE
// when it cannot be).
HANDLE CreateChildReport(const std::wstring& path);
// Dispatches the thread's messages until one of the processes ends (its
// index) or timeoutMs pass (WAIT_TIMEOUT; INFINITE for no limit).
DWORD DispatchUntilOneEnds(const HANDLE* processes, DWORD count, HWND owner, DWORD timeoutMs);
