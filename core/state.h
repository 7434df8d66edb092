// The process-wide settings, and nothing else: what is decided once for the
// whole process or chosen by the user for every job and page that follows.
// One thread owns them; the dialog procedure sets them, the jobs and the
// page writers read them.
//   - Start-up facts, fixed once the window is open: the UI language, the
//     layout unit and the editing font, where the system's program folders,
//     the temporary folder and the program itself are, and whether this run
//     refreshes a page (htmlRefreshMode).
//   - The user's choices that outlive one job: the source and target
//     folders (kept in the registry between runs), the window's capture
//     mode, the Test button's mode for the batch it starts (cleared after
//     each batch), and the option flags the Alt keys and the system menu
//     switch (shown in the window title).
// What one job, page or command works on is a value passed to it (the job
// is a JobBuild, the page being written a VideoPage, a probe's findings its
// result), never a variable here; a new global belongs in this list only if
// it is such a setting (tools/code-counts.js keeps the list).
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

// Start-up facts.
extern int dialogUnit;
extern HFONT monoFont;                   // the command-editing dialog's font
extern std::wstring programFilesDir;     // ends with a backslash
extern std::wstring programFilesX86Dir;  // ends with a backslash
extern std::wstring tempFolder;
extern std::wstring programFolder;
extern bool htmlRefreshMode;

// The user's choices.
extern std::wstring sourceFolder;        // ends with a backslash once set
extern std::wstring targetFolder;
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

