// Where setup puts things, the keys it writes, and its exit codes.
#pragma once
#include <string>

constexpr const wchar_t* kUninstallKey =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tavix";
// Written by earlier releases; removed at install.
constexpr const wchar_t* kOldUninstallKey =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tavix - FFmpeg GUI";
constexpr const wchar_t* kShortcutName = L"tavix - FFmpeg GUI.lnk";
// The files copied from beside the setup program into the install folder.
// mkvmerge.exe may be missing: only MPEG-TS remuxing needs it.
constexpr const wchar_t* kFfmpegFile = L"ffmpeg.exe";
constexpr const wchar_t* kMkvmergeFile = L"mkvmerge.exe";
constexpr const wchar_t* kInstalledCompanions[] = {kFfmpegFile, kMkvmergeFile, L"kestrum.pdf"};

// Process exit codes.
constexpr int kInstallDone = 0;       // also: install declined
constexpr int kHandedToElevated = 1;  // an elevated copy carries on
constexpr int kUninstallDeclined = 2;
constexpr int kUninstallDone = 3;
constexpr int kSetupFailed = 4;       // something could not be installed or removed
constexpr int kNothingToUninstall = 5;  // nothing of tavix's was there: nothing removed

// Paths without a trailing backslash, environment expanded.
std::wstring InstallParentFolder();  // %ProgramW6432%\Orvane
std::wstring InstallFolder();        // %ProgramW6432%\Orvane\tavix
std::wstring InstalledProgram();     // install folder + \tavix.exe
std::wstring StartMenuParentFolder();
std::wstring StartMenuFolder();
std::wstring OldProgramFolder();     // the 32-bit folder of earlier releases
// The shortcut and the one of earlier releases.
std::wstring ShortcutPath();
std::wstring OldShortcutPath();

// Runs "cmd.exe <parameters>" hidden, not waited for, from the system folder
// (so it never holds one of the folders it removes open).
void StartHiddenCommand(const std::wstring& parameters);
// "RD /S /Q" and the folder in double quotes.
std::wstring RemoveFolderCommand(const std::wstring& folder);
