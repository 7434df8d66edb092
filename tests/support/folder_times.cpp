/*
 * Lists folders along a path from the drive root down, and hands out emptied folders below one
 * fixed root.
 */
#include "support/folder_times.h"

#include <windows.h>

#include "core/scoped_handle.h"
#include "support/paths.h"

void ListEveryFolderOnTheWay(const std::wstring& path) {
  std::wstring whole = path;
  if (whole.empty() || whole.back() != L'\\') whole += L'\\';
  for (size_t at = whole.find(L'\\'); at != std::wstring::npos; at = whole.find(L'\\', at + 1)) {
    WIN32_FIND_DATAW found;
    const ScopedFind search =
        OwnedSearch(FindFirstFileW((whole.substr(0, at + 1) + L"*").c_str(), &found));
    if (!search) continue;
    while (FindNextFileW(search.get(), &found)) {
    }
  }
}

std::wstring FreshPickerFolder(const std::wstring& name) {
  const std::wstring root = L"C:\\tavix-pickers";
  CreateDirectoryW(root.c_str(), nullptr);
  const std::wstring folder = root + L"\\" + name;
  RemoveTree(folder);
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\";
}
