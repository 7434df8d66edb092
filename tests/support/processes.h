// Starting Windows programs from tests.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

#include "core/scoped_handle.h"

struct ProgramResult {
  bool started = false;
  DWORD exitCode = 0;
  bool timedOut = false;
  std::string output;  // standard output and error together
};

// Runs a command line (hidden, output captured) and waits for it.
// extraEnvironment: "NAME=value" entries added to (or replacing in) ours.
ProgramResult RunProgram(const std::wstring& commandLine, DWORD timeoutMs = 120000,
                         const std::wstring& currentFolder = L"",
                         const std::wstring& extraEnvironment = L"");

// FFmpeg.exe (beside the tests) with the arguments, as RunProgram runs it.
// FFmpeg prints something unless told to keep quiet, and always an error
// when it fails: a run with no output that failed, or printed nothing where
// it must, never ran FFmpeg (a loaded machine under Wine sometimes fails to
// start a program), and is run once more, with a line on stderr.
ProgramResult RunFfmpegTool(const std::wstring& arguments, DWORD timeoutMs = 120000);

// The same in two steps, for programs that run side by side: started with
// their output in a pipe of ours (only the standard error when errorOnly;
// the standard output then goes to NUL), then read and waited for.
struct RunningProgram {
  ScopedHandle process;  // none when it could not be started
  ScopedHandle output;
  DWORD processId = 0;
  DWORD startError = 0;  // the system's error when it could not be started
};
RunningProgram StartProgram(const std::wstring& commandLine, const std::wstring& currentFolder,
                            const std::wstring& extraEnvironment, bool errorOnly);
// Ends a program still running at timeoutMs (timedOut). Closes its handles.
ProgramResult FinishProgram(RunningProgram& running, DWORD timeoutMs);

// Starts a command line with the creation flags and show state given
// (standard error into errorFile when one is named, made anew) and waits.
// The exit code, or -1 when it could not be started; a program still
// running after timeoutMs is ended (exit code 259) and named on stderr.
int RunAndWait(const std::wstring& commandLine, DWORD creationFlags, WORD showState,
               const std::wstring& errorFile = L"", DWORD timeoutMs = 120000);

// A program run with a pipe for its standard input, so a test can answer it
// (PAUSE, SET /P) once it has printed what it waits on. Its standard output
// and error arrive together in `output`.
struct TypedProgram {
  ScopedProcess process;
  ScopedHandle input;   // our end of its standard input
  ScopedHandle reader;  // our end of its output
  std::string output;
};
bool StartTypedProgram(TypedProgram& program, const std::wstring& commandLine,
                       const std::wstring& currentFolder = L"",
                       const std::wstring& extraEnvironment = L"");
// Reads its output until it holds the text; false after timeoutMs or when
// the output ends without it.
bool WaitForOutput(TypedProgram& program, const std::string& text, DWORD timeoutMs);
bool TypeInto(TypedProgram& program, const std::string& text);
// Closes its input, waits for its end and reads the rest of its output; the
// exit code (STILL_ACTIVE after timeoutMs, and the program is ended).
DWORD FinishTypedProgram(TypedProgram& program, DWORD timeoutMs);

// Runs a command line as a program started from a console of its own
// (support/console_parent_main.cpp; handles "none" or "console"), the
// program ended after timeoutMs, and gives that helper's report line by
// line: exit=, windows=, console=, then a screen= line per console row.
// Empty when the helper could not be started or did not end.
std::vector<std::string> RunFromConsole(const wchar_t* handles, const std::wstring& commandLine,
                                        const std::wstring& reportFile, DWORD timeoutMs = 60000);

// Builds an environment block: ours with the given NAME=value lines (separated
// by '\n') put in. Pass the result's data() to CreateProcessW with
// CREATE_UNICODE_ENVIRONMENT.
std::wstring EnvironmentWith(const std::wstring& extraEnvironment);

// Whether this test program runs under a German user default language.
// Children started from a Wine process keep the Wine tree's locale whatever
// LANG their environment block holds, so a German child needs the test
// program itself to run German (the GERMAN variant of tavix_test).
bool TestRunsGerman();

std::wstring Quoted(const std::wstring& path);

// Ids of the running processes whose program file has this name (any case),
// only the children of parentId unless it is 0.
std::vector<DWORD> ProcessesNamed(const wchar_t* programName, DWORD parentId = 0);
