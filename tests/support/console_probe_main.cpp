// A child for the console runner's tests: reports how it was started (its
// start-up information, console, current directory and standard handles)
// into a file, writes a line to standard error, and ends with a given code.
//   console_probe.exe REPORT_FILE EXIT_CODE [SLEEP_MS]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "core/scoped_handle.h"
#include "support/paths.h"
#include "support/text_lines.h"

namespace {

// Uppercase digits without prefix or padding: 0x101 is reported as "101" and zero as "0".
std::string Hex(unsigned long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lX", value);
  return text;
}

// The order of the questions matters: GetFileType also answers FILE_TYPE_CHAR for a console, so
// GetConsoleMode, which succeeds for console handles alone, is asked first. "char" is then left
// for other character devices such as NUL.
const char* HandleKind(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return "none";
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return "console";
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: return "disk";
    case FILE_TYPE_PIPE: return "pipe";
    case FILE_TYPE_CHAR: return "char";
    default: return "other";
  }
}

// Under Wine, the personality flags of the Linux process behind this one,
// as a Linux child of it sees them (a child inherits them; a file opened
// through Wine would be opened by the wineserver, another process). Empty
// elsewhere.
std::string LinuxPersonality(const std::wstring& report) {
  using Spawn = LONG(WINAPI*)(char* const*, int);
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto spawn = reinterpret_cast<Spawn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!spawn || !unixName) return {};
  const std::wstring file = report + L".personality";
  const ScopedHeapMem<char*> unixFile(unixName(file.c_str()));
  if (!unixFile) return {};
  std::string script = "cat /proc/self/personality > '" + std::string(unixFile.get()) + "'";
  char shell[] = "/bin/sh", option[] = "-c";
  char* const arguments[] = {shell, option, script.data(), nullptr};
  if (spawn(arguments, 1) != 0) return {};
  const std::vector<std::string> lines = SplitLines(ReadFileBytes(file), "\n");
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 99;
  const int exitCode = _wtoi(argv[2]);
  const DWORD sleepMs = argc > 3 ? static_cast<DWORD>(_wtoi(argv[3])) : 0;

  STARTUPINFOW si = {};
  si.cb = sizeof si;
  GetStartupInfoW(&si);
  std::string report;
  report += "flags=" + Hex(si.dwFlags) + "\n";
  report += "position=" + std::to_string(si.dwX) + "," + std::to_string(si.dwY) + "\n";
  report += "countChars=" + std::to_string(si.dwXCountChars) + "x" +
            std::to_string(si.dwYCountChars) + "\n";
  report += "fill=" + Hex(si.dwFillAttribute) + "\n";
  report += "show=" + std::to_string(si.wShowWindow) + "\n";
  report += "startTitle=" + (si.lpTitle ? Utf8(si.lpTitle) : std::string()) + "\n";

  wchar_t title[2048] = {};
  GetConsoleTitleW(title, 2048);
  report += "consoleTitle=" + Utf8(title) + "\n";
  CONSOLE_SCREEN_BUFFER_INFO buffer = {};
  ScopedHandle screen = OwnedFileHandle(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                    OPEN_EXISTING, 0, nullptr));
  if (screen && GetConsoleScreenBufferInfo(screen.get(), &buffer)) {
    report += "buffer=" + std::to_string(buffer.dwSize.X) + "x" +
              std::to_string(buffer.dwSize.Y) + "\n";
    report += "attributes=" + Hex(buffer.wAttributes) + "\n";
  }
  screen.reset();
  HWND console = GetConsoleWindow();
  report += std::string("consoleVisible=") + (console && IsWindowVisible(console) ? "1" : "0") +
            "\n";

  wchar_t folder[4096] = {};
  GetCurrentDirectoryW(4096, folder);
  report += "cwd=" + Utf8(folder) + "\n";
  report += std::string("stdin=") + HandleKind(STD_INPUT_HANDLE) + "\n";
  report += std::string("stdout=") + HandleKind(STD_OUTPUT_HANDLE) + "\n";
  report += std::string("stderr=") + HandleKind(STD_ERROR_HANDLE) + "\n";
  report += "priority=" + Hex(GetPriorityClass(GetCurrentProcess())) + "\n";
  report += "personality=" + LinuxPersonality(argv[1]) + "\n";

  // What a redirected standard error should receive.
  const char line[] = "console_probe: standard error line\r\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, sizeof line - 1, &written, nullptr);

  WriteFileBytes(argv[1], report);
  if (sleepMs) Sleep(sleepMs);
  return exitCode;
}
