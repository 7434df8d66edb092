// Whether FFmpeg.exe is there to run: every job, probe and recording needs it.
#pragma once
#include <string>

// Empty when FFmpeg.exe is found where the jobs start it from (beside
// tavix.exe, or on the search path); otherwise the text that says where
// tavix looked and what to do, for the status field and the boxes.
std::wstring FfmpegMissingText();
