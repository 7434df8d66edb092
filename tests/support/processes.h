// Starting Windows programs from tests.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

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

// Starts a command line with the creation flags and show state given
// (standard error into errorFile when one is named, made anew) and waits.
// The exit code, or -1 when it could not be started.
int RunAndWait(const std::wstring& commandLine, DWORD creationFlags, WORD showState,
               const std::wstring& errorFile = L"");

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
