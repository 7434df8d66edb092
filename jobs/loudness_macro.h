// The Cut/Extra keyword -R128 (or -R128=-16 for another integrated target):
// EBU R128 loudness normalisation in two passes, loudnorm's analysis of the
// source first, then the conversion with the measured values.
#pragma once
#include <windows.h>
#include <string>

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

// The second pass's audio arguments: the filters before loudnorm (empty or
// ending with a comma), loudnorm with the measured values, linear where the
// peak allows the plain gain, its own report, and the source's sample rate
// (loudnorm would give 192 kHz).
std::wstring LoudnormArguments(const LoudnessMeasurement& measured, const std::wstring& filtersBefore,
                               const std::wstring& target);

// The source's rate when the encoder ("aac", "libmp3lame", ...) takes it,
// else the nearest one it takes; an encoder not known here takes any.
int SupportedRate(const std::wstring& encoder, int sourceRate);
// In the finished command: the rate after the loudnorm filter, fitted to the
// audio encoder the command ends up with.
void FitLoudnessRate(std::wstring& command);

// Applies the keyword to the build's Cut/Extra text (only with Cut/Extra on): measures the
// source and puts the filter in the keyword's place. kBuildStopped when the
// source has no audio to measure, is too short to measure, or the line's
// options hide which audio is written (the user is told each time);
// kBuildFailed when the analysis itself failed.
// `owner` owns the boxes and the analysis's console.
BuildStatus ApplyLoudnessMacro(HWND owner, JobBuild& build);
