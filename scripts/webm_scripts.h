// The WebM/Opus converter scripts written into the source folder for the
// user to edit and run: $toWebM.cmd and $concatWebM.cmd.
#pragma once
#include <windows.h>
#include <string>

// Writes both scripts into sourceFolder for the size of the size list's
// index `sizeIndex` (-1: none) and tells the user in a message box.
void WriteWebmScripts(HWND window, int sizeIndex);

// The scripts' bytes (Windows-1252, CR LF) for the UI language in uiLanguage;
// sizeIndex is the selection of the size list (-1: none).
std::string ToWebmScriptText(int sizeIndex);
std::string ConcatWebmScriptText();
