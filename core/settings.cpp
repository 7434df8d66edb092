#include "core/settings.h"

// Placeholder bodies; the settings layer replaces them.
std::wstring ReadRegistryText(HKEY, const wchar_t*, const wchar_t*) { return {}; }
bool WriteRegistryText(HKEY, const wchar_t*, const wchar_t*, const wchar_t*) { return false; }
bool WriteRegistryNumber(HKEY, const wchar_t*, const wchar_t*, DWORD) { return false; }
std::wstring UserShellFolder(const wchar_t*) { return {}; }
bool BrowseForFolder(HWND, std::wstring&, const wchar_t*) { return false; }
