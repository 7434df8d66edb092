// The console runner with real children: console_probe.exe reports how it
// was started, FFmpeg.exe stands for a real job.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>

#include "core/files.h"
#include "core/state.h"
#include "jobs/console_runner.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

const wchar_t kEnglishNote[] = L"CLI is working (Press [Q] to abort operation)";
const wchar_t kGermanNote[] = L"Konsole arbeitet ([Q] f\u00FCr Abbruch)";

std::map<std::string, std::string> ReadReport(const std::wstring& path) {
  std::map<std::string, std::string> values;
  const std::string text = ReadFileBytes(path);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    start = end + 1;
  }
  return values;
}

std::wstring ProbeCommand(const std::wstring& report, int exitCode, int sleepMs = 0) {
  return L"console_probe.exe \"" + report + L"\" " + std::to_wstring(exitCode) + L" " +
         std::to_wstring(sleepMs);
}

bool RunningUnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

struct TitleSearch {
  std::wstring prefix;
  bool found = false;
};

BOOL CALLBACK LookForTitle(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<TitleSearch*>(parameter);
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  if (std::wstring(text).rfind(search->prefix, 0) == 0) search->found = true;
  return TRUE;
}

bool WindowTitledExists(const std::wstring& prefix) {
  TitleSearch search{prefix};
  EnumWindows(LookForTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class ConsoleRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    uiGerman = false;
    folder = FreshFolder(L"console_runner");
    SetCurrentDirectoryW(BinFolder().c_str());
  }
  void TearDown() override {
    uiGerman = false;
    SetCurrentDirectoryW(BinFolder().c_str());
  }
  std::wstring folder;
};

struct StartCase {
  const wchar_t* title;
  WORD fill;
  WORD show;
  int exitCode;
  bool german;
};

TEST_F(ConsoleRunner, StartsWithTheCallersTitleColoursAndWindowState) {
  const StartCase cases[] = {
      {L"FFmpeg: ", 0x1F, SW_SHOWNOACTIVATE, 0, false},
      {L"FFmpeg - Detecting Duration", 0x2F, SW_HIDE, 1, false},
      {L"FFplay: ", 0x2F, SW_SHOWNORMAL, 42, true},
      {L"DELETE ALL EMPTY FILES", 0x1F, SW_HIDE, 3, true},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(Utf8(c.title));
    uiGerman = c.german;
    const std::wstring report = folder + L"report.txt";
    DeleteFileW(report.c_str());
    EXPECT_EQ(c.exitCode,
              RunConsoleJob(nullptr, ProbeCommand(report, c.exitCode), c.title, c.fill, c.show));
    auto values = ReadReport(report);
    const std::wstring title = std::wstring(c.title) + (c.german ? kGermanNote : kEnglishNote);
    // What the child was given.
    EXPECT_EQ("1D", values["flags"]);  // show window, position, count chars, fill attribute
    EXPECT_EQ("0,0", values["position"]);
    EXPECT_EQ("136x64", values["countChars"]);
    char fill[8];
    snprintf(fill, sizeof fill, "%X", c.fill);
    EXPECT_EQ(fill, values["fill"]);
    EXPECT_EQ(std::to_string(c.show), values["show"]);
    EXPECT_EQ(Utf8(title), values["startTitle"]);
    // What its new console looks like.
    EXPECT_EQ(Utf8(title), values["consoleTitle"]);
    EXPECT_EQ("136x64", values["buffer"]);
    EXPECT_EQ(fill, values["attributes"]);
    EXPECT_EQ(c.show == SW_HIDE ? "0" : "1", values["consoleVisible"]);
    EXPECT_EQ("console", values["stdin"]);
    EXPECT_EQ("console", values["stderr"]);
  }
}

// A CTest entry of its own (console_runner_priority), so that Wine's missing
// priority classes show as one skipped check, not as a skipped runner test.
TEST_F(ConsoleRunner, ChildRunsAtHighPriority) {
  // HIGH_PRIORITY_CLASS; Wine 8 starts every child at normal priority.
  if (RunningUnderWine()) GTEST_SKIP() << "Wine gives children no priority class";
  const std::wstring report = folder + L"priority.txt";
  EXPECT_EQ(0, RunConsoleJob(nullptr, ProbeCommand(report, 0), L"FFmpeg: ", 0x1F, SW_HIDE));
  EXPECT_EQ("80", ReadReport(report)["priority"]);
}

