// The file list: scanning the source folder and the selection line.
#pragma once
#include <windows.h>
#include <string>

void ScanSourceFolder(HWND window);
// The name ends in one of the media masks ("*.mp4", "*.wm?", ...).
bool IsMediaName(const std::wstring& name);
void ShowSelectionInfo(HWND window);
