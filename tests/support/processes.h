// Starting Windows programs from tests.
#pragma once
#include <windows.h>
#include <string>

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

// Builds an environment block: ours with the given NAME=value lines (separated
// by '\n') put in. Pass the result's data() to CreateProcessW with
// CREATE_UNICODE_ENVIRONMENT.
std::wstring EnvironmentWith(const std::wstring& extraEnvironment);

// Environment lines that make a child program start with a German or English
// user default language.
std::wstring GermanLocale();
std::wstring EnglishLocale();

std::wstring Quoted(const std::wstring& path);
