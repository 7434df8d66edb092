// Posters and default subtitles beside the videos, made by FFmpeg only when
// they are missing.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "jobs/runs_ahead.h"

// B.jpg: the frame at 5 seconds.
void ExtractPoster(HWND window, const std::wstring& videoPath);
// B.vtt: the first subtitle stream as WebVTT.
void ExtractWebVtt(HWND window, const std::wstring& videoPath);
// The command line each would run for the video.
std::wstring PosterCommand(const std::wstring& videoPath);
std::wstring WebVttCommand(const std::wstring& videoPath);
// A companion file that exists and is not empty; a 0-byte file left by a
// failed run counts as missing.
bool CompanionFileExists(const std::wstring& path);
// The runs ExtractWebVtt and ExtractPoster would make for the video now, in
// that order, each with the file it makes.
struct ExtractionAhead {
  std::wstring target;
  ReportedRun run;
};
std::vector<ExtractionAhead> MissingExtractionRuns(const std::wstring& videoPath);
