/*
 * Builds the setup paths from templates with environment variables, the longer ones from the
 * shorter, so a changed parent moves what lies below it. Nothing is cached: each call expands its
 * template anew.
 */
#include "setup/setup_paths.h"

#include <windows.h>
#include <shellapi.h>

#include "core/files.h"

namespace {
std::wstring Expanded(const wchar_t* text) {
  std::wstring path = text;
  ExpandEnvironmentInPlace(path);
  return path;
}
}  // namespace

// ProgramW6432 names the 64-bit program folder even in a 32-bit process, where ProgramFiles gives
// the x86 one.
std::wstring InstallParentFolder() { return Expanded(L"%ProgramW6432%\\Orvane"); }
std::wstring InstallFolder() { return InstallParentFolder() + L"\\tavix"; }
std::wstring InstalledProgram() { return InstallFolder() + L"\\tavix.exe"; }

std::wstring StartMenuParentFolder() {
  return Expanded(L"%ALLUSERSPROFILE%\\Microsoft\\Windows\\Start Menu\\Programs\\Orvane");
}
std::wstring StartMenuFolder() { return StartMenuParentFolder() + L"\\tavix"; }

std::wstring ShortcutPath() { return StartMenuFolder() + L"\\" + kShortcutName; }
std::wstring OldShortcutPath() { return StartMenuFolder() + L"\\tavix.lnk"; }

std::wstring OldProgramFolder() { return Expanded(L"%ProgramFiles(x86)%\\Orvane\\tavix"); }

void StartHiddenCommand(const std::wstring& parameters) {
  wchar_t system[MAX_PATH] = {};
  // Zero means failure and MAX_PATH or more a buffer too small; either way no start folder is
  // passed.
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  ShellExecuteW(nullptr, L"open", L"cmd.exe", parameters.c_str(),
                length > 0 && length < MAX_PATH ? system : nullptr, SW_HIDE);
}

std::wstring RemoveFolderCommand(const std::wstring& folder) {
  return L"RD /S /Q \"" + folder + L"\"";
}
