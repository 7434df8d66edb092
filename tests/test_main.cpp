// Entry of every test program. CTest reads the exit code: 1 when a test
// failed, 77 (SKIP_RETURN_CODE) when none failed but some were skipped
// because the platform lacks what they need, 0 when all passed.
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Every program of a Wine prefix shares one temporary folder: each test
// program (and the tavix.exe it starts, which inherits the environment) gets
// one of its own, so what a test leaves there is its own and goes at the end.
std::wstring UseOwnTempFolder() {
  wchar_t base[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, base);
  if (length == 0 || length > MAX_PATH) return {};
  const std::wstring folder =
      std::wstring(base) + L"tavix-test-" + std::to_wstring(GetCurrentProcessId());
  if (!CreateDirectoryW(folder.c_str(), nullptr)) return {};
  SetEnvironmentVariableW(L"TMP", folder.c_str());
  SetEnvironmentVariableW(L"TEMP", folder.c_str());
  return folder;
}

void RemoveFolder(const std::wstring& folder) {
  if (folder.empty()) return;
  std::wstring from = folder + L'\0';  // the shell wants a list ending in two NULs
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_NO_UI;
  SHFileOperationW(&operation);
}

// Wine loads its display driver on the first call that needs it, under a
// once-lock, and the loading takes the loader lock. When a test's helper
// thread (answering a picker or a box) makes that first call while the main
// thread holds the loader lock (a DLL attaching, registering its window
// classes, as the folder picker's first start does), each waits for the
// other for ever: the picker never shows. Seen under load, about once in
// 300 starts. So the driver is loaded here, while only this thread runs.
void LoadDisplayDriverNow() {
  wchar_t display[2];
  if (GetEnvironmentVariableW(L"DISPLAY", display, 2) == 0) return;  // no window tests here
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (window) DestroyWindow(window);
}

// A test case that runs far longer than any does on a slow machine is hung:
// it waits for a window, a box or a child that never comes. The watchdog
// then names the case, the windows this program has open and the programs
// it started, and ends them and itself, long before CTest's time-out would
// say only "Timeout".
// TAVIX_TEST_CASE_SECONDS sets the limit (default 150 s; the longest case
// takes about 16 s on a quiet machine).
class Watchdog : public testing::EmptyTestEventListener {
 public:
  Watchdog() {
    if (const char* text = std::getenv("TAVIX_TEST_CASE_SECONDS")) limit_ = std::atoi(text) * 1000ull;
    if (limit_ == 0) limit_ = 150000;
    std::thread([this] { Watch(); }).detach();
  }
  void OnTestStart(const testing::TestInfo& test) override {
    std::lock_guard<std::mutex> hold(lock_);
    current_ = std::string(test.test_suite_name()) + "." + test.name();
    started_ = GetTickCount64();
  }
  void OnTestEnd(const testing::TestInfo&) override {
    std::lock_guard<std::mutex> hold(lock_);
    current_.clear();
  }

 private:
  static BOOL CALLBACK ListWindow(HWND window, LPARAM) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    // No WM_GETTEXT: the window's thread is the one that hangs.
    wchar_t caption[256] = {}, text[512] = {}, kind[64] = {};
    InternalGetWindowText(window, caption, 256);
    GetClassNameW(window, kind, 64);
    if (HWND label = GetDlgItem(window, 0xFFFF)) InternalGetWindowText(label, text, 512);
    std::printf("[ WATCHDOG ]   window %ls \"%ls\"%s%ls\n", kind, caption, *text ? ": " : "", text);
    return TRUE;
  }
  // What this program started goes with it, named first: a child left
  // running would hold CTest's output pipe and keep it waiting.
  static void EndChildren(DWORD parent) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry = {sizeof entry};
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
      if (entry.th32ParentProcessID != parent || entry.th32ProcessID == parent) continue;
      std::printf("[ WATCHDOG ]   ends child %lu %ls\n", entry.th32ProcessID, entry.szExeFile);
      EndChildren(entry.th32ProcessID);
      if (HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
        TerminateProcess(child, 1);
        CloseHandle(child);
      }
    }
    CloseHandle(snapshot);
  }
  void Watch() {
    for (;;) {
      Sleep(1000);
      std::lock_guard<std::mutex> hold(lock_);
      if (current_.empty() || GetTickCount64() - started_ < limit_) continue;
      std::printf("\n[ WATCHDOG ] %s still runs after %llu s: it waits for something that did "
                  "not come. Open windows of this program:\n",
                  current_.c_str(), limit_ / 1000);
      EnumWindows(ListWindow, 0);
      EndChildren(GetCurrentProcessId());
      std::fflush(stdout);
      TerminateProcess(GetCurrentProcess(), 1);
    }
  }
  std::mutex lock_;
  std::string current_;
  unsigned long long started_ = 0;
  unsigned long long limit_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  LoadDisplayDriverNow();  // before the watchdog's thread starts
  testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  const std::wstring temp = UseOwnTempFolder();
  const int failed = RUN_ALL_TESTS();
  RemoveFolder(temp);
  if (failed != 0) return 1;
  // A CTest entry whose filter picks no case (one renamed, a pattern
  // mistyped) would pass without testing anything.
  if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::printf("No test case matches this program's filter.\n");
    return 1;
  }
  return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? 77 : 0;
}
