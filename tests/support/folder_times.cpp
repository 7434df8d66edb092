#include "support/folder_times.h"

#include <windows.h>

void ListEveryFolderOnTheWay(const std::wstring& path) {
  std::wstring whole = path;
  if (whole.empty() || whole.back() != L'\\') whole += L'\\';
  for (size_t at = whole.find(L'\\'); at != std::wstring::npos; at = whole.find(L'\\', at + 1)) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((whole.substr(0, at + 1) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    while (FindNextFileW(search, &found)) {
    }
    FindClose(search);
  }
}
