// The lock that keeps two refreshes of one folder apart: one name for every
// spelling of a folder, another for another folder, and a lock whose holder
// ended without giving it back is free.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "core/files.h"
#include "core/folder_lock.h"
#include "support/paths.h"

namespace {

TEST(FolderLockName, OneNamePerFolderHoweverItIsWritten) {
  const std::wstring folder = FreshFolder(L"folder_lock") + L"Clips";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring name = FolderLockName(folder);
  EXPECT_EQ(name.rfind(L"Local\\tavix-page-", 0), 0u);
  EXPECT_EQ(name.size(), std::wstring(L"Local\\tavix-page-").size() + 16);
  std::wstring upper = folder;
  CharUpperW(upper.data());
  std::wstring slashes = folder;
  for (wchar_t& c : slashes)
    if (c == L'\\') c = L'/';
  const std::wstring spellings[] = {folder + L"\\", upper, folder + L"\\.\\", folder + L"\\..\\Clips",
                                    slashes};
  for (const std::wstring& spelling : spellings)
    EXPECT_EQ(FolderLockName(spelling), name) << Utf8(spelling);
  // A long name and its short (8.3) form, as %~s1 in a batch file gives it.
  const std::wstring longName = folder + L"\\Summer Clips 2019";
  CreateDirectoryW(longName.c_str(), nullptr);
  wchar_t shortName[MAX_PATH] = {};
  ASSERT_GT(GetShortPathNameW(longName.c_str(), shortName, MAX_PATH), 0u);
  ASSERT_NE(std::wstring(shortName), longName) << "the short form is another spelling";
  EXPECT_EQ(FolderLockName(shortName), FolderLockName(longName)) << Utf8(shortName);
  // Folders beside it (one with a name as long), one inside it, and its
  // parent are others.
  const std::wstring others[] = {folder + L"2", ParentPath(folder) + L"\\Clipz",
                                 folder + L"\\Clips", FreshFolder(L"folder_lock")};
  for (const std::wstring& other : others)
    EXPECT_NE(FolderLockName(other), name) << Utf8(other);
}

TEST(LockFolderPages, AnAbandonedLockIsFreeAndAHeldOneMakesOthersWait) {
  const std::wstring folder = FreshFolder(L"folder_lock_held");
  // A holder that ends without unlocking, as a crashed refresh does.
  std::thread holder([&] { EXPECT_NE(LockFolderPages(folder), nullptr); });
  holder.join();
  HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE second = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> got{false};
  std::thread first([&] {
    HANDLE lock = LockFolderPages(folder);
    got = lock != nullptr;
    SetEvent(taken);
    WaitForSingleObject(release, INFINITE);
    UnlockFolderPages(lock);
  });
  const bool firstTook = WaitForSingleObject(taken, 20000) == WAIT_OBJECT_0;
  EXPECT_TRUE(firstTook) << "awaited: the lock of an ended holder being taken";
  EXPECT_TRUE(got);
  std::thread other([&] {
    HANDLE lock = LockFolderPages(folder);
    SetEvent(second);
    UnlockFolderPages(lock);
  });
  // While the first holds it, the other waits (a lock that does not hold
  // lets it through at once).
  EXPECT_EQ(WaitForSingleObject(second, 300), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(release);
  const bool otherTook = WaitForSingleObject(second, 20000) == WAIT_OBJECT_0;
  EXPECT_TRUE(otherTook) << "awaited: the waiting thread taking the lock once it was given back";
  if (firstTook && otherTook) {
    first.join();
    other.join();
  } else {
    first.detach();
    other.detach();
  }
  CloseHandle(taken);
  CloseHandle(release);
  CloseHandle(second);
}

}  // namespace
