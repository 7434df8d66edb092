/*
 * Shows a running job on the taskbar button, through a pair of function pointers that can be
 * exchanged. StartTaskbarProgress stores the total, the step, share and fail calls work against
 * it, and EndTaskbarProgress sets it back to 0. While the total is 0 those calls do nothing. The
 * shell object is created on first use and kept until it is released.
 */
#include "mainwindow/taskbar_progress.h"

#include <utility>

#include "core/scoped_handle.h"

namespace {

ScopedComPtr<ITaskbarList3> taskbarList;
const TaskbarCalls kShellCalls = {SetTaskbarState, SetTaskbarValue};
const TaskbarCalls* calls = &kShellCalls;
// 0 means that no progress is being shown.
int progressTotal = 0;

ITaskbarList3* ShellTaskbarList() {
  if (taskbarList) return taskbarList.get();
  // S_FALSE (already started) and RPC_E_CHANGED_MODE both leave COM usable.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ScopedComPtr<ITaskbarList3> list;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                              PutComPtr(list))))
    return nullptr;
  if (FAILED(list->HrInit())) return nullptr;
  // Kept only after HrInit has succeeded, so a failed attempt leaves the pointer empty and the
  // next call tries again.
  taskbarList = std::move(list);
  return taskbarList.get();
}

}  // namespace

// Only the pointer is stored, so the replacement must live as long as it is in use.
void UseTaskbarCalls(const TaskbarCalls* replacement) {
  calls = replacement ? replacement : &kShellCalls;
}

HRESULT SetTaskbarState(HWND window, TBPFLAG state) {
  ITaskbarList3* list = ShellTaskbarList();
  return list ? list->SetProgressState(window, state) : E_NOINTERFACE;
}

HRESULT SetTaskbarValue(HWND window, ULONGLONG done, ULONGLONG total) {
  ITaskbarList3* list = ShellTaskbarList();
  return list ? list->SetProgressValue(window, done, total) : E_NOINTERFACE;
}

void ReleaseTaskbarList() {
  taskbarList.reset();
}

void StartTaskbarProgress(HWND window, int total) {
  progressTotal = total > 0 ? total : 0;
  if (progressTotal == 0) return;
  calls->setState(window, TBPF_NORMAL);
  calls->setValue(window, 0, static_cast<ULONGLONG>(progressTotal));
}

void StepTaskbarProgress(HWND window, int done) {
  if (progressTotal == 0) return;
  calls->setValue(window, static_cast<ULONGLONG>(done), static_cast<ULONGLONG>(progressTotal));
}

void ShowTaskbarShare(HWND window, double done) {
  if (progressTotal == 0) return;
  if (done < 0) done = 0;
  // Keeps the bar within its range. With a total of 4, a done of 2.5 is sent as 2500 of 4000.
  if (done > progressTotal) done = progressTotal;
  calls->setValue(window, static_cast<ULONGLONG>(done * kTaskbarShareSteps),
                  static_cast<ULONGLONG>(progressTotal) * kTaskbarShareSteps);
}

void FailTaskbarProgress(HWND window) {
  if (progressTotal == 0) return;
  calls->setState(window, TBPF_ERROR);
}

void EndTaskbarProgress(HWND window) {
  if (progressTotal == 0) return;
  // Cleared before the release below, because a state call made afterwards would create the shell
  // object again.
  calls->setState(window, TBPF_NOPROGRESS);
  progressTotal = 0;
  ReleaseTaskbarList();
}
