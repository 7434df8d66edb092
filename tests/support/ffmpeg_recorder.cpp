/*
 * Sets up a folder where ffmpeg_recorder.exe stands under the name FFmpeg.exe, and reads back the
 * text files kept there. The path from RecordingPrograms is handed to the other functions, which
 * append file names directly, so it must end in a backslash. All state lives in those files:
 * CountRunsAtOnce clears the old counts before a measurement, and MostRunsAtOnce reads them
 * afterwards.
 */
#include "support/ffmpeg_recorder.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "core/scoped_handle.h"
#include "support/paths.h"

std::wstring RecordingPrograms(const std::wstring& name, bool withTavix) {
  const std::wstring folder = FreshFolder(name);
  // A failed copy gives an empty path, which callers must check before using it as a folder.
  if (!CopyFileW((BinFolder() + L"ffmpeg_recorder.exe").c_str(), (folder + L"FFmpeg.exe").c_str(), FALSE))
    return {};
  if (withTavix && !CopyFileW(TavixExe().c_str(), (folder + L"tavix.exe").c_str(), FALSE)) return {};
  WriteFileBytes(folder + L"real_ffmpeg.txt", Utf8(FfmpegExe()));
  return folder;
}

std::vector<std::string> RecordedCommands(const std::wstring& programs) {
  const std::string log = ReadFileBytes(programs + L"ffmpeg_commands.txt");
  std::vector<std::string> lines;
  size_t start = 0;
  // Only text closed by '\n' counts as a line: "a\nb" yields just "a".
  for (size_t end = log.find('\n'); end != std::string::npos; end = log.find('\n', start)) {
    lines.push_back(log.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void ForgetRecordedCommands(const std::wstring& programs) {
  DeleteFileW((programs + L"ffmpeg_commands.txt").c_str());
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

void CountRunsAtOnce(const std::wstring& programs, size_t hold, const std::string& text) {
  DeleteFileW((programs + L"runs_at_once.txt").c_str());
  DeleteFileW((programs + L"held_count.txt").c_str());
  CreateDirectoryW((programs + L"running").c_str(), nullptr);
  // Markers of runs that were ended from outside.
  WIN32_FIND_DATAW found = {};
  const ScopedFind search = OwnedSearch(FindFirstFileW((programs + L"running\\*.run").c_str(), &found));
  if (search) {
    // FindFirstFileW has already filled in the first match, so deleting comes before asking for
    // the next.
    do DeleteFileW((programs + L"running\\" + found.cFileName).c_str());
    while (FindNextFileW(search.get(), &found));
  }
  // Written last, once old counts and markers are gone; 3 and "x" give "3 x".
  WriteFileBytes(programs + L"hold_runs.txt", std::to_string(hold) + " " + text);
}

void StopCountingRunsAtOnce(const std::wstring& programs) {
  // Leaves runs_at_once.txt alone, so MostRunsAtOnce still works afterwards.
  DeleteFileW((programs + L"hold_runs.txt").c_str());
}

size_t MostRunsAtOnce(const std::wstring& programs) {
  const std::string counts = ReadFileBytes(programs + L"runs_at_once.txt");
  size_t most = 0;
  for (size_t at = 0; at < counts.size();) {
    const size_t end = counts.find('\n', at);
    // Without a final '\n', substr stops at the end of the text, so "2\n3" gives 3.
    most = std::max<size_t>(most, std::strtoul(counts.substr(at, end - at).c_str(), nullptr, 10));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return most;
}
