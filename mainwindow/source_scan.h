// The file list: scanning the source folder and the selection line.
#pragma once
#include <windows.h>
#include <string>

void ScanSourceFolder(HWND window);
void AddMatchingFiles(HWND window, const std::wstring& wildcardPath, int listId, bool reset);
bool IsNotOutputName(const std::wstring& name);
void ShowSelectionInfo(HWND window);
