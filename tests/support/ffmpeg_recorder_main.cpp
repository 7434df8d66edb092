// Stands in for FFmpeg.exe in a programs folder of its own: appends its
// arguments as one UTF-8 line to ffmpeg_commands.txt beside it, then runs the
// real FFmpeg named in real_ffmpeg.txt beside it with the same arguments,
// the same standard handles and console, and ends with its exit code.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/scoped_handle.h"
#include "support/paths.h"

namespace {

// The command line after the program's own name.
std::wstring Arguments() {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    ++line;
    while (*line && *line != L'"') ++line;
    if (*line) ++line;
  } else {
    while (*line && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

}  // namespace

int wmain() {
  // Started as plain "FFmpeg.exe": its folder comes from the module, not argv.
  wchar_t self[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  std::wstring folder = self;
  folder.resize(folder.rfind(L'\\') + 1);
  const std::wstring arguments = Arguments();
  // tavix starts several at once: the record and the silent count are
  // changed by one at a time.
  HANDLE turn = CreateMutexW(nullptr, FALSE, L"tavix_ffmpeg_recorder_turn");
  if (turn) WaitForSingleObject(turn, 60000);
  struct Release {
    HANDLE turn;
    ~Release() {
      if (turn) ReleaseMutex(turn);
    }
  } release{turn};
  if (!RecordLine(folder + L"ffmpeg_commands.txt", Utf8(arguments) + "\n", "ffmpeg_recorder"))
    return 3;

  // silent_runs.txt, "COUNT CODE TEXT": the next COUNT runs whose arguments
  // hold TEXT end at once with the exit code CODE and write nothing, as when
  // FFmpeg never ran (0, or a start-up failure such as 3221225794).
  const std::string silent = ReadFileBytes(folder + L"silent_runs.txt");
  char* rest = nullptr;
  const long count = std::strtol(silent.c_str(), &rest, 10);
  const unsigned long silentCode = std::strtoul(rest, &rest, 10);
  if (count > 0 && *rest == ' ') {
    const std::string text = rest + 1;
    if (Utf8(arguments).find(text) != std::string::npos) {
      WriteFileBytes(folder + L"silent_runs.txt",
                     std::to_string(count - 1) + " " + std::to_string(silentCode) + " " + text);
      return static_cast<int>(silentCode);
    }
  }
  if (turn) ReleaseMutex(turn);
  release.turn = nullptr;

  // held_runs.txt, "MS": every run waits that long before FFmpeg starts, as
  // a long analysis keeps running (a killed tavix must not leave it).
  const unsigned long hold = std::strtoul(ReadFileBytes(folder + L"held_runs.txt").c_str(), nullptr, 10);
  if (hold > 0) Sleep(hold);

  const std::wstring real = FromUtf8(ReadFileBytes(folder + L"real_ffmpeg.txt"));
  std::wstring command = L"\"" + real + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ScopedProcess process;
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    SayOnStandardError("ffmpeg_recorder: could not start " + Utf8(real) + ", error " +
                       std::to_string(GetLastError()) + "\r\n");
    return 9009;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}
