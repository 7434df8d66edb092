// A batch of small jobs with FilesAtOnce: tavix.exe converts 40 short FLAC
// files to M4A (one core each), driven through its window as a user would
// (all files selected, M4A, OK), once with FilesAtOnce 0 (one after the
// other) and once with the number of logical processors. Prints the time
// ratio and the ratio of tavix.exe's peak working sets; then the same pair
// with -R128 in the Cut/Extra line, whose analyses run ahead side by side.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/bench_clock.h"
#include "bench/process_memory.h"
#include "core/files_at_once.h"
#include "core/settings.h"
#include "mainwindow/control_ids.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

// Used both for how many tones are made and for how many entries the list must show before a batch
// starts, so the source folder must hold nothing else the list would show.
constexpr int kFiles = 40;

// Travels through EnumWindows as its LPARAM: the caller fills processId, and found stays null
// until a window matches.
struct WindowSearch {
  DWORD processId;
  HWND found = nullptr;
};

BOOL CALLBACK FindMain(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // The process may own other top-level windows, so a match also needs the file list control and
  // must already be visible.
  if (owner == search->processId && GetDlgItem(window, IDC_FILES) && IsWindowVisible(window)) {
    search->found = window;
    // FALSE ends the enumeration and makes EnumWindows itself return FALSE, so the caller looks at
    // found instead of the return value.
    return FALSE;
  }
  return TRUE;
}

struct BatchRun {
  // Stays -1 when no batch was timed, because the process did not start or the list never held
  // kFiles entries.
  double seconds = -1;
  SIZE_T peakWorkingSet = 0;
  int outputs = 0;
};

int OutputsIn(const std::wstring& folder) {
  int count = 0;
  // The size test keeps size() - 4 from wrapping below zero on short names; the comparison is
  // case-sensitive.
  for (const std::wstring& name : FilesIn(folder))
    if (name.size() > 4 && name.substr(name.size() - 4) == L".m4a") ++count;
  return count;
}

// Settings go to the registry before the process starts. The window is then driven by messages,
// and outputs are counted only after the process has ended.
BatchRun RunBatch(const std::wstring& source, const std::wstring& target, DWORD filesAtOnce,
                  const wchar_t* extra = nullptr) {
  BatchRun run;
  WriteFilesAtOnce(filesAtOnce);
  WriteRegistryText(HKEY_CURRENT_USER, kSettingsKey, L"SourceFolder", source.c_str());
  WriteRegistryText(HKEY_CURRENT_USER, kSettingsKey, L"TargetFolder", target.c_str());
  // Not const, because CreateProcessW may write into the command line buffer it is given.
  std::wstring line = Quoted(TavixExe()) + L" en";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::printf("tavix.exe could not be started (%lu)\n", GetLastError());
    return run;
  }
  auto readPeak = [&] {
    // A failed reading gives 0, which can never lower the peak kept so far.
    const SIZE_T peak = PeakWorkingSetOf(process.hProcess);
    if (peak > run.peakWorkingSet) run.peakWorkingSet = peak;
  };
  WindowSearch search{process.dwProcessId};
  // Tries for about 30 s at most (600 times 50 ms); the list below gets the same limit to fill.
  for (int i = 0; i < 600 && !search.found; ++i) {
    Sleep(50);
    EnumWindows(FindMain, reinterpret_cast<LPARAM>(&search));
  }
  HWND window = search.found;
  HWND list = window ? GetDlgItem(window, IDC_FILES) : nullptr;
  for (int i = 0; i < 600 && list && SendMessageW(list, LB_GETCOUNT, 0, 0) < kFiles; ++i) Sleep(50);
  if (!list || SendMessageW(list, LB_GETCOUNT, 0, 0) != kFiles) {
    std::printf("tavix.exe shows no list of %d files\n", kFiles);
  } else {
    // Index -1 selects every entry of a multiple-selection list.
    SendMessageW(list, LB_SETSEL, TRUE, -1);
    SendDlgItemMessageW(window, IDC_M4A, BM_CLICK, 0, 0);
    if (extra) {
      // A click toggles the box, so it is sent only when the box is not checked yet.
      if (SendDlgItemMessageW(window, IDC_EXTRA_ON, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendDlgItemMessageW(window, IDC_EXTRA_ON, BM_CLICK, 0, 0);
      SetDlgItemTextW(window, IDC_EXTRA, extra);
    }
    HWND ok = GetDlgItem(window, IDOK);
    const LARGE_INTEGER start = Now();
    // Posted, not sent: SendMessageW would return only once the handler had finished, which could
    // hold up the sampling below.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    // Busy as soon as the batch starts; ready again when it has ended.
    for (int i = 0; i < 200 && IsWindowEnabled(ok); ++i) Sleep(10);
    while (!IsWindowEnabled(ok)) {
      readPeak();
      // The end is noticed up to about 50 ms late, which is small against a whole batch.
      Sleep(50);
    }
    run.seconds = Seconds(start, Now());
  }
  // Read before the window is told to close, so it also covers runs in which the loop above never
  // sampled.
  readPeak();
  if (window) PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  run.outputs = OutputsIn(target);
  return run;
}

}  // namespace

