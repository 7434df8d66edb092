// Stand-in for a program that Wine lacks (PowerShell, 7-Zip): appends its
// command line as UTF-8 and CR LF to the file named by TAVIX_RECORD, creates
// the file named by TAVIX_RECORD_TOUCH (as the real program would make its
// output) and exits with TAVIX_RECORD_EXIT (default 0).
#include <windows.h>

#include <string>

#include "core/scoped_handle.h"
#include "support/paths.h"

namespace {

std::wstring Variable(const wchar_t* name) {
  wchar_t value[4096];
  const DWORD length = GetEnvironmentVariableW(name, value, 4096);
  return length > 0 && length < 4096 ? std::wstring(value, length) : std::wstring();
}

}  // namespace

int wmain() {
  const std::wstring record = Variable(L"TAVIX_RECORD");
  if (!record.empty()) {
    if (!RecordLine(record, Utf8(GetCommandLineW()) + "\r\n", "arg_recorder")) return 3;
  }
  const std::wstring touch = Variable(L"TAVIX_RECORD_TOUCH");
  if (!touch.empty()) {
    const ScopedHandle file = OwnedFileHandle(CreateFileW(touch.c_str(), GENERIC_WRITE, 0, nullptr,
                                                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                                          nullptr));
  }
  const std::wstring exitCode = Variable(L"TAVIX_RECORD_EXIT");
  return exitCode.empty() ? 0 : _wtoi(exitCode.c_str());
}
