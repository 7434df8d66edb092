// Process-wide working state. One thread owns all of it; the dialog
// procedure, the jobs and the page writers read and write it directly.
#pragma once
#include <windows.h>
#include <string>

extern bool uiGerman;
extern int dialogUnit;
extern std::wstring programFilesDir;     // ends with a backslash
extern std::wstring programFilesX86Dir;  // ends with a backslash
extern std::wstring sourceFolder;        // ends with a backslash once set
extern std::wstring targetFolder;
extern std::wstring tempFolder;
extern std::wstring programFolder;
extern std::wstring currentFile;         // bare name inside sourceFolder
extern bool htmlRefreshMode;
extern bool captureMode;
extern bool helpShown;
extern bool testRun;
extern bool cropLogoMode;
extern bool normalizeMode;
extern bool formatConversionRun;
extern bool shutdownWhenDone;
extern bool highQuality;
extern bool extractSubtitles;
extern bool fastStart;                   // on by default
extern bool hevc;
extern bool audio64k;
extern int pageKind;                     // 0 none, 1 video page, 2 audio page
extern HFONT monoFont;
extern std::wstring savedDelegationConsole;
extern std::wstring savedDelegationTerminal;

