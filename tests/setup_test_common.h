// What the setup tests and the release package test check after an
// install: the installed files, the uninstall entry with its value types,
// the shortcut as the shell reads it.
#pragma once
#include <windows.h>

#include <string>

#include "support/window_driver.h"  // WaitUntil

const wchar_t* const kInstallFolder = L"C:\\Program Files\\Orvane\\tavix\\";
const wchar_t* const kInstalledProgram = L"C:\\Program Files\\Orvane\\tavix\\tavix.exe";
const wchar_t* const kStartMenuFolder =
    L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Orvane\\tavix\\";
const wchar_t* const kShortcut =
    L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Orvane\\tavix\\"
    L"tavix - FFmpeg GUI.lnk";
const wchar_t* const kOldFolder = L"C:\\Program Files (x86)\\Orvane\\tavix\\";
const wchar_t* const kEntryKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tavix";
const wchar_t* const kOldEntryKey =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tavix - FFmpeg GUI";

// Runs a setup that must not ask anything and gives its exit code.
DWORD RunUnattended(const std::wstring& arguments, const std::wstring& program);

bool KeyExists(const wchar_t* key);  // under HKEY_LOCAL_MACHINE
struct TypedValue {
  DWORD type = REG_NONE;
  std::wstring text;
  DWORD number = 0;
};
TypedValue ReadTyped(const wchar_t* key, const wchar_t* name);
// Every value of the uninstall entry, with its type.
void ExpectEntry();

struct Shortcut {
  bool loaded = false;
  std::wstring target, arguments, folder, description, iconPath;
  int iconIndex = -1, showCommand = -1;
};
Shortcut ReadShortcut(const wchar_t* path);
void ExpectShortcut();

// Bytes of a file in the install folder (empty when it is missing).
std::string Installed(const wchar_t* name);
