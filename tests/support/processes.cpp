/*
 * Starts child programs, collects their output through pipes and puts a time limit on waiting for
 * them. RunProgram is StartProgram followed by FinishProgram, and RunFfmpegTool builds on it. A
 * TypedProgram also has an input pipe: start it, alternate WaitForOutput and TypeInto, then call
 * FinishTypedProgram, which releases its handles. Both kinds go through StartHidden, and both
 * depend on closing our copies of the child's pipe ends, since a pipe reports its end only when
 * the last write handle is gone.
 */
#include "support/processes.h"

#include <tlhelp32.h>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "support/paths.h"
#include "support/text_lines.h"

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

std::vector<DWORD> ProcessesNamed(const wchar_t* programName, DWORD parentId) {
  std::vector<DWORD> found;
  const ScopedHandle snapshot = OwnedFileHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  PROCESSENTRY32W entry = {};
  // Process32FirstW fails unless the structure's size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry))
    if (lstrcmpiW(entry.szExeFile, programName) == 0 &&
        (parentId == 0 || entry.th32ParentProcessID == parentId))
      found.push_back(entry.th32ProcessID);
  return found;
}

// The low ten bits of a language id are the primary language, so German (0x0407) and Austrian
// German (0x0C07) both give 7.
bool TestRunsGerman() { return (GetUserDefaultLangID() & 0x3FF) == 7; }

// Keyed by upper-case name, because Windows ignores case in variable names: an extra "path=X"
// replaces our "Path=Y". The map also gives the sorted order Windows expects of a block. Among
// extra lines with the same name the last wins, and a line without "=" is dropped.
std::wstring EnvironmentWith(const std::wstring& extraEnvironment) {
  std::map<std::wstring, std::wstring> entries;  // upper-case name -> line
  LPWCH block = GetEnvironmentStringsW();
  for (LPWCH p = block; *p; p += wcslen(p) + 1) {
    std::wstring line = p;
    // Windows keeps entries such as "=C:=C:\work" whose names begin with "=", so the search for
    // the separator skips the first character.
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
  // Each entry ends with a null, and one more null ends the block.
  result += L'\0';
  return result;
}

std::vector<std::string> RunFromConsole(const wchar_t* handles, const std::wstring& commandLine,
                                        const std::wstring& reportFile, DWORD timeoutMs) {
  std::wstring line = Quoted(BinFolder() + L"console_parent.exe") + L" " + handles + L" " +
                      Quoted(reportFile) + L" " + std::to_wstring(timeoutMs) + L" " + commandLine;
  // Removes an earlier report, so that its lines are not taken for this run's when the helper
  // writes none.
  DeleteFileW(reportFile.c_str());
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  ScopedProcess parent;
  // CreateProcessW may write into the command line, so it needs a buffer of our own and not a
  // constant string.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                      nullptr, &si, &parent))
    return {};
  // The helper applies timeoutMs to the program itself, so it gets a minute more to write its
  // report: with 60000 the wait here is 120000 ms.
  if (WaitForSingleObject(parent.hProcess, timeoutMs + 60000) != WAIT_OBJECT_0) {
    TerminateProcess(parent.hProcess, 259);
    return {};
  }
  return SplitLines(ReadFileBytes(reportFile), "\n");
}

namespace {
// Starts a command line hidden, with the given standard input, output and
// error handles (all inheritable).
bool StartHidden(const std::wstring& commandLine, const std::wstring& currentFolder,
                 const std::wstring& extraEnvironment, HANDLE input, HANDLE output,
                 HANDLE error, PROCESS_INFORMATION& process) {
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  si.hStdInput = input;
  si.hStdOutput = output;
  si.hStdError = error;
  std::wstring line = commandLine;
  std::wstring environment;
  // Left empty when there is nothing to add; the null pointer passed below then gives the child
  // our environment unchanged.
  if (!extraEnvironment.empty()) environment = EnvironmentWith(extraEnvironment);
  return CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT,
                        environment.empty() ? nullptr : environment.data(),
                        currentFolder.empty() ? nullptr : currentFolder.c_str(), &si,
                        &process) != 0;
}
}  // namespace

