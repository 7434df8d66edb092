// Stand-in for a program that Wine lacks (PowerShell, 7-Zip): appends its
// command line as UTF-8 and CR LF to the file named by TAVIX_RECORD, creates
// the file named by TAVIX_RECORD_TOUCH (as the real program would make its
// output) and exits with TAVIX_RECORD_EXIT (default 0).
#include <windows.h>

#include <string>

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
    const wchar_t* line = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8.data(), size, nullptr, nullptr);
    utf8 += "\r\n";
    HANDLE file = CreateFileW(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file == INVALID_HANDLE_VALUE ||
        !WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) ||
        written != utf8.size()) {
      // A call that is not recorded must say so, or the test sees one call fewer and no reason.
      const std::string error = "arg_recorder: could not record, error " +
                                std::to_string(GetLastError()) + "\r\n";
      DWORD shown = 0;
      WriteFile(GetStdHandle(STD_ERROR_HANDLE), error.data(), static_cast<DWORD>(error.size()),
                &shown, nullptr);
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
      return 3;
    }
    CloseHandle(file);
  }
  const std::wstring touch = Variable(L"TAVIX_RECORD_TOUCH");
  if (!touch.empty()) {
    HANDLE file = CreateFileW(touch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  const std::wstring exitCode = Variable(L"TAVIX_RECORD_EXIT");
  return exitCode.empty() ? 0 : _wtoi(exitCode.c_str());
}
