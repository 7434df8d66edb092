// How much of a core the program itself uses while RunConsoleJob waits for a
// 10-second FFmpeg run (-re keeps FFmpeg at real time), as a share of the
// wall time. For contrast, the same wait done by polling the process with a
// zero time-out between message-queue drains.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "jobs/console_runner.h"

namespace {

const wchar_t kJob[] =
    L"FFmpeg.exe -y -hide_banner -nostats -re -f lavfi -i anullsrc=r=48000:cl=mono -t 10 "
    L"-f null NUL";

double CpuSeconds() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

double WallSeconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int PollingWait() {
  std::wstring line = kJob;
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS, nullptr, nullptr, &si, &pi))
    return -1;
  while (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

void Report(const char* what, int code, double wall, double cpu) {
  std::printf("%-34s exit %d, wall %.2f s, own CPU %.3f s = %.2f %% of wall\n", what, code, wall,
              cpu, wall > 0 ? 100.0 * cpu / wall : 0.0);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // A window of the thread, as the main dialog would be, with a timer that
  // keeps a little traffic in the queue during the wait.
  HWND window = CreateWindowExW(0, L"STATIC", L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetTimer(window, 1, 100, nullptr);

  double cpu = CpuSeconds(), wall = WallSeconds();
  int code = RunConsoleJob(window, kJob, L"FFmpeg: ", 0x1F, SW_HIDE);
  Report("RunConsoleJob (blocking wait)", code, WallSeconds() - wall, CpuSeconds() - cpu);

  if (!(argc > 1 && std::strcmp(argv[1], "--no-polling") == 0)) {
    cpu = CpuSeconds();
    wall = WallSeconds();
    code = PollingWait();
    Report("zero-time-out polling (contrast)", code, WallSeconds() - wall, CpuSeconds() - cpu);
  }
  KillTimer(window, 1);
  DestroyWindow(window);
  return 0;
}
