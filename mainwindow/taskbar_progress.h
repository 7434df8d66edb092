// Batch and page progress on the main window's taskbar button: files done
// of files selected, the error state when one fails, cleared at the end.
#pragma once
#include <windows.h>
#include <shobjidl.h>

// The two taskbar calls progress is shown with. By default they go to the
// shell's ITaskbarList3; a test puts its own in (nullptr restores them).
struct TaskbarCalls {
  HRESULT (*setState)(HWND window, TBPFLAG state);
  HRESULT (*setValue)(HWND window, ULONGLONG done, ULONGLONG total);
};
void UseTaskbarCalls(const TaskbarCalls* calls);

// The shell's own calls (COM is started on the calling thread when needed).
HRESULT SetTaskbarState(HWND window, TBPFLAG state);
HRESULT SetTaskbarValue(HWND window, ULONGLONG done, ULONGLONG total);
// Lets go of the shell's taskbar object.
void ReleaseTaskbarList();

// Nothing is shown for a total of 0.
void StartTaskbarProgress(HWND window, int total);
void StepTaskbarProgress(HWND window, int done);
// Inside a file: files done plus the running files' shares, shown in
// thousandths of a file (kTaskbarShareSteps per file).
constexpr int kTaskbarShareSteps = 1000;
void ShowTaskbarShare(HWND window, double done);
void FailTaskbarProgress(HWND window);
void EndTaskbarProgress(HWND window);