RunningProgram StartProgram(const std::wstring& commandLine, const std::wstring& currentFolder,
                            const std::wstring& extraEnvironment, bool errorOnly) {
  RunningProgram running;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  ScopedHandle writeEnd;
  CreatePipe(running.output.put(), writeEnd.put(), &inherit, 0);
  // The pipe was made with both ends inheritable. Our reading end must not reach the child, which
  // needs only the writing end.
  SetHandleInformation(running.output.get(), HANDLE_FLAG_INHERIT, 0);
  ScopedHandle nul = OwnedFileHandle(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                                 OPEN_EXISTING, 0, nullptr));

  ScopedProcess pi;
  const bool started =
      StartHidden(commandLine, currentFolder, extraEnvironment, nul.get(),
                  errorOnly ? nul.get() : writeEnd.get(), writeEnd.get(), pi);
  // Saved before the handles are closed, which may change the last error.
  const DWORD startError = GetLastError();
  // Only the child holds the pipe's write end now: the pipe ends with it.
  writeEnd.reset();
  nul.reset();
  if (!started) {
    running.startError = startError;
    running.output.reset();
    return running;
  }
  running.processId = pi.dwProcessId;
  // Takes the process handle out of pi, which would otherwise close it on return.
  running.process.reset(std::exchange(pi.hProcess, nullptr));  // the thread's handle goes
  return running;
}

ProgramResult FinishProgram(RunningProgram& running, DWORD timeoutMs) {
  ProgramResult result;
  result.started = running.process != nullptr;
  if (!result.started) {
    // Said in the output, which the tests print when a run fails.
    result.output = "(could not be started: system error " + std::to_string(running.startError) + ")";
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
    // Peeking does not block as ReadFile would on an empty pipe, so the loop can go on checking
    // for the exit and the time limit. It fails once every writing end is closed.
    if (!PeekNamedPipe(running.output.get(), nullptr, 0, nullptr, &available, nullptr))
      break;  // closed
    if (available > 0) {
      DWORD got = 0;
      if (!ReadFile(running.output.get(), chunk, sizeof chunk, &got, nullptr) || got == 0) break;
      result.output.append(chunk, got);
      continue;
    }
    // Reached only when the pipe is empty, so text already waiting is taken before the exit is
    // looked at.
    if (!ended && WaitForSingleObject(running.process.get(), 0) == WAIT_OBJECT_0) {
      ended = true;
      endedAt = GetTickCount();
    }
    // Once the child has ended, timeoutMs no longer counts; the 5000 ms run from the moment its
    // exit was noticed.
    if (ended && GetTickCount() - endedAt > 5000) break;
    if (!ended && GetTickCount() - startTime > timeoutMs) {
      result.timedOut = true;
      TerminateProcess(running.process.get(), 259);
      break;
    }
    Sleep(5);
  }
  // The pipe can close shortly before the process ends, and TerminateProcess does not wait for the
  // end. Asked too early, the exit code would be 259, STILL_ACTIVE.
  WaitForSingleObject(running.process.get(), 10000);
  GetExitCodeProcess(running.process.get(), &result.exitCode);
  running = RunningProgram{};  // closes its handles
  return result;
}

ProgramResult RunProgram(const std::wstring& commandLine, DWORD timeoutMs,
                         const std::wstring& currentFolder,
                         const std::wstring& extraEnvironment) {
  RunningProgram running = StartProgram(commandLine, currentFolder, extraEnvironment, false);
  return FinishProgram(running, timeoutMs);
}

ProgramResult RunFfmpegTool(const std::wstring& arguments, DWORD timeoutMs) {
  const std::wstring line = Quoted(FfmpegExe()) + L" " + arguments;
  const bool quiet = arguments.find(L"-loglevel") != std::wstring::npos;
  ProgramResult run = RunProgram(line, timeoutMs);
  // No output with exit code 0 is accepted only when -loglevel was among the arguments; with any
  // other exit code it leads to the second run. A timeout is not repeated, and the second result
  // is returned whatever it is.
  if (run.started && !run.timedOut && run.output.empty() && (run.exitCode != 0 || !quiet)) {
    std::fprintf(stderr, "FFmpeg.exe printed nothing (exit code %lu): run once more\n",
                 static_cast<unsigned long>(run.exitCode));
    run = RunProgram(line, timeoutMs);
  }
  return run;
}

