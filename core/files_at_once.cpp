/*
 * Loads and stores one number per user in the registry, where a read that fails looks the same as
 * a stored 0.
 */
#include "core/files_at_once.h"

#include "core/scoped_handle.h"
#include "core/settings.h"

DWORD ReadFilesAtOnce() {
  DWORD count = 0;
  DWORD size = sizeof count;
  DWORD type = 0;
  ScopedRegKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
    return 0;
  const LONG status = RegQueryValueExW(key.get(), kFilesAtOnceValue, nullptr, &type,
                                       reinterpret_cast<BYTE*>(&count), &size);
  // The text "1" with its terminator also fills four bytes, so the size alone proves nothing.
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof count) return 0;
  return count;
}

bool WriteFilesAtOnce(DWORD count) {
  return WriteRegistryNumber(HKEY_CURRENT_USER, kSettingsKey, kFilesAtOnceValue, count);
}
