// The Cut/Extra keyword -R128 (or -R128=-16 for another integrated target):
// EBU R128 loudness normalisation in two passes, ebur128's measurement of
// each audio stream of the source first, then the conversion with the gain
// that brings each to the target (and a true-peak limiter where needed).
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "jobs/job_analyses.h"
#include "jobs/job_options.h"
#include "jobs/probe_reports.h"

// Integrated target (LUFS) when the keyword gives none.
constexpr const wchar_t* kDefaultLoudnessTarget = L"-23";

// Where the keyword stands in the text and the target it asks for; false
// when the text holds no "-R128" (case-sensitive).
struct LoudnessKeyword {
  size_t at = 0;
  size_t length = 0;   // "-R128" and its "=value", when one follows
  std::wstring target;  // as typed, e.g. "-16"; the default otherwise
};
bool FindLoudnessKeyword(const std::wstring& text, LoudnessKeyword& keyword);

// How the conversion treats one audio stream: the gain that brings the
// measured loudness to the target, and a true-peak limiter where that gain
// would take the peak too high.
struct StreamGain {
  double gain = 0;  // dB
  bool limited = false;
  std::string sampleRate;  // the source stream's, as FFmpeg printed it
};
// The streams -R128 measures and filters at most (the first eight).
constexpr size_t kMostLoudnessStreams = 8;
// The conversion's audio arguments: per audio stream K written, its filter
// (the filters before the gain, empty or ending with a comma, the stereo
// downmix, the gain, the limiter) and its rate, the source stream's.
std::wstring LoudnessArguments(const std::vector<StreamGain>& streams, const std::wstring& filtersBefore);

// The source's rate when the encoder ("aac", "libmp3lame", ...) takes it,
// else the nearest one it takes; an encoder not known here takes any.
int SupportedRate(const std::wstring& encoder, int sourceRate);
// In the finished command: the rate after the loudnorm filter, fitted to the
// audio encoder the command ends up with.
void FitLoudnessRate(std::wstring& command);

// Applies the keyword to the build's Cut/Extra text (only with Cut/Extra on): measures the
// source (its measurements are the job's analyses) and puts the filters in
// the keyword's place. kBuildStopped when the
// source has no audio to measure, is too short or too quiet to measure, the
// cut starts after its end, or the line's options hide which audio is written
// (the warning waits in `analyses` each time); kBuildFailed when the target
// is none the keyword takes (the failure note says so) or the measurement
// itself failed; kAnalysisNeeded while a measurement has not been made.
BuildStatus ApplyLoudnessMacro(JobBuild& build, JobAnalyses& analyses);
