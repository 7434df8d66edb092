// Process-wide working state. One thread owns all of it; the dialog
// procedure, the jobs and the page writers read and write it directly.
#pragma once
#include <windows.h>
#include <string>

#include "core/ui_language.h"

// The UI's language: the start-up takes it from the user's locale
// (ChooseUiLanguage), "tavix.exe en" makes it English.
extern UiLanguage uiLanguage;
// The language as a German/English flag, for code and tests that set or read
// it so: "uiGerman = true" chooses German, "uiGerman = false" English, and it
// reads true while German is chosen. It holds nothing itself; uiLanguage does.
struct GermanSwitch {
  const GermanSwitch& operator=(bool german) const {
    uiLanguage = german ? UiLanguage::German : UiLanguage::English;
    return *this;
  }
  operator bool() const { return uiLanguage == UiLanguage::German; }
};
extern const GermanSwitch uiGerman;
extern int dialogUnit;
extern std::wstring programFilesDir;     // ends with a backslash
extern std::wstring programFilesX86Dir;  // ends with a backslash
extern std::wstring sourceFolder;        // ends with a backslash once set
extern std::wstring targetFolder;
extern std::wstring tempFolder;
extern std::wstring programFolder;
extern bool htmlRefreshMode;
extern bool captureMode;
extern bool testRun;
extern bool cropLogoMode;
extern bool normalizeMode;
extern bool shutdownWhenDone;
extern bool highQuality;
extern bool extractSubtitles;
extern bool fastStart;                   // on by default
extern bool hevc;
extern bool audio64k;
extern HFONT monoFont;

