// Source and target folders: picker, Explorer, list selection, dropped files.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <string>

#include "core/settings.h"  // kSettingsKey

// WM_COMMAND for a folder or selection control; false for other ids.
bool HandleFolderCommand(HWND window, int id, int notification);
void HandleDroppedFiles(HWND window, HDROP drop);
void OpenFolderInExplorer(HWND window, const std::wstring& folder);
// Explorer on the file's folder with the file selected.
void ShowFileInExplorer(HWND window, const std::wstring& path);
void SelectAllFiles(HWND window);

constexpr const wchar_t* kSourceValue = L"SourceFolder";
constexpr const wchar_t* kTargetValue = L"TargetFolder";
