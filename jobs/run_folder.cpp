#include "jobs/run_folder.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "core/scoped_handle.h"
#include "jobs/probe_reports.h"

namespace {

constexpr const wchar_t* kFolderStem = L"tavix-runs-";

// A process's start time, as the folder's name carries it; 0 when unknown.
unsigned long long StartTimeOf(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

std::wstring FolderName(DWORD processId, unsigned long long startTime) {
  wchar_t name[64];
  std::swprintf(name, 64, L"%ls%lu-%016llX", kFolderStem, static_cast<unsigned long>(processId), startTime);
  return name;
}

// Whether the process the folder is named after still runs: the same id
// with the same start time (an id the system gave again is another process).
bool OwnerRuns(DWORD processId, unsigned long long startTime) {
  const ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId));
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // someone else's: not ours to judge
  if (WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0) return false;
  return StartTimeOf(process.get()) == startTime;
}

// true when a file could not be removed because someone holds it.
bool RemoveFilesIn(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const ScopedFind search = OwnedSearch(FindFirstFileW((folder + L"*").c_str(), &found));
  if (!search) return false;
  bool held = false;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (DeleteFileW((folder + found.cFileName).c_str())) continue;
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) held = true;
  } while (FindNextFileW(search.get(), &found));
  return held;
}

void RemoveFolder(const std::wstring& folder) {
  RemoveFilesIn(folder);
  RemoveDirectoryW(folder.c_str());
}

// The folders made so far: one per temporary folder the process has had.
std::vector<std::wstring>& OwnFolders() {
  static std::vector<std::wstring> folders;
  return folders;
}

}  // namespace

std::wstring RunReportFolder() {
  const std::wstring temp = ProbeTempFolder();
  const std::wstring own = temp + FolderName(GetCurrentProcessId(), StartTimeOf(GetCurrentProcess())) + L"\\";
  // Made again should someone have removed it meanwhile.
  if (!CreateDirectoryW(own.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return temp;
  std::vector<std::wstring>& made = OwnFolders();
  for (const std::wstring& folder : made)
    if (folder == own) return own;
  made.push_back(own);
  return own;
}

void RemoveRunReports() {
  // Under Wine the console host of a run that was ended holds its report a
  // moment longer and lets nobody remove it meanwhile: tried again for up to
  // 2 s, as a report is made anew (CreateChildReport).
  for (int tries = 0; tries < 100; ++tries) {
    bool left = false;
    for (const std::wstring& folder : OwnFolders()) left = RemoveFilesIn(folder) || left;
    if (!left) return;
    Sleep(20);
  }
}

void RemoveRunReportFolder() {
  for (const std::wstring& folder : OwnFolders()) RemoveFolder(folder);
  OwnFolders().clear();
}

void RemoveFoldersOfEndedRuns() {
  const std::wstring temp = ProbeTempFolder();
  WIN32_FIND_DATAW found;
  const ScopedFind search = OwnedSearch(FindFirstFileW((temp + kFolderStem + L"*").c_str(), &found));
  if (!search) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    unsigned long processId = 0;
    unsigned long long startTime = 0;
    wchar_t rest = 0;
    const std::wstring format = std::wstring(kFolderStem) + L"%lu-%16llX%lc";
    if (std::swscanf(found.cFileName, format.c_str(), &processId, &startTime, &rest) != 2) continue;
    if (FolderName(processId, startTime) != found.cFileName) continue;
    if (OwnerRuns(processId, startTime)) continue;
    RemoveFolder(temp + found.cFileName + L"\\");
  } while (FindNextFileW(search.get(), &found));
}
