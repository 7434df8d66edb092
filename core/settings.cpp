/*
 * Reads and writes single registry values, looks up the user's shell folders and runs the folder
 * picker. The registry functions each open their own key and close it on return, so no key is
 * shared between calls. The shell folder lookup builds on the text reader and has a second key to
 * fall back on. The picker's start folder reaches its callback through a variable of this file,
 * which must be set before the dialog opens.
 */
#include "core/settings.h"

#include <shlobj.h>

#include <vector>

#include "core/files.h"
#include "core/scoped_handle.h"
#include "core/text.h"

namespace {

// 1,025 wide characters with the terminator, plus the odd byte the program
// always asked for.
constexpr DWORD kRegistryBufferBytes = 2051;

const wchar_t* const kUserShellFolders =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t* const kShellFolders =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Both texts begin with a backslash, so a match starts at the beginning of a folder name.
struct LegacyName {
  const wchar_t* found;
  const wchar_t* replacement;
};
// Old German folder names that still turn up in picked paths.
const LegacyName kLegacyNames[] = {
    {L"\\Documents\\Eigene Bilder", L"\\Pictures"},
    {L"\\Documents\\Eigene Musik", L"\\Music"},
    {L"\\Documents\\Eigene Videos", L"\\Videos"},
    {L"\\Documents\\Kontakte", L"\\Contacts"},
    {L"\\Eigene Dateien", L"\\Documents"},
};

// One picker at a time: its callback needs the start folder.
std::wstring pickerStartFolder;

void SetPickerStatus(HWND picker, const wchar_t* text) {
  SendMessageW(picker, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(text));
}

int CALLBACK PickerCallback(HWND picker, UINT message, LPARAM parameter, LPARAM) {
  switch (message) {
    case BFFM_INITIALIZED: {
      // The start folder ends with a backslash, so its "parent" is itself.
      const std::wstring start = ParentPath(pickerStartFolder);
      // TRUE says that the parameter is a path text and not an item id list.
      SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
      SetPickerStatus(picker, start.c_str());
      return 1;
    }
    case BFFM_SELCHANGED: {
      // Zeroed first, so an item without a file system path leaves the status line empty.
      wchar_t path[MAX_PATH] = {};
      SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(parameter), path);
      SetPickerStatus(picker, path);
      return 1;
    }
  }
  return 0;
}

}  // namespace

// Empty for a missing key, a missing value, an empty text and data of more than 2,051 bytes alike;
// the value's type is not checked.
std::wstring ReadRegistryText(HKEY root, const wchar_t* subKey, const wchar_t* valueName) {
  ScopedRegKey key;
  if (RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) return {};
  // Room for a terminator after the data, whatever its type.
  std::vector<BYTE> buffer(kRegistryBufferBytes + 3, 0);
  DWORD size = kRegistryBufferBytes;
  const LONG status =
      RegQueryValueExW(key.get(), valueName, nullptr, nullptr, buffer.data(), &size);
  if (status != ERROR_SUCCESS) return {};
  // An odd size is rounded up: 5 bytes give 3 units, the last one filled from the zeroed spare
  // bytes.
  std::wstring text(reinterpret_cast<const wchar_t*>(buffer.data()), (size + 1) / 2);
  // Cuts at the first null: "ab" stored with its terminator is 6 bytes, read as 3 units and kept
  // as 2.
  text.resize(wcslen(text.c_str()));
  return text;
}

bool WriteRegistryText(HKEY root, const wchar_t* subKey, const wchar_t* valueName,
                       const wchar_t* text) {
  ScopedRegKey key;
  wchar_t noClass[] = L"";
  // Opens the key when it exists and creates it, with any missing parents, when it does not.
  if (RegCreateKeyExW(root, subKey, 0, noClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      key.put(), nullptr) != ERROR_SUCCESS)
    return false;
  LONG status = ERROR_SUCCESS;
  if (text)
    status = RegSetValueExW(key.get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
  return status == ERROR_SUCCESS;
}

bool WriteRegistryNumber(HKEY root, const wchar_t* subKey, const wchar_t* valueName,
                         DWORD number) {
  ScopedRegKey key;
  wchar_t noClass[] = L"";
  if (RegCreateKeyExW(root, subKey, 0, noClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      key.put(), nullptr) != ERROR_SUCCESS)
    return false;
  const LONG status = RegSetValueExW(key.get(), valueName, 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&number), sizeof number);
  return status == ERROR_SUCCESS;
}

std::wstring UserShellFolder(const wchar_t* valueName) {
  const std::wstring stored = ReadRegistryText(HKEY_CURRENT_USER, kUserShellFolders, valueName);
  // A text that starts with a control character counts as missing, and the second key is asked.
  if (!stored.empty() && stored[0] >= L' ') {
    const DWORD needed = ExpandEnvironmentStringsW(stored.c_str(), nullptr, 0);
    if (needed > 0) {
      std::wstring expanded(needed, L'\0');
      const DWORD made = ExpandEnvironmentStringsW(stored.c_str(), expanded.data(), needed);
      // Unlike GetFullPathNameW, this call counts the terminator on success too, hence made <=
      // needed here and made - 1 below.
      if (made > 0 && made <= needed) {
        expanded.resize(made - 1);
        return expanded;
      }
    }
  }
  return ReadRegistryText(HKEY_CURRENT_USER, kShellFolders, valueName);
}

void ReplaceLegacyFolderNames(std::wstring& path) {
  for (const LegacyName& name : kLegacyNames)
    ReplaceText(path, name.found, name.replacement, true, false);
}

bool BrowseForFolder(HWND owner, std::wstring& path, const wchar_t* title) {
  // PickerCallback takes the parent of this text; without the backslash D:\Films would open one
  // level too high.
  EnsureTrailingBackslash(path);
  pickerStartFolder = path;

  // The picker writes the display name into this buffer, and the chosen path
  // is read back into it.
  std::vector<wchar_t> buffer(path.size() + MAX_PATH + 1, L'\0');
  // copy adds no terminator; the zeros already in the buffer end the text.
  path.copy(buffer.data(), path.size());

  BROWSEINFOW info = {};
  info.hwndOwner = owner;
  info.pidlRoot = nullptr;
  info.pszDisplayName = buffer.data();
  info.lpszTitle = title;
  // BIF_STATUSTEXT provides the line that SetPickerStatus fills.
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_STATUSTEXT | BIF_VALIDATE |
                 BIF_NONEWFOLDERBUTTON;  // 0x227
  info.lpfn = PickerCallback;
  const ScopedCoMem<PIDLIST_ABSOLUTE> chosen(SHBrowseForFolderW(&info));
  if (!chosen) {
    // path changes even when nothing was chosen: it takes what the buffer holds, which began as
    // the start folder with its backslash.
    path = buffer.data();
    return false;
  }
  const bool picked = SHGetPathFromIDListW(chosen.get(), buffer.data()) && buffer[0] != L'\0';
  path = buffer.data();
  ReplaceLegacyFolderNames(path);
  return picked;
}
