#include "core/ffmpeg_presence.h"

#include <windows.h>

#include "core/commandline.h"
#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"

namespace {

// Where a job's CreateProcess finds "FFmpeg.exe": the folder of the running
// program, the current folder (programFolder while jobs run), the system
// folders, then the search path.
bool FfmpegFound() {
  if (PathExists(programFolder + L"FFmpeg.exe")) return true;
  std::wstring places = ParentPath(CommandLineArg(0)) + L";" + programFolder;
  wchar_t folder[MAX_PATH];
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length > 0 && length < MAX_PATH) places += L";" + std::wstring(folder);
  length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length > 0 && length < MAX_PATH) places += L";" + std::wstring(folder);
  const DWORD pathLength = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (pathLength > 0) {
    std::wstring path(pathLength, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), pathLength));
    places += L";" + path;
  }
  std::wstring found(32768, L'\0');
  return SearchPathW(places.c_str(), L"FFmpeg.exe", nullptr, static_cast<DWORD>(found.size()),
                     found.data(), nullptr) > 0;
}

}  // namespace

std::wstring FfmpegMissingText() {
  if (FfmpegFound()) return {};
  return UiText(TextId::FfmpegMissingLookedIn) +
         programFolder +
         UiText(TextId::FfmpegMissingPutIt);
}
