// Which list entries become tracks of the audio page, and their covers.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "jobs/runs_ahead.h"

// .mp3, .m4a, .opus or .ogg (any case).
bool IsAudioTrackName(const std::wstring& name);
// For an .mp3 without B.jpg or B.webp beside it in `folder`: FFmpeg
// writes its embedded picture as B.jpg. An empty leftover is removed, so it
// never stands for a cover. Other files: nothing is run.
void ExtractMissingCover(HWND window, const std::wstring& folder, const std::wstring& name);
// The FFmpeg runs the items of these entries of `folder` (audio track names,
// in page order; item = index) will make: the missing covers and the probes.
std::vector<RunAhead> AudioItemRunsAhead(const std::wstring& folder,
                                         const std::vector<std::wstring>& names);
