#include "support/processes.h"

#include <tlhelp32.h>

#include <map>
#include <vector>

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

std::vector<DWORD> ProcessesNamed(const wchar_t* programName, DWORD parentId) {
  std::vector<DWORD> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (lstrcmpiW(entry.szExeFile, programName) == 0 &&
        (parentId == 0 || entry.th32ParentProcessID == parentId))
      found.push_back(entry.th32ProcessID);
  CloseHandle(snapshot);
  return found;
}

bool TestRunsGerman() { return (GetUserDefaultLangID() & 0x3FF) == 7; }

std::wstring EnvironmentWith(const std::wstring& extraEnvironment) {
  std::map<std::wstring, std::wstring> entries;  // upper-case name -> line
  LPWCH block = GetEnvironmentStringsW();
  for (LPWCH p = block; *p; p += wcslen(p) + 1) {
    std::wstring line = p;
    const size_t eq = line.find(L'=', 1);
    std::wstring key = line.substr(0, eq);
    CharUpperW(key.data());
    entries[key] = line;
  }
  FreeEnvironmentStringsW(block);
  size_t start = 0;
  while (start < extraEnvironment.size()) {
    size_t end = extraEnvironment.find(L'\n', start);
    if (end == std::wstring::npos) end = extraEnvironment.size();
    std::wstring line = extraEnvironment.substr(start, end - start);
    const size_t eq = line.find(L'=');
    if (eq != std::wstring::npos) {
      std::wstring key = line.substr(0, eq);
      CharUpperW(key.data());
      entries[key] = line;
    }
    start = end + 1;
  }
  std::wstring result;
  for (auto& [key, line] : entries) {
    result += line;
    result += L'\0';
  }
  result += L'\0';
  return result;
}

ProgramResult RunProgram(const std::wstring& commandLine, DWORD timeoutMs,
                         const std::wstring& currentFolder,
                         const std::wstring& extraEnvironment) {
  ProgramResult result;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &inherit, 0);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);

  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  si.hStdInput = nul;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  PROCESS_INFORMATION pi = {};
  std::wstring line = commandLine;
  std::wstring environment;
  if (!extraEnvironment.empty()) environment = EnvironmentWith(extraEnvironment);
  result.started = CreateProcessW(
      nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT,
      environment.empty() ? nullptr : environment.data(),
      currentFolder.empty() ? nullptr : currentFolder.c_str(), &si, &pi);
  CloseHandle(writeEnd);
  CloseHandle(nul);
  if (!result.started) {
    CloseHandle(readEnd);
    return result;
  }
  // Read until the pipe closes, that is until the child and whatever it
  // handed the pipe to have let go: output is never cut off at the child's
  // exit. A program the child left running with the pipe gets a few seconds
  // after that exit; the child's own output is complete by then.
  const DWORD startTime = GetTickCount();
  DWORD endedAt = 0;
  bool ended = false;
  char chunk[4096];
  for (;;) {
    DWORD available = 0;
    if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr)) break;  // closed
    if (available > 0) {
      DWORD got = 0;
      if (!ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) || got == 0) break;
      result.output.append(chunk, got);
      continue;
    }
    if (!ended && WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
      ended = true;
      endedAt = GetTickCount();
    }
    if (ended && GetTickCount() - endedAt > 5000) break;
    if (!ended && GetTickCount() - startTime > timeoutMs) {
      result.timedOut = true;
      TerminateProcess(pi.hProcess, 259);
      break;
    }
    Sleep(5);
  }
  WaitForSingleObject(pi.hProcess, 10000);
  GetExitCodeProcess(pi.hProcess, &result.exitCode);
  CloseHandle(readEnd);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return result;
}

int RunAndWait(const std::wstring& commandLine, DWORD creationFlags, WORD showState,
               const std::wstring& errorFile) {
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = showState;
  HANDLE error = INVALID_HANDLE_VALUE;
  if (!errorFile.empty()) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    error = CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    si.dwFlags |= STARTF_USESTDHANDLES;
    si.hStdError = error;
  }
  std::wstring line = commandLine;
  PROCESS_INFORMATION pi = {};
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr,
                                      error != INVALID_HANDLE_VALUE, creationFlags, nullptr,
                                      nullptr, &si, &pi);
  if (error != INVALID_HANDLE_VALUE) CloseHandle(error);
  if (!started) return -1;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return static_cast<int>(code);
}