int wmain() {
  const std::wstring source = FreshFolder(L"bench_at_once_src");
  for (int i = 0; i < kFiles; ++i) {
    wchar_t name[32];
    wsprintfW(name, L"tone %02d.flac", i);
    // Each file gets its own pitch, from 300 Hz for file 0 to 690 Hz for file 39.
    const ProgramResult made = RunFfmpegTool(L"-y -loglevel error -f lavfi -i sine=frequency=" +
                                             std::to_wstring(300 + 10 * i) +
                                             L":duration=20 -c:a flac " + Quoted(source + name));
    if (!made.started || made.exitCode != 0) {
      std::printf("could not make %ls\n", name);
      return 1;
    }
  }
  // RunBatch overwrites these three settings, so they are read before its first call and written
  // back after the last. The early return above comes before any change.
  const DWORD userSetting = ReadFilesAtOnce();
  const std::wstring userSource = ReadRegistryText(HKEY_CURRENT_USER, kSettingsKey, L"SourceFolder");
  const std::wstring userTarget = ReadRegistryText(HKEY_CURRENT_USER, kSettingsKey, L"TargetFolder");
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  // A fresh target folder per run keeps each output count to that run's own files.
  const BatchRun oneByOne = RunBatch(source, FreshFolder(L"bench_at_once_out0"), 0);
  const BatchRun atOnce = RunBatch(source, FreshFolder(L"bench_at_once_out"), system.dwNumberOfProcessors);
  const BatchRun loudOneByOne = RunBatch(source, FreshFolder(L"bench_at_once_r128_out0"), 0, L"-R128");
  const BatchRun loudAtOnce =
      RunBatch(source, FreshFolder(L"bench_at_once_r128_out"), system.dwNumberOfProcessors, L"-R128");
  WriteFilesAtOnce(userSetting);
  WriteRegistryText(HKEY_CURRENT_USER, kSettingsKey, L"SourceFolder", userSource.c_str());
  WriteRegistryText(HKEY_CURRENT_USER, kSettingsKey, L"TargetFolder", userTarget.c_str());
  std::printf("batch of %d FLAC files of 20 s to M4A, %lu logical processors:\n", kFiles,
              system.dwNumberOfProcessors);
  // A ratio below 1 means side by side was faster: 10 s against 40 s prints 0.250.
  std::printf("  FilesAtOnce 0: %.2f s, %d outputs; FilesAtOnce %lu: %.2f s, %d outputs; ratio %.3f\n",
              oneByOne.seconds, oneByOne.outputs, system.dwNumberOfProcessors, atOnce.seconds, atOnce.outputs,
              atOnce.seconds / oneByOne.seconds);
  std::printf("  peak working set of tavix.exe: %zu KiB and %zu KiB, ratio %.3f\n", oneByOne.peakWorkingSet / 1024,
              atOnce.peakWorkingSet / 1024,
              static_cast<double>(atOnce.peakWorkingSet) / static_cast<double>(oneByOne.peakWorkingSet));
  std::printf("the same with -R128 (analysis, conversion and check per file):\n");
  std::printf("  FilesAtOnce 0: %.2f s, %d outputs; FilesAtOnce %lu: %.2f s, %d outputs; ratio %.3f\n",
              loudOneByOne.seconds, loudOneByOne.outputs, system.dwNumberOfProcessors, loudAtOnce.seconds,
              loudAtOnce.outputs, loudAtOnce.seconds / loudOneByOne.seconds);
  return 0;
}