// Debian's Wine loader keeps no fixed addresses free; with address
// randomisation its heap lands on the page every Windows process needs at
// 0x7ffe0000 about once in a few thousand starts, and that child never
// starts. build/wine-run turns randomisation off, and every child of the
// test inherits that.
TEST_F(ConsoleRunner, ChildUnderWineRunsWithoutAddressRandomisation) {
  if (!RunningUnderWine()) GTEST_SKIP() << "Windows places its processes itself";
  const std::wstring report = folder + L"personality.txt";
  ASSERT_EQ(RunConsoleJob(nullptr, ProbeCommand(report, 0), L"personality ", 0x07, SW_HIDE), 0);
  const std::string flags = ReadReport(report)["personality"];
  ASSERT_FALSE(flags.empty()) << "the child read no personality from /proc";
  constexpr unsigned long kAddrNoRandomize = 0x0040000;
  EXPECT_NE(std::strtoul(flags.c_str(), nullptr, 16) & kAddrNoRandomize, 0u)
      << "personality " << flags << ": start Wine through build/wine-run";
}

TEST_F(ConsoleRunner, ReturnsTheChildsExitCode) {
  // 259 is STILL_ACTIVE: the end is taken from the handle, not the code.
  const int codes[] = {0, 1, 2, 42, 255, 259, 65535, static_cast<int>(0xC0000005)};
  for (int code : codes) {
    const std::wstring report = folder + L"codes.txt";
    EXPECT_EQ(code, RunConsoleJob(nullptr, ProbeCommand(report, code), L"Code: ", 0x2F, SW_HIDE))
        << code;
  }
}

TEST_F(ConsoleRunner, MissingProgramGivesMinusOneAndNoConsole) {
  const wchar_t* const commands[] = {
      L"no_such_program_tavix.exe -y",
      L"\"Z:\\no\\such\\folder\\FFmpeg.exe\" -i x",
      L"",
  };
  for (const wchar_t* command : commands) {
    SCOPED_TRACE(Utf8(command));
    SetLastError(0);
    EXPECT_EQ(-1, RunConsoleJob(nullptr, command, L"Missing job: ", 0x1F, SW_SHOWNORMAL));
    EXPECT_NE(0u, GetLastError());
    EXPECT_FALSE(WindowTitledExists(L"Missing job: "));
  }
  SetLastError(0);
  EXPECT_EQ(-1, RunConsoleJob(nullptr, L"no_such_program_tavix.exe", L"", 0x1F, SW_HIDE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

TEST_F(ConsoleRunner, ChildStartsInTheCurrentFolder) {
  // Any name a user may give a folder, the console_probe.exe is found beside us.
  const std::wstring odd = FreshFolder(L"console_runner_cwd %OS% & ^!x! (1) ;,= "
                                       L"\u0416\u4E2D\U0001F600");
  ASSERT_TRUE(SetCurrentDirectoryW(odd.c_str())) << GetLastError() << " " << Utf8(odd);
  const std::wstring report = folder + L"cwd.txt";
  EXPECT_EQ(5, RunConsoleJob(nullptr, ProbeCommand(report, 5), L"Folder: ", 0x2F, SW_HIDE));
  std::wstring expected = odd;
  expected.pop_back();  // GetCurrentDirectory gives no trailing backslash
  EXPECT_EQ(Utf8(expected), ReadReport(report)["cwd"]);
}

int timerTicks = 0;
bool postedMessageSeen = false;
int paints = 0;
bool sentMessageSeen = false;

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++timerTicks; }

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_APP + 7) {
    postedMessageSeen = true;
    return 0;
  }
  if (message == WM_APP + 8) {  // sent from another thread
    sentMessageSeen = true;
    return 77;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    ++paints;
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

double ProcessCpuSeconds() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

// A window of this thread whose procedure records what reaches it.
HWND RecordingWindow() {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"RunnerTestWindow";
  RegisterClassW(&windowClass);  // fails harmlessly the second time
  return CreateWindowExW(0, L"RunnerTestWindow", L"runner test", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST_F(ConsoleRunner, DispatchesMessagesWhileWaitingWithoutSpinning) {
  HWND window = RecordingWindow();
  ASSERT_NE(nullptr, window);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG pending;
  while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&pending);
  timerTicks = 0;
  postedMessageSeen = false;
  sentMessageSeen = false;
  paints = 0;
  PostMessageW(window, WM_APP + 7, 0, 0);
  InvalidateRect(window, nullptr, TRUE);  // must be repainted during the wait
  // Another thread sends a message half a second into the wait, as a window
  // inspector or a shell hook would; SendMessage blocks until it is handled.
  struct Sender {
    HWND window;
    DWORD_PTR answer = 0;
  } sender{window};
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](void* parameter) -> DWORD {
        auto* s = static_cast<Sender*>(parameter);
        Sleep(500);
        SendMessageTimeoutW(s->window, WM_APP + 8, 0, 0, SMTO_BLOCK, 5000, &s->answer);
        return 0;
      },
      &sender, 0, nullptr);
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, CountTick);
  LARGE_INTEGER frequency, begin, end;
  QueryPerformanceFrequency(&frequency);
  const double cpuBefore = ProcessCpuSeconds();
  QueryPerformanceCounter(&begin);
  const std::wstring report = folder + L"wait.txt";
  EXPECT_EQ(9, RunConsoleJob(window, ProbeCommand(report, 9, 2000), L"Wait: ", 0x2F, SW_HIDE));
  QueryPerformanceCounter(&end);
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  KillTimer(nullptr, timer);
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
  DestroyWindow(window);
  EXPECT_TRUE(sentMessageSeen);
  EXPECT_EQ(77u, sender.answer);
  EXPECT_GE(paints, 1);
  const double wall = static_cast<double>(end.QuadPart - begin.QuadPart) / frequency.QuadPart;
  EXPECT_TRUE(postedMessageSeen);
  // A 50 ms timer over a 2-second child: most of its ticks came through.
  EXPECT_GE(timerTicks, 10);
  // Busy polling would keep this process on a core for the whole wait.
  EXPECT_LT(cpu, 0.25 * wall) << "cpu " << cpu << " s of " << wall << " s";
}

