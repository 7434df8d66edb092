#include "support/ffmpeg_recorder.h"

#include <windows.h>

#include <algorithm>

#include "support/paths.h"

std::wstring RecordingPrograms(const std::wstring& name, bool withTavix) {
  const std::wstring folder = FreshFolder(name);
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
