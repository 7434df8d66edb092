// Stands in for FFmpeg.exe in a programs folder of its own: appends its
// arguments as one UTF-8 line to ffmpeg_commands.txt beside it, then runs the
// real FFmpeg named in real_ffmpeg.txt beside it with the same arguments,
// the same standard handles and console, and ends with its exit code.
#include <windows.h>

#include <algorithm>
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

// The runs of the recording FFmpeg.exe under way now: one marker file each
// in running\ beside it.
size_t RunsUnderWay(const std::wstring& folder) {
  WIN32_FIND_DATAW found = {};
  const ScopedFind search = OwnedSearch(FindFirstFileW((folder + L"running\\*.run").c_str(), &found));
  if (!search) return 0;
  size_t count = 0;
  do ++count;
  while (FindNextFileW(search.get(), &found));
  return count;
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
  // hold_runs.txt, "N TEXT": every run counts the runs under way beside it
  // all its life and appends the most it saw to runs_at_once.txt; the first
  // N runs whose arguments hold TEXT wait (at most 60 s) until N runs are
  // under way, then a moment more, so that a run started beside them meets
  // them for sure.
  const std::string hold = ReadFileBytes(folder + L"hold_runs.txt");
  char* holdText = nullptr;
  const long holding = std::strtol(hold.c_str(), &holdText, 10);
  bool held = false;
  std::wstring marker;
  if (!hold.empty()) {
    if (holding > 0 && *holdText == ' ' && Utf8(arguments).find(holdText + 1) != std::string::npos) {
      const std::string counted = ReadFileBytes(folder + L"held_count.txt");
      const long before = counted.empty() ? 0 : std::strtol(counted.c_str(), nullptr, 10);
      held = before < holding;
      WriteFileBytes(folder + L"held_count.txt", std::to_string(before + 1));
    }
    marker = folder + L"running\\" + std::to_wstring(GetCurrentProcessId()) + L".run";
    WriteFileBytes(marker, "");
  }
  if (turn) ReleaseMutex(turn);
  release.turn = nullptr;
  size_t most = marker.empty() ? 0 : RunsUnderWay(folder);
  if (held) {
    for (int i = 0; i < 3000 && RunsUnderWay(folder) < static_cast<size_t>(holding); ++i) Sleep(20);
    for (int i = 0; i < 100; ++i) {
      Sleep(20);
      most = std::max(most, RunsUnderWay(folder));
    }
  }

  // delayed_runs.txt, "MS": every run waits that long before FFmpeg starts,
  // as a long analysis keeps running (a killed tavix must not leave it).
  const unsigned long delay = std::strtoul(ReadFileBytes(folder + L"delayed_runs.txt").c_str(), nullptr, 10);
  if (delay > 0) Sleep(delay);

  const std::wstring real = FromUtf8(ReadFileBytes(folder + L"real_ffmpeg.txt"));
  std::wstring command = L"\"" + real + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ScopedProcess process;
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    SayOnStandardError("ffmpeg_recorder: could not start " + Utf8(real) + ", error " +
                       std::to_string(GetLastError()) + "\r\n");
    if (!marker.empty()) DeleteFileW(marker.c_str());
    return 9009;
  }
  if (marker.empty()) {
    WaitForSingleObject(process.hProcess, INFINITE);
  } else {
    while (WaitForSingleObject(process.hProcess, 20) == WAIT_TIMEOUT) most = std::max(most, RunsUnderWay(folder));
    most = std::max(most, RunsUnderWay(folder));
    if (turn) WaitForSingleObject(turn, 60000);
    RecordLine(folder + L"runs_at_once.txt", std::to_string(most) + "\n", "ffmpeg_recorder");
    DeleteFileW(marker.c_str());
    if (turn) ReleaseMutex(turn);
  }
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}