TEST_F(ConsoleRunner, DispatchesAMessageAlreadyLookedAtButNotRemoved) {
  HWND window = RecordingWindow();
  ASSERT_NE(nullptr, window);
  MSG pending;
  while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&pending);
  postedMessageSeen = false;
  PostMessageW(window, WM_APP + 7, 0, 0);
  // Looked at, left in the queue: a plain wait for new input would not wake
  // for it until the child ends.
  ASSERT_TRUE(PeekMessageW(&pending, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_EQ(pending.message, static_cast<UINT>(WM_APP + 7));
  const std::wstring report = folder + L"peek.txt";
  EXPECT_EQ(4, RunConsoleJob(window, ProbeCommand(report, 4, 1000), L"Peek: ", 0x2F, SW_HIDE));
  EXPECT_TRUE(postedMessageSeen) << "dispatched during the wait";
  DestroyWindow(window);
}

TEST_F(ConsoleRunner, StandardErrorGoesIntoTheFile) {
  const std::wstring errors = folder + L"errors %OS% & (\u0416).txt";
  WriteFileBytes(errors, std::string(5000, 'x'));  // an older, longer report
  const std::wstring report = folder + L"redirect.txt";
  EXPECT_EQ(4, RunConsoleJobToFile(nullptr, ProbeCommand(report, 4), L"Redirect: ", 0x2F,
                                   SW_HIDE, errors));
  EXPECT_EQ("console_probe: standard error line\r\n", ReadFileBytes(errors));
  auto values = ReadReport(report);
  EXPECT_EQ("disk", values["stderr"]);
  EXPECT_EQ("console", values["stdin"]);  // FFmpeg still hears its Q key
  EXPECT_EQ("console", values["stdout"]);
  EXPECT_EQ("136x64", values["countChars"]);
  EXPECT_EQ(Utf8(std::wstring(L"Redirect: ") + kEnglishNote), values["startTitle"]);
}

TEST_F(ConsoleRunner, RedirectedJobThatCannotStart) {
  // Missing program: -1, and the file is there but empty.
  const std::wstring errors = folder + L"missing.txt";
  WriteFileBytes(errors, "stale");
  EXPECT_EQ(-1, RunConsoleJobToFile(nullptr, L"no_such_program_tavix.exe", L"x", 0x2F, SW_HIDE,
                                    errors));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_TRUE(ReadFileBytes(errors).empty());
  // A report file that cannot be made: the child does not run.
  const std::wstring report = folder + L"never.txt";
  EXPECT_EQ(-1, RunConsoleJobToFile(nullptr, ProbeCommand(report, 0), L"x", 0x2F, SW_HIDE,
                                    folder + L"no\\such\\folder\\errors.txt"));
  EXPECT_FALSE(PathExists(report));
  // A report whose path never frees (here a folder in its place, refused as a
  // pending file is): given up after the wait, and the child does not run.
  const std::wstring taken = folder + L"taken.txt";
  ASSERT_TRUE(CreateDirectoryW(taken.c_str(), nullptr));
  EXPECT_EQ(-1, RunConsoleJobToFile(nullptr, ProbeCommand(report, 0), L"x", 0x2F, SW_HIDE, taken));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_FALSE(PathExists(report));
}

// Another process holds the report's path a moment longer: a deleted report
// still pending, or a scanner looking at it. Refused with "access denied" or
// a sharing violation, the runner tries again until it is free (at most 2 s)
// and runs the child as usual. The holder lets go 300 ms after the runner's
// first try.
TEST_F(ConsoleRunner, ReportStillHeldElsewhereIsWaitedFor) {
  for (const wchar_t* kind : {L"folder", L"file"}) {
    SCOPED_TRACE(Utf8(kind));
    const std::wstring errors = folder + L"held_" + kind + L".txt";
    const std::wstring report = folder + L"held_" + kind + L"_probe.txt";
    const std::wstring events = L"tavix_runner_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" + kind;
    const ScopedHandle ready(CreateEventW(nullptr, TRUE, FALSE, (events + L"_ready").c_str()));
    const ScopedHandle go(CreateEventW(nullptr, TRUE, FALSE, (events + L"_go").c_str()));
    ASSERT_TRUE(ready && go);
    RunningProgram holder = StartProgram(std::wstring(L"path_holder.exe ") + kind + L" " + Quoted(errors) + L" " +
                                             events + L"_ready " + events + L"_go 300",
                                         L"", L"", false);
    ASSERT_TRUE(holder.process) << holder.startError;
    const HANDLE waited[] = {ready.get(), holder.process.get()};
    ASSERT_EQ(WaitForMultipleObjects(2, waited, FALSE, 60000), WAIT_OBJECT_0) << "the holder holds the path";
    SetEvent(go.get());
    EXPECT_EQ(4, RunConsoleJobToFile(nullptr, ProbeCommand(report, 4), L"Held: ", 0x2F, SW_HIDE, errors));
    EXPECT_EQ("console_probe: standard error line\r\n", ReadFileBytes(errors));
    EXPECT_EQ("disk", ReadReport(report)["stderr"]);
    const ProgramResult held = FinishProgram(holder, 60000);
    EXPECT_EQ(held.exitCode, 0u) << "the holder let go of the path: " << held.output;
  }
}

}  // namespace

