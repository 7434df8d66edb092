// Settings beside working state that came back: the first two may stay.
#pragma once
#include <string>

extern std::wstring sourceFolder;
extern bool hevc;
extern const bool fixedAtStart;
extern std::wstring currentFile;
