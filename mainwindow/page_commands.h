// The Play command (the current file in the first player found) and the
// HTML command (the folder's media page).
#pragma once
#include <windows.h>

void PlayCurrentFile(HWND window);
void WriteFolderPage(HWND window);
// While the HTML command works, dropped folders are ignored: the page is
// written for the folder and entries it started with.
bool PageCommandRunning();
