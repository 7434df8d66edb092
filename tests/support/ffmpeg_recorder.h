// A programs folder whose FFmpeg.exe records every command line it is
// given before it runs the real FFmpeg.exe (ffmpeg_recorder_main.cpp).
// A file silent_runs.txt there, "COUNT TEXT", makes the next COUNT runs whose
// arguments hold TEXT end with 0 at once, without FFmpeg and without output;
// delayed_runs.txt, "MS", makes every run wait MS milliseconds before it starts
// FFmpeg.
#pragma once
#include <string>
#include <vector>

// build\testwork\NAME\ with the recording FFmpeg.exe (and, when withTavix,
// a copy of tavix.exe beside it); empty when it could not be set up.
std::wstring RecordingPrograms(const std::wstring& name, bool withTavix = false);
// The command lines recorded so far, in order, without "FFmpeg.exe".
std::vector<std::string> RecordedCommands(const std::wstring& programs);
void ForgetRecordedCommands(const std::wstring& programs);
// The same lines in sorted order: a refresh runs its items' FFmpeg runs
// several at once, so only which runs were made, and how often, is fixed.
std::vector<std::string> Sorted(std::vector<std::string> lines);

// From now on every run counts the runs under way beside it, and the first
// `hold` runs whose arguments hold `text` wait until that many runs are
// under way (hold_runs.txt), so a test sees that many at once for sure.
void CountRunsAtOnce(const std::wstring& programs, size_t hold = 0, const std::string& text = "");
void StopCountingRunsAtOnce(const std::wstring& programs);
// The most runs under way at once that any run saw since CountRunsAtOnce;
// never more than there were.
size_t MostRunsAtOnce(const std::wstring& programs);
