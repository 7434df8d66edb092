/*
 * Walks a snapshot of the running processes and compares the folder of each one's image file with
 * the wanted folder, both put through LongPathOf first. A match counts as running when it outlives
 * a short wait, or when it cannot be waited for.
 */
#include "setup/running_programs.h"

#include <windows.h>
#include <tlhelp32.h>

#include "core/files.h"
#include "core/scoped_handle.h"

namespace {

// Ordinal and without regard to case, so the user's locale has no say in whether two paths match.
bool SameFolder(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring ImageOf(HANDLE process) {
  std::wstring image(32768, L'\0');
  DWORD length = static_cast<DWORD>(image.size());
  if (!QueryFullProcessImageNameW(process, 0, image.data(), &length)) return {};
  image.resize(length);
  return image;
}

// Long enough for a process that is already on its way out.
constexpr DWORD kEndingGraceMs = 3000;

}  // namespace

bool ProgramOfFolderRuns(const std::wstring& folder) {
  const std::wstring wanted = LongPathOf(folder);
  const ScopedHandle snapshot = OwnedFileHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  const DWORD self = GetCurrentProcessId();
  bool runs = false;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more && !runs;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ProcessID == self || entry.th32ProcessID == 0) continue;
    bool waitable = true;
    // The wait needs SYNCHRONIZE. A process that refuses it is opened again for the query alone,
    // and a match then counts as running without the grace period.
    ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                                     entry.th32ProcessID));
    if (!process) {
      waitable = false;
      process.reset(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    }
    if (!process) continue;
    const std::wstring image = ImageOf(process.get());
    if (!image.empty() && SameFolder(LongPathOf(ParentPath(image)), wanted))
      runs = !waitable || WaitForSingleObject(process.get(), kEndingGraceMs) == WAIT_TIMEOUT;
  }
  return runs;
}