namespace {

HWND keyTarget = nullptr;
int keyAttempts = 0;
std::wstring keyTitle;

// Types "q" into the FFmpeg console once it is there, as a user would.
void CALLBACK PressQ(HWND, UINT, UINT_PTR, DWORD) {
  HWND console = FindWindowW(nullptr, keyTitle.c_str());
  if (!console || ++keyAttempts < 10) return;  // let FFmpeg get going first
  if (keyTarget == console) return;
  keyTarget = console;
  PostMessageW(console, WM_KEYDOWN, 'Q', 0x00100001);
  PostMessageW(console, WM_CHAR, 'q', 0x00100001);
  PostMessageW(console, WM_KEYUP, 'Q', 0xC0100001);
}

TEST_F(ConsoleRunner, QInTheFfmpegConsoleEndsTheJobNormally) {
  const std::wstring output = folder + L"stopped.mkv";
  // A title of its own: other test programs may run FFmpeg consoles meanwhile.
  keyTitle = std::wstring(L"FFmpeg (runner test): ") + kEnglishNote;
  keyTarget = nullptr;
  keyAttempts = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, PressQ);
  const int code = RunConsoleJob(
      nullptr,
      L"FFmpeg.exe -y -re -f lavfi -i testsrc=size=160x120:rate=10 -t 60 -c:v libx264 "
      L"-preset ultrafast \"" + output + L"\"",
      L"FFmpeg (runner test): ", 0x1F, SW_SHOWNOACTIVATE);
  KillTimer(nullptr, timer);
  EXPECT_NE(nullptr, keyTarget) << "the console window was not found";
  EXPECT_EQ(0, code);
  // A usable file, far shorter than the 60 s asked for.
  ProgramResult probe = RunProgram(L"FFmpeg.exe -hide_banner -nostdin -i \"" + output + L"\"");
  EXPECT_NE(std::string::npos, probe.output.find("Duration: 00:00:0")) << probe.output;
}

}  // namespace
