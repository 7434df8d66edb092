// Probes that run FFmpeg on a file and read its diagnostic output.
#pragma once
#include <windows.h>
#include <string>

#include "jobs/runs_ahead.h"

extern std::string streamLanguages[8];
extern std::string streamExtensions[8];
extern std::string audioLanguageLetters;

// The FFmpeg runs of the probes and extractions below, for making them ahead
// (runs_ahead.h).
ReportedRun DurationProbeRun(const std::wstring& filePath);
ReportedRun StreamsProbeRun(const std::wstring& filePath);
ReportedRun ExtractionRun(const std::wstring& command, const wchar_t* title);

int ProbeDuration(HWND owner, const std::wstring& filePath);
// kindMarker: "Audio: " or "Subtitle: ".
int ProbeStreams(HWND owner, const char* kindMarker, const std::wstring& filePath);
// The volume filter that brings the file's peak to 0 dB ("-af \"volume=...\""),
// empty when the detection failed.
std::wstring DetectVolumeGain(HWND owner, const std::wstring& filePath);
// That filter as the Cut/Extra box shows it, with its description.
std::wstring VolumeLineShown(const std::wstring& gain);
// First pass of the -R128 macro: loudnorm's analysis of the first audio
// stream for the integrated target (LUFS, as typed, e.g. "-23"), after the
// filters the conversion applies before it (empty, or ending with a comma).
// The filter both passes start with: loudnorm for the integrated target, a
// true peak of -1 dBTP and a loudness range wide enough to stay linear, on
// the stereo the conversions write ("-ac 2"; a surround source's loudness
// changes in the downmix).
std::wstring LoudnessFilterHead(const std::wstring& target);
struct LoudnessMeasurement;
LoudnessMeasurement MeasureLoudness(HWND window, const std::wstring& filePath,
                                    const std::wstring& filtersBefore, const std::wstring& target,
                                    int& exitCode);
// Runs an FFmpeg command (hidden) that makes a file from the input's first
// stream of a kind ("Video: ", "Subtitle: "). false when it failed although
// the input has such a stream, or when FFmpeg never ran: the file is then
// missing for want of a working run, not for want of a stream. A clip with
// nothing to take (no subtitles, shorter than the poster's time) is no
// failure.
bool RunExtraction(HWND window, const std::wstring& command, const wchar_t* title,
                   const char* streamMarker);
// 8-bit path of the written metadata.txt.
std::string WriteChapterFile();
