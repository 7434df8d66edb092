#include "jobs/console_runner.h"

#include <vector>

#include "core/scoped_handle.h"
#include "core/text.h"
#include "core/ui_text.h"

// Keeps the thread's windows alive until a child ends. Blocks on the
// processes and the message queue together, so a long job costs no CPU here;
// MWMO_INPUTAVAILABLE also wakes for messages that were already seen but
// not yet removed (e.g. by a PeekMessage with PM_NOREMOVE of a caller).
// The owner's messages go through the dialog manager first, as in its own
// modal loop, so Alt keys and the keyboard reach its controls during a job.
DWORD DispatchUntilOneEnds(const HANDLE* processes, DWORD count, HWND owner, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    DWORD left = INFINITE;
    if (timeoutMs != INFINITE) {
      const DWORD spent = GetTickCount() - start;
      if (spent >= timeoutMs) return WAIT_TIMEOUT;
      left = timeoutMs - spent;
    }
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(count, processes, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke < WAIT_OBJECT_0 + count) return woke - WAIT_OBJECT_0;
    if (woke == WAIT_TIMEOUT) return WAIT_TIMEOUT;
    if (woke == WAIT_FAILED) {
      // Not expected; still never spin a core.
      const DWORD ended = WaitForMultipleObjects(count, processes, FALSE, 20);
      if (ended < WAIT_OBJECT_0 + count) return ended - WAIT_OBJECT_0;
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (owner && IsWindow(owner) && IsDialogMessageW(owner, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

namespace {

void (*waitTick)(const std::wstring&) = nullptr;
std::wstring lastStarted;

// The job object that ends the runs of this process's own reports with it
// (KILL_ON_JOB_CLOSE: the system closes its handle when tavix ends in any
// way, also when it is killed): their results are for no one else. Made on
// first use; null when the system has none to give.
HANDLE RunsEndingWithProgram() {
  static const ScopedHandle job = [] {
    ScopedHandle made(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (made && !SetInformationJobObject(made.get(), JobObjectExtendedLimitInformation, &limits,
                                         sizeof limits))
      made.reset();
    return made;
  }();
  return job.get();
}

std::wstring CurrentFolder() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return {};
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, folder.data());
  if (length == 0 || length >= needed) return {};
  folder.resize(length);
  return folder;
}

}  // namespace

HANDLE StartConsoleChild(const std::wstring& commandLine, const wchar_t* title, WORD fillAttribute,
                         WORD showState, HANDLE errorOutput) {
  lastStarted = commandLine;
  std::wstring fullTitle = title ? title : L"";
  fullTitle += UiText(TextId::ConsoleWorkingTitle);
  const std::wstring folder = CurrentFolder();
  std::wstring line = commandLine;  // CreateProcessW may write into it

  STARTUPINFOEXW start = {};
  STARTUPINFOW& si = start.StartupInfo;
  si.cb = sizeof(STARTUPINFOW);
  si.dwFlags = STARTF_USESHOWWINDOW | STARTF_USEPOSITION | STARTF_USECOUNTCHARS |
               STARTF_USEFILLATTRIBUTE;
  si.dwX = 0;
  si.dwY = 0;
  si.dwXCountChars = 136;
  si.dwYCountChars = 64;
  si.dwFillAttribute = fillAttribute;
  si.wShowWindow = showState;
  si.lpTitle = fullTitle.data();

  DWORD flags = CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS;
  // A run with a report starts held, so it is in the job before it runs.
  const HANDLE job = errorOutput ? RunsEndingWithProgram() : nullptr;
  if (job) flags |= CREATE_SUSPENDED;
  BOOL inherit = FALSE;
  std::vector<unsigned char> attributeSpace;
  HANDLE inherited[1] = {errorOutput};
  if (errorOutput) {
    // Standard input and output stay empty: the new console fills them in.
    si.dwFlags |= STARTF_USESTDHANDLES;
    si.hStdInput = nullptr;
    si.hStdOutput = nullptr;
    si.hStdError = errorOutput;
    inherit = TRUE;
    // Only this one handle goes to the child.
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    attributeSpace.resize(size);
    auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeSpace.data());
    if (size && InitializeProcThreadAttributeList(list, 1, 0, &size)) {
      if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                    sizeof inherited, nullptr, nullptr)) {
        start.lpAttributeList = list;
        si.cb = sizeof start;
        flags |= EXTENDED_STARTUPINFO_PRESENT;
      } else {
        DeleteProcThreadAttributeList(list);
      }
    }
  }

  ScopedProcess pi;
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, inherit, flags,
                                      nullptr, folder.empty() ? nullptr : folder.c_str(), &si,
                                      &pi);
  const DWORD startError = GetLastError();
  if (start.lpAttributeList) DeleteProcThreadAttributeList(start.lpAttributeList);
  if (!started) {
    SetLastError(startError);  // callers report it
    return nullptr;
  }
  // The caller owns the process handle; the thread's is not needed.
  const PROCESS_INFORMATION child = pi.release();
  const ScopedHandle thread(child.hThread);
  if (job) {
    AssignProcessToJobObject(job, child.hProcess);  // else it runs as any child
    ResumeThread(child.hThread);
  }
  return child.hProcess;
}

namespace {

// errorOutput: an inheritable handle for the child's standard error, or none.
int StartAndWait(HWND owner, const std::wstring& commandLine, const wchar_t* title, WORD fillAttribute,
                 WORD showState, HANDLE errorOutput) {
  const ScopedHandle process(StartConsoleChild(commandLine, title, fillAttribute, showState, errorOutput));
  if (!process) return -1;
  const HANDLE waited = process.get();
  while (DispatchUntilOneEnds(&waited, 1, owner, waitTick ? 500 : INFINITE) == WAIT_TIMEOUT)
    if (waitTick) waitTick(commandLine);
  WaitForSingleObject(waited, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(waited, &exitCode);
  return static_cast<int>(exitCode);
}

}  // namespace

// Under Wine the console host of the child inherits the report handle and
// lets go of it a moment after the child ended; a report deleted meanwhile
// stays pending until then and cannot be made anew. So the next run waits
// for it (at most 2 s) instead of every run waiting: only a deleted report
// has to, and Windows has let go already when the child ends.
HANDLE CreateChildReport(const std::wstring& path) {
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  for (int tries = 0;; ++tries) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || tries == 100) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return file;
    Sleep(20);
    SetLastError(error);
  }
}

void SetConsoleWaitTick(void (*tick)(const std::wstring&)) { waitTick = tick; }

const std::wstring& LastStartedCommand() { return lastStarted; }

int RunConsoleJob(HWND owner, const std::wstring& commandLine, const wchar_t* title,
                  WORD fillAttribute, WORD showState) {
  return StartAndWait(owner, commandLine, title, fillAttribute, showState, nullptr);
}

int RunConsoleJobToFile(HWND owner, const std::wstring& commandLine, const wchar_t* title,
                        WORD fillAttribute, WORD showState, const std::wstring& errorFile) {
  ScopedHandle file = OwnedFileHandle(CreateChildReport(errorFile));
  if (!file) return -1;
  const int result = StartAndWait(owner, commandLine, title, fillAttribute, showState, file.get());
  const DWORD error = GetLastError();
  file.reset();
  SetLastError(error);
  return result;
}
