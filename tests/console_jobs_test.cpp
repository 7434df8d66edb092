// Several console children at once, with console_probe.exe as the child:
// they run side by side, each end is told with its own tag and exit code,
// the thread's messages keep flowing, and Cancel leaves no child behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "core/state.h"
#include "jobs/console_jobs.h"
#include "support/paths.h"

namespace {

std::wstring ProbeCommand(const std::wstring& report, int exitCode, int sleepMs) {
  return L"console_probe.exe \"" + report + L"\" " + std::to_wstring(exitCode) + L" " +
         std::to_wstring(sleepMs);
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Waits, looking every 50 ms, until the files exist or 60 s have passed.
bool WaitForFiles(const std::vector<std::wstring>& paths) {
  for (int i = 0; i < 1200; ++i) {
    bool all = true;
    for (const std::wstring& path : paths) all = all && Exists(path);
    if (all) return true;
    Sleep(50);
  }
  return false;
}

bool postedSeen = false;
LRESULT CALLBACK Recording(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_APP + 3) postedSeen = true;
  return DefWindowProcW(window, message, w, l);
}

class ConsoleJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    uiGerman = false;
    folder = FreshFolder(L"console_jobs");
    SetCurrentDirectoryW(BinFolder().c_str());
  }
  std::wstring folder;
};

TEST_F(ConsoleJobs, ChildrenRunSideBySideAndCancelEndsEveryOne) {
  RunningJobs jobs;
  std::vector<std::wstring> reports;
  for (size_t i = 0; i < 3; ++i) {
    reports.push_back(folder + L"side" + std::to_wstring(i) + L".txt");
    ASSERT_TRUE(StartConsoleJob(jobs, ProbeCommand(reports.back(), 0, 600000), L"Side: ", 0x2F,
                                SW_HIDE, L"", i));
  }
  ASSERT_EQ(jobs.size(), 3u);
  // Each child writes its report, then sleeps for ten minutes: all three
  // reports while none has ended means all three ran at once.
  EXPECT_TRUE(WaitForFiles(reports));
  std::vector<DWORD> ids;
  for (const RunningJob& job : jobs) {
    EXPECT_EQ(WaitForSingleObject(job.process.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ids.push_back(GetProcessId(job.process.get()));
  }
  // Still running when the time runs out: nothing is taken out.
  const EndedJob none = WaitForNextConsoleJob(jobs, nullptr, 100);
  EXPECT_FALSE(none.ended);
  EXPECT_EQ(jobs.size(), 3u);

  CancelConsoleJobs(jobs);
  EXPECT_TRUE(jobs.empty());
  for (DWORD id : ids) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!process) continue;  // gone altogether
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_OBJECT_0) << "child " << id << " still runs";
    CloseHandle(process);
  }
}

TEST_F(ConsoleJobs, EachEndGivesItsTagAndExitCodeWhileMessagesAreDispatched) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = Recording;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"ConsoleJobsRecording";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"ConsoleJobsRecording", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  postedSeen = false;
  PostMessageW(window, WM_APP + 3, 0, 0);

  RunningJobs jobs;
  const std::map<size_t, int> codes = {{10, 3}, {11, 0}, {12, 7}, {13, 250}};
  for (const auto& [tag, code] : codes)
    ASSERT_TRUE(StartConsoleJob(jobs, ProbeCommand(folder + L"code" + std::to_wstring(tag) + L".txt", code, 300),
                                L"Codes: ", 0x2F, SW_HIDE, folder + L"err" + std::to_wstring(tag) + L".txt", tag));
  std::map<size_t, int> seen;
  while (!jobs.empty()) {
    const size_t before = jobs.size();
    const EndedJob ended = WaitForNextConsoleJob(jobs, window);
    ASSERT_TRUE(ended.ended);
    EXPECT_EQ(jobs.size(), before - 1);
    EXPECT_EQ(seen.count(ended.tag), 0u) << "tag " << ended.tag << " ended twice";
    seen[ended.tag] = ended.exitCode;
  }
  EXPECT_EQ(seen, codes);
  EXPECT_TRUE(postedSeen) << "the window's message waited for the children";
  EXPECT_FALSE(WaitForNextConsoleJob(jobs, window).ended) << "nothing left to wait for";
  // Each child's standard error went into its own report.
  for (const auto& [tag, code] : codes)
    EXPECT_EQ(ReadFileBytes(folder + L"err" + std::to_wstring(tag) + L".txt"),
              "console_probe: standard error line\r\n")
        << tag;
  DestroyWindow(window);
}

TEST_F(ConsoleJobs, ChildThatCannotStartIsNotAdded) {
  RunningJobs jobs;
  ASSERT_TRUE(StartConsoleJob(jobs, ProbeCommand(folder + L"first.txt", 0, 0), L"First: ", 0x2F,
                              SW_HIDE, L"", 1));
  EXPECT_FALSE(StartConsoleJob(jobs, L"no_such_program_here.exe", L"Missing: ", 0x2F, SW_HIDE, L"", 2));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // A report that cannot be made: the child is not started.
  EXPECT_FALSE(StartConsoleJob(jobs, ProbeCommand(folder + L"never.txt", 0, 0), L"Report: ", 0x2F,
                               SW_HIDE, folder + L"no such folder\\err.txt", 3));
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].tag, 1u);
  const EndedJob ended = WaitForNextConsoleJob(jobs, nullptr);
  EXPECT_TRUE(ended.ended);
  EXPECT_EQ(ended.tag, 1u);
  Sleep(200);
  EXPECT_FALSE(Exists(folder + L"never.txt"));
}

}  // namespace
