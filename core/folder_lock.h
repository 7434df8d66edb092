// One refresh at a time per folder: a named mutex that the system frees when
// its holder ends, however it ends, so no crash can leave a folder locked.
#pragma once
#include <windows.h>
#include <string>

// "Local\tavix-page-<16 hex digits>": a hash of the folder's full path,
// normalised (".", "..", "/" and a trailing backslash do not count) and
// upper-cased, so every spelling of one folder gives one name.
std::wstring FolderLockName(const std::wstring& folder);
// Waits until no other tavix holds the folder's lock and takes it (a lock
// whose holder ended without giving it back counts as taken). nullptr when
// the lock could not be made; the run then goes on without it.
HANDLE LockFolderPages(const std::wstring& folder);
void UnlockFolderPages(HANDLE lock);
