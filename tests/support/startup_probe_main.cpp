// Runs tavix's start-up steps up to the main dialog and prints what they
// decided, so tests can check the command-line and language rules from outside.
#include <windows.h>

#include <cstdio>

#include "core/startup.h"
#include "core/state.h"
#include "support/paths.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ChooseUiLanguage();
  ComputeDialogUnit();
  FillMainTemplate();
  ExpandProgramFilesFolders();
  const StartArguments start = ReadStartArguments();
  const bool go = start.go;
  if (go) UseStartArguments(start);
  std::string report = "go=" + std::to_string(go) + "\n";
  report += "uiGerman=" + std::to_string(uiGerman) + "\n";
  report += "htmlRefreshMode=" + std::to_string(htmlRefreshMode) + "\n";
  report += "sourceFolder=" + Utf8(sourceFolder) + "\n";
  report += "dialogUnit=" + std::to_string(dialogUnit) + "\n";
  const LONG base = GetDialogBaseUnits();
  report += "baseUnits=" + std::to_string(LOWORD(base)) + "x" + std::to_string(HIWORD(base)) + "\n";
  report += "programFilesDir=" + Utf8(programFilesDir) + "\n";
  report += "programFilesX86Dir=" + Utf8(programFilesX86Dir) + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), report.data(), static_cast<DWORD>(report.size()),
            &written, nullptr);
  return go ? 0 : 1;
}
