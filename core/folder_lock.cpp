/*
 * Gives every spelling of a folder one mutex name and holds that mutex while a caller works on the
 * folder; the thread that locked must also unlock, because a mutex belongs to the thread that
 * waited for it.
 */
#include "core/folder_lock.h"

#include <cstdio>

#include "core/files.h"
#include "core/scoped_handle.h"

namespace {

std::wstring FullPath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  // needed counts the terminator and length does not, so a length of needed or more means the path
  // grew between the two calls.
  if (length == 0 || length >= needed) return path;
  full.resize(length);
  return full;
}

}  // namespace

std::wstring FolderLockName(const std::wstring& folder) {
  std::wstring path = LongPathOf(FullPath(folder));
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  if (!path.empty()) CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
  // FNV-1a over the UTF-16 units: a path may be longer than a kernel
  // object's name may be.
  unsigned long long hash = 14695981039346656037ull;
  for (wchar_t c : path) {
    hash ^= static_cast<unsigned short>(c);
    hash *= 1099511628211ull;
  }
  wchar_t name[64];
  std::swprintf(name, 64, L"Local\\tavix-page-%016llx", hash);
  return name;
}

HANDLE LockFolderPages(const std::wstring& folder) {
  ScopedHandle lock(CreateMutexW(nullptr, FALSE, FolderLockName(folder).c_str()));
  if (!lock) return nullptr;
  const DWORD waited = WaitForSingleObject(lock.get(), INFINITE);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return lock.release();
  return nullptr;
}

void UnlockFolderPages(HANDLE lock) {
  // Closes the handle after ReleaseMutex has run; nullptr from a failed lock passes through
  // without effect.
  const ScopedHandle owned(lock);
  if (owned) ReleaseMutex(lock);
}
