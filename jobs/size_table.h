// The output sizes of the main window's size list, by index: its labels,
// FFmpeg's size arguments, the 16:9 frames of the letterbox filter and the
// WebM script's size options.
#pragma once
#include <string>

struct OutputSize {
  const wchar_t* label;      // as the size list shows it
  const wchar_t* argument;   // FFmpeg's size option, blanks around it
  int width, height;         // the 16:9 frame of the letterbox filter; 0 for "Original"
  const char* webmArgument;  // the WebM script's size option
};

// CGA, EGA, HD480, HD576, HD720, HD1080, Original.
inline constexpr OutputSize kOutputSizes[] = {
    {L"CGA", L" -s cga ", 320, 180, "-s 320:180"},
    {L"EGA", L" -s 640:360 ", 640, 360, "-s 640:360"},
    {L"HD480", L" -s hd480 ", 852, 480, "-s hd480"},
    {L"HD576", L" -s 1024:576 -r 25 ", 1024, 576, "-s 1024:576"},
    {L"HD720", L" -s hd720 ", 1280, 720, "-s hd720"},
    {L"HD1080", L" -s hd1080 ", 1920, 1080, "-s hd1080"},
    {L"Original", L" ", 0, 0, " "},
};
inline constexpr int kSizeCount = static_cast<int>(sizeof kOutputSizes / sizeof kOutputSizes[0]);
// "Original": the source keeps its size; the last entry.
inline constexpr int kSizeOriginal = kSizeCount - 1;
// HD720, the size the window starts with.
inline constexpr int kSizeStart = 4;

// Size argument for a size index (" " for "Original" and for no selection).
std::wstring SizeArgument(int sizeIndex);
// The 16:9 letterbox filter of a size index; empty for "Original" and none.
std::wstring LetterboxFilterOf(int sizeIndex);
// The logo crop filter of a size index (HD720's for the sizes without one).
std::wstring LogoCropFilterOf(int sizeIndex);
