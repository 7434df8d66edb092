/*
 * Fills a buffer in a loop, as one ReadFile call may deliver less than requested, then shrinks it
 * to what arrived.
 */
#include "pages/common/file_bytes.h"

#include <windows.h>

bool ReadFileStart(const std::wstring& path, size_t maxBytes, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.assign(maxBytes, '\0');
  size_t total = 0;
  DWORD got = 0;
  while (total < maxBytes &&
         ReadFile(file, bytes.data() + total, static_cast<DWORD>(maxBytes - total), &got,
                  nullptr) &&
         got > 0)
    total += got;
  CloseHandle(file);
  bytes.resize(total);
  // A read error after opening also ends here, with the bytes read so far.
  return true;
}
