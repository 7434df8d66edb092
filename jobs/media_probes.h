// Probes that run FFmpeg on a file and read its diagnostic output.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "jobs/runs_ahead.h"

// The FFmpeg runs of the probes and extractions below, for making them ahead
// (runs_ahead.h).
ReportedRun DurationProbeRun(const std::wstring& filePath);
ReportedRun StreamsProbeRun(const std::wstring& filePath);
ReportedRun ExtractionRun(const std::wstring& command, const wchar_t* title);

// What the describing run tells of the file's length: its seconds (0 when
// unknown) and, per audio stream of a known language, that language's
// letter code and a thin space.
struct DurationProbe {
  int seconds = 0;
  std::string audioLetters;
};
DurationProbe ProbeDuration(HWND owner, const std::wstring& filePath);
// The streams of a kind (kindMarker: "Audio: " or "Subtitle: "): how many,
// and for the first eight the language (or the stream's number) and the
// extension an extraction of it takes.
struct StreamsProbe {
  int count = 0;
  std::string languages[8];
  std::string extensions[8];
};
StreamsProbe ProbeStreams(HWND owner, const char* kindMarker, const std::wstring& filePath);
// One run as the probes make it: the result made ahead when one waits
// (TakeRunAhead), else run now and tried once more when it left no report.
RunResult RunReported(HWND owner, const ReportedRun& run);
// The volume filter that brings the file's peak to 0 dB ("-af \"volume=...\""),
// empty when the detection failed: its run, the filter it gave, and both.
ReportedRun VolumeDetectRun(const std::wstring& filePath);
std::wstring VolumeGainOf(const RunResult& run);
std::wstring DetectVolumeGain(HWND owner, const std::wstring& filePath);
// That filter as the Cut/Extra box shows it, with its description.
std::wstring VolumeLineShown(const std::wstring& gain);
// The stereo that the conversions write ("-ac 2"): -R128 measures and
// filters that, since a surround source's loudness changes in the downmix.
constexpr const wchar_t* kStereoDownmix = L"aformat=channel_layouts=stereo";
// The run that measures the loudness of the file's first audio streams by
// ebur128 (LoudnessFromReport reads it), one per chain: stream K after the
// filters chains[K] (empty, or ending with a comma). `title` names the
// console; `shown` shows it (without activation).
ReportedRun LoudnessRun(const std::wstring& filePath, const std::vector<std::wstring>& chains,
                        const wchar_t* title, bool shown);
// A written file read back (hidden): FFmpeg's description of it (duration,
// streams) and, with `audioStreams` > 0, the loudness of that many first
// audio streams as they are (LoudnessFromReport). The report's lines; empty
// when FFmpeg did not run.
std::vector<std::string> ReadBackFile(HWND window, const std::wstring& filePath, size_t audioStreams);
// Runs an FFmpeg command (hidden) that makes a file from the input's first
// stream of a kind ("Video: ", "Subtitle: "). false when it failed although
// the input has such a stream, or when FFmpeg never ran: the file is then
// missing for want of a working run, not for want of a stream. A clip with
// nothing to take (no subtitles, shorter than the poster's time) is no
// failure.
bool RunExtraction(HWND window, const std::wstring& command, const wchar_t* title,
                   const char* streamMarker);
// The chapter file of `file` (a bare name inside sourceFolder): the 8-bit
// path of the written metadata.txt.
std::string WriteChapterFile(const std::wstring& file);
