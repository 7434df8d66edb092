// Starts a program from a console of its own, HANDLES telling how:
//   none     as a batch file or a command prompt without redirection starts
//            a program of the GUI subsystem: no standard handles passed
//            (bInheritHandles FALSE, no STARTF_USESTDHANDLES);
//   console  the console itself handed over as its standard output and error.
// Waits for it, then writes into REPORT_FILE, one per line:
//   exit=CODE           (exit=timeout when it still ran after TIMEOUT_MS and was ended)
//   windows=N           visible top-level windows the program showed while it ran
//   console=0|1         whether this program had a console to give
//   screen=TEXT         each row of this console (400 wide) up to its cursor, trailing
//                       blanks cut
//   console_parent.exe HANDLES REPORT_FILE TIMEOUT_MS COMMAND_LINE...
// Start it with CREATE_NEW_CONSOLE (a test program run by CTest has no
// console of its own).
#include <windows.h>

#include <cwchar>
#include <set>
#include <string>

#include "core/scoped_handle.h"
#include "support/paths.h"

namespace {

struct WindowCount {
  DWORD processId;
  std::set<HWND>* seen;
};

BOOL CALLBACK NoteWindow(HWND window, LPARAM data) {
  auto* count = reinterpret_cast<WindowCount*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == count->processId && IsWindowVisible(window)) count->seen->insert(window);
  return TRUE;
}

std::string ScreenRows(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info = {};
  if (!GetConsoleScreenBufferInfo(screen, &info)) return {};
  std::string rows;
  std::wstring row(static_cast<size_t>(info.dwSize.X), L' ');
  for (SHORT y = 0; y < info.dwCursorPosition.Y; ++y) {
    DWORD got = 0;
    if (!ReadConsoleOutputCharacterW(screen, row.data(), info.dwSize.X, COORD{0, y}, &got)) break;
    std::wstring text = row.substr(0, got);
    while (!text.empty() && text.back() == L' ') text.pop_back();
    rows += "screen=" + Utf8(text) + "\n";
  }
  return rows;
}

// Our own command line from its argument `first` on, as it was given
// (quotes and all): the three before it hold no quote inside a token.
std::wstring RestOfCommandLine(int first) {
  const std::wstring line = GetCommandLineW();
  size_t at = 0;
  for (int i = 0; i < first; ++i) {
    while (at < line.size() && line[at] == L' ') ++at;
    bool quoted = false;
    while (at < line.size() && (quoted || line[at] != L' ')) {
      if (line[at] == L'"') quoted = !quoted;
      ++at;
    }
  }
  while (at < line.size() && line[at] == L' ') ++at;
  return line.substr(at);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5) return 99;
  const bool passConsole = std::wstring(argv[1]) == L"console";
  const wchar_t* reportFile = argv[2];
  const DWORD timeoutMs = static_cast<DWORD>(_wtoi(argv[3]));
  std::wstring line = RestOfCommandLine(4);

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  const ScopedHandle screen = OwnedFileHandle(
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherit, OPEN_EXISTING, 0, nullptr));
  // Rows wide enough for a long line unbroken.
  if (screen) SetConsoleScreenBufferSize(screen.get(), COORD{400, 200});
  // Windows gives a GUI program started this way no standard handles; Wine
  // copies the parent's into it all the same. Without ours it has none here
  // either, and only the console to find.
  SetStdHandle(STD_INPUT_HANDLE, nullptr);
  SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
  SetStdHandle(STD_ERROR_HANDLE, nullptr);

  STARTUPINFOW si = {};
  si.cb = sizeof si;
  if (passConsole) {
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = screen.get();
  }
  ScopedProcess child;
  std::string report;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, passConsole, 0, nullptr, nullptr,
                      &si, &child)) {
    report = "exit=not started, error " + std::to_string(GetLastError()) + "\n";
  } else {
    std::set<HWND> seen;
    WindowCount count = {child.dwProcessId, &seen};
    const DWORD start = GetTickCount();
    bool ended = false;
    while (!(ended = WaitForSingleObject(child.hProcess, 20) == WAIT_OBJECT_0) &&
           GetTickCount() - start < timeoutMs)
      EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&count));
    DWORD code = 0;
    if (ended) {
      GetExitCodeProcess(child.hProcess, &code);
      report = "exit=" + std::to_string(code) + "\n";
    } else {
      TerminateProcess(child.hProcess, 259);
      WaitForSingleObject(child.hProcess, 10000);
      report = "exit=timeout\n";
    }
    report += "windows=" + std::to_string(seen.size()) + "\n";
  }
  report += std::string("console=") + (screen ? "1" : "0") + "\n";
  if (screen) report += ScreenRows(screen.get());
  WriteFileBytes(reportFile, report);
  return 0;
}
