/*
 * Makes a video's poster image and WebVTT subtitles beside it with FFmpeg, each kind described by
 * one constant Extraction. The command text, the run prepared ahead and the run made on the spot
 * all come from that record through CommandFor, so they agree for the same video path. A target
 * that exists and is not empty is left as it is unless a run made ahead is still waiting for it.
 * An empty target is deleted after the run, so the next attempt finds it missing.
 */
#include "pages/video/media_extraction.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/media_probes.h"

namespace {

struct Extraction {
  const wchar_t* ending;
  const wchar_t* arguments;
  const wchar_t* title;
  const char* streamMarker;  // the input's stream the file is made from
};

// -ss stands after the input, so FFmpeg decodes and drops the first five seconds; a shorter video
// yields no frame.
constexpr Extraction kPoster{L"jpg", L"-ss 5 -vframes 1 -f mjpeg", L"ffmpeg - create poster",
                             "Video: "};
constexpr Extraction kWebVtt{L"vtt", L"-vn -an -c:s webvtt -map 0:s:0", L"ffmpeg - extract WebVTT",
                             "Subtitle: "};

// For C:\v\a.mp4 the poster command ends in "C:\v\a.jpg". -y lets FFmpeg overwrite an empty
// leftover without asking, and the quotes keep paths with spaces whole.
std::wstring CommandFor(const Extraction& extraction, const std::wstring& videoPath) {
  return L"FFmpeg.exe -y -i \"" + videoPath + L"\" " + extraction.arguments + L" \"" +
         ChangeExtension(videoPath, extraction.ending) + L"\"";
}

// Also false for a missing file, which is why CompanionFileExists asks PathExists first.
bool IsEmptyFile(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
         !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.nFileSizeHigh == 0 &&
         data.nFileSizeLow == 0;
}

ReportedRun RunOf(const Extraction& extraction, const std::wstring& videoPath) {
  return ExtractionRun(CommandFor(extraction, videoPath), extraction.title);
}

void Extract(HWND window, const Extraction& extraction, const std::wstring& videoPath) {
  const std::wstring target = ChangeExtension(videoPath, extraction.ending);
  // Made ahead, the run has been tried while the file was missing.
  if (CompanionFileExists(target) && !RunAheadWaiting(RunOf(extraction, videoPath))) return;
  // The command names FFmpeg.exe without a folder. The current directory belongs to the whole
  // process and stays changed after the return.
  SetCurrentDirectoryW(programFolder.c_str());
  const bool ran = RunExtraction(window, CommandFor(extraction, videoPath), extraction.title,
                                 extraction.streamMarker);
  // FFmpeg leaves an empty file when it fails after opening its output.
  if (IsEmptyFile(target)) DeleteFileW(target.c_str());
  if (!ran) ReportMissingItemData(extraction.title, FileNameOfPath(videoPath));
}

}  // namespace

bool CompanionFileExists(const std::wstring& path) {
  return PathExists(path) && !IsEmptyFile(path);
}

std::wstring PosterCommand(const std::wstring& videoPath) { return CommandFor(kPoster, videoPath); }
std::wstring WebVttCommand(const std::wstring& videoPath) { return CommandFor(kWebVtt, videoPath); }

void ExtractPoster(HWND window, const std::wstring& videoPath) {
  Extract(window, kPoster, videoPath);
}

void ExtractWebVtt(HWND window, const std::wstring& videoPath) {
  Extract(window, kWebVtt, videoPath);
}

std::vector<ExtractionAhead> MissingExtractionRuns(const std::wstring& videoPath) {
  std::vector<ExtractionAhead> runs;
  for (const Extraction* extraction : {&kWebVtt, &kPoster}) {
    const std::wstring target = ChangeExtension(videoPath, extraction->ending);
    if (!CompanionFileExists(target)) runs.push_back({target, RunOf(*extraction, videoPath)});
  }
  return runs;
}
