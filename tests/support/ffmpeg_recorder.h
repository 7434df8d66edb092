// A programs folder whose FFmpeg.exe records every command line it is
// given before it runs the real FFmpeg.exe (ffmpeg_recorder_main.cpp).
// A file silent_runs.txt there, "COUNT TEXT", makes the next COUNT runs whose
// arguments hold TEXT end with 0 at once, without FFmpeg and without output;
// held_runs.txt, "MS", makes every run wait MS milliseconds before it starts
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
