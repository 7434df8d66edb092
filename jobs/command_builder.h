// Turns the option controls, the option flags and one file into the FFmpeg
// command of the per-file job.
#pragma once
#include <windows.h>
#include <string>

extern std::wstring commandLine;  // the command being built and run
extern std::wstring outputPath;   // quoted output path of the job in work
extern std::wstring extraText;    // Cut/Extra text after cut and macro expansion
extern bool addSubtitlesMark;     // the "CC" macro added a subtitle input
extern bool subtitleFollowUp;     // extract subtitles after the main run

int RunFileJob(HWND window);
bool IsPlainPath(const std::wstring& text);
void AppendLetterboxFilter(int savedSizeIndex);
