// Registry values, the user's shell folders and the folder picker.
#pragma once
#include <windows.h>
#include <string>

// The program's own values, under HKEY_CURRENT_USER.
constexpr const wchar_t* kSettingsKey = L"SOFTWARE\\Orvane\\tavix";

std::wstring ReadRegistryText(HKEY root, const wchar_t* subKey, const wchar_t* valueName);
// With text == nullptr only the key is created.
bool WriteRegistryText(HKEY root, const wchar_t* subKey, const wchar_t* valueName,
                       const wchar_t* text);
bool WriteRegistryNumber(HKEY root, const wchar_t* subKey, const wchar_t* valueName, DWORD number);
std::wstring UserShellFolder(const wchar_t* valueName);
// path: in, the start folder; out, the chosen folder (no trailing backslash).
bool BrowseForFolder(HWND owner, std::wstring& path, const wchar_t* title);
// Rewrites old German folder names in a picked path (first occurrence of
// each, ignoring case): "\Eigene Dateien" becomes "\Documents" and so on.
void ReplaceLegacyFolderNames(std::wstring& path);
