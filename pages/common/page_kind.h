// Which page a folder gets.
#pragma once
#include <string>

constexpr int kNoPage = 0;
constexpr int kVideoPage = 1;
constexpr int kAudioPage = 2;

// Audio page when the folder (with its backslash) holds an .m4a, .mp3,
// .opus or .ogg file that is not one of our outputs; else video page when
// the first list entry is .mp4 or .webm; else none.
int PageKindOf(const std::wstring& folder, const std::wstring& firstEntry);
// Whether a list entry becomes an item of the video page.
bool IsVideoPageName(const std::wstring& name);
