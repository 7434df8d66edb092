#include "core/files_at_once.h"

#include "core/settings.h"

DWORD ReadFilesAtOnce() {
  DWORD count = 0;
  DWORD size = sizeof count;
  DWORD type = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return 0;
  const LONG status = RegQueryValueExW(key, kFilesAtOnceValue, nullptr, &type,
                                       reinterpret_cast<BYTE*>(&count), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof count) return 0;
  return count;
}

bool WriteFilesAtOnce(DWORD count) {
  return WriteRegistryNumber(HKEY_CURRENT_USER, kSettingsKey, kFilesAtOnceValue, count);
}
