// The YouTube download script: YD.cmd in the temporary folder, run at once
// in a console of its own.
#pragma once
#include <windows.h>
#include <string>

// Writes YD.cmd and runs it; the script's exit code, or -1 when nothing ran
// (the script could not be written or not be started).
int WriteYouTubeScript(HWND window);

// The script's bytes (UTF-8, CR LF) for downloads into the given folder, with
// the FFmpeg.exe of the install or else the one in programFolder (both
// folders end with a backslash), in the UI language (uiLanguage).
std::string YouTubeScriptText(const std::wstring& targetFolder,
                              const std::wstring& programFolder);