int RunAndWait(const std::wstring& commandLine, DWORD creationFlags, WORD showState,
               const std::wstring& errorFile, DWORD timeoutMs) {
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = showState;
  ScopedHandle error;
  if (!errorFile.empty()) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    error = OwnedFileHandle(CreateFileW(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    si.dwFlags |= STARTF_USESTDHANDLES;
    // STARTF_USESTDHANDLES applies to all three handles, so the child's standard input and output
    // are passed as null here. If the file could not be opened, the program still starts, without
    // a usable standard error.
    si.hStdError = error ? error.get() : INVALID_HANDLE_VALUE;
  }
  std::wstring line = commandLine;
  ScopedProcess pi;
  // Handles are inherited only when there is an error file to hand over.
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, error != nullptr,
                                      creationFlags, nullptr, nullptr, &si, &pi);
  error.reset();
  if (!started) return -1;
  if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_TIMEOUT) {
    std::fprintf(stderr, "RunAndWait: %ls still ran after %lu s and was ended\n",
                 commandLine.c_str(), static_cast<unsigned long>(timeoutMs / 1000));
    TerminateProcess(pi.hProcess, 259);
    WaitForSingleObject(pi.hProcess, 10000);
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  // Codes above the int range turn negative: 0xC0000005 is returned as -1073741819.
  return static_cast<int>(code);
}

namespace {
// Takes what the pipe holds now; false once it is closed.
bool ReadAvailable(TypedProgram& program) {
  DWORD available = 0;
  if (!PeekNamedPipe(program.reader.get(), nullptr, 0, nullptr, &available, nullptr)) return false;
  // An empty pipe that is still open counts as success, so callers can poll.
  if (available == 0) return true;
  char chunk[4096];
  DWORD got = 0;
  if (!ReadFile(program.reader.get(), chunk, sizeof chunk, &got, nullptr) || got == 0) return false;
  program.output.append(chunk, got);
  return true;
}
}  // namespace

bool StartTypedProgram(TypedProgram& program, const std::wstring& commandLine,
                       const std::wstring& currentFolder,
                       const std::wstring& extraEnvironment) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  ScopedHandle childInput, childOutput;
  if (!CreatePipe(childInput.put(), program.input.put(), &inherit, 0)) return false;
  if (!CreatePipe(program.reader.put(), childOutput.put(), &inherit, 0)) return false;
  // If the child inherited our writing end, its own copy would keep its standard input open, and
  // closing ours in FinishTypedProgram would never show it the end of input.
  SetHandleInformation(program.input.get(), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(program.reader.get(), HANDLE_FLAG_INHERIT, 0);
  // The child's ends are closed here when the function returns, which leaves the child holding its
  // own copies.
  return StartHidden(commandLine, currentFolder, extraEnvironment, childInput.get(),
                     childOutput.get(), childOutput.get(), program.process);
}

bool WaitForOutput(TypedProgram& program, const std::string& text, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  // Searches everything read since the start, not just new text. A prompt that has already
  // appeared is found at once, so waiting for its second appearance needs a different text.
  while (program.output.find(text) == std::string::npos) {
    if (!ReadAvailable(program) || GetTickCount() - start > timeoutMs) {
      // The last read before the timeout may have brought the text, so it is looked for once more.
      return program.output.find(text) != std::string::npos;
    }
    Sleep(5);
  }
  return true;
}

// Sends the text exactly as given; a program that reads whole lines needs the line end included.
bool TypeInto(TypedProgram& program, const std::string& text) {
  DWORD written = 0;
  return WriteFile(program.input.get(), text.data(), static_cast<DWORD>(text.size()), &written,
                   nullptr) &&
         written == text.size();
}

DWORD FinishTypedProgram(TypedProgram& program, DWORD timeoutMs) {
  // A program still reading its standard input now meets its end instead of waiting for more.
  program.input.reset();
  const DWORD start = GetTickCount();
  bool ended = false;
  while (!(ended = WaitForSingleObject(program.process.hProcess, 0) == WAIT_OBJECT_0) &&
         GetTickCount() - start <= timeoutMs) {
    // The output must be emptied while waiting, as a child blocks when the pipe is full and would
    // then never end. The result is ignored because the exit, not the pipe, ends this loop.
    ReadAvailable(program);
    Sleep(5);
  }
  DWORD code = STILL_ACTIVE;
  if (ended) {
    GetExitCodeProcess(program.process.hProcess, &code);
  } else {
    TerminateProcess(program.process.hProcess, STILL_ACTIVE);
    WaitForSingleObject(program.process.hProcess, 10000);
  }
  // What it printed last; a program it left running may hold the pipe open,
  // so this takes only what is there.
  DWORD available = 0;
  // Each turn takes at most 4096 bytes, so 10000 waiting bytes need three: 4096, 4096 and 1808.
  while (PeekNamedPipe(program.reader.get(), nullptr, 0, nullptr, &available, nullptr) &&
         available > 0 && ReadAvailable(program)) {
  }
  // Only the handles are released; the collected output stays for the caller to check.
  program.reader.reset();
  program.process.reset();
  return code;
}
