// Stands in for FFplay.exe in test runs: keeps a copy of the file it was
// asked to play (NAME.played) and its own command line (NAME.played.txt),
// then ends with the exit code given in the file NAME.exitcode, else 0.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "support/paths.h"

int wmain() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args || count < 2) return 3;
  const std::wstring media = args[1];
  CopyFileW(media.c_str(), (media + L".played").c_str(), FALSE);
  WriteFileBytes(media + L".played.txt", Utf8(GetCommandLineW()));
  const std::string code = ReadFileBytes(media + L".exitcode");
  return code.empty() ? 0 : atoi(code.c_str());
}
