/*
 * Runs a setup program unattended and compares what it left on the machine with fixed values: the
 * uninstall entry in the registry, the Start menu shortcut and the installed files. The reading
 * functions return plain structs whose defaults stand for data that could not be read, and the
 * Expect functions turn differences into test failures. The setup must have finished before the
 * checks run, since they read the live registry and disk.
 */
#include "setup_test_common.h"

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "support/paths.h"
#include "support/window_driver.h"

// A failed start or an open box is recorded as a failure, but the code is still returned, so the
// caller has to compare it.
DWORD RunUnattended(const std::wstring& arguments, const std::wstring& program) {
  RunningTavix run;
  EXPECT_TRUE(StartTavix(run, arguments, L"", false, program));
  const DWORD code = WaitForExit(run, 60000);
  EXPECT_EQ(FindMessageBox(run.process.dwProcessId), nullptr) << "a box waits for an answer";
  return code;
}

bool KeyExists(const wchar_t* key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

TypedValue ReadTyped(const wchar_t* key, const wchar_t* name) {
  TypedValue value;
  BYTE data[4096] = {};
  // One wchar_t of the zeroed buffer is held back, so text ends inside it even for a type that
  // RegGetValueW does not terminate.
  DWORD size = sizeof data - sizeof(wchar_t);
  // RRF_NOEXPAND leaves a REG_EXPAND_SZ text as it is stored, with its type.
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_ANY | RRF_NOEXPAND, &value.type, data,
                   &size) != ERROR_SUCCESS)
    return value;
  // Only one of number and text is filled; the other keeps its default, which ExpectEntry compares
  // too.
  if (value.type == REG_DWORD)
    value.number = *reinterpret_cast<DWORD*>(data);
  else
    value.text = reinterpret_cast<wchar_t*>(data);
  return value;
}

namespace {
std::wstring TodayCompact() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  wchar_t text[16] = {};
  swprintf(text, 16, L"%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
  return text;
}
}  // namespace

void ExpectEntry() {
  const struct {
    const wchar_t* name;
    DWORD type;
    std::wstring text;
    DWORD number;
  } expected[] = {
      {L"DisplayName", REG_SZ, L"tavix - FFmpeg GUI", 0},
      {L"DisplayIcon", REG_SZ, L"C:\\Program Files\\Orvane\\tavix\\tavix.exe", 0},
      {L"DisplayVersion", REG_SZ, L"1.9.0.0", 0},
      {L"Version", REG_DWORD, L"", 0x01090000},
      {L"EstimatedSize", REG_DWORD, L"", 130000},
      {L"InstallDate", REG_SZ, TodayCompact(), 0},
      {L"NoModify", REG_DWORD, L"", 1},
      {L"NoRepair", REG_DWORD, L"", 1},
      {L"UninstallString", REG_SZ,
       L"\"C:\\Program Files\\Orvane\\tavix\\tavix.exe\" /Uninstall", 0},
      {L"QuietUninstallString", REG_SZ,
       L"\"C:\\Program Files\\Orvane\\tavix\\tavix.exe\" /Uninstall /Quiet", 0},
      {L"Publisher", REG_SZ, L"Orvane", 0},
      {L"URLInfoAbout", REG_SZ, L"https://orvane.example/tavix/", 0},
  };
  for (const auto& value : expected) {
    const TypedValue got = ReadTyped(kEntryKey, value.name);
    EXPECT_EQ(got.type, value.type) << Utf8(value.name);
    EXPECT_EQ(got.text, value.text) << Utf8(value.name);
    EXPECT_EQ(got.number, value.number) << Utf8(value.name);
  }
}

Shortcut ReadShortcut(const wchar_t* path) {
  Shortcut shortcut;
  CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      if (SUCCEEDED(file->Load(path, STGM_READ))) {
        shortcut.loaded = true;
        wchar_t text[MAX_PATH * 2] = {};
        link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
        shortcut.target = text;
        // Cleared before each further getter, so one that fails without writing gives an empty
        // field, not the previous field's text.
        text[0] = 0;
        link->GetArguments(text, MAX_PATH * 2);
        shortcut.arguments = text;
        text[0] = 0;
        link->GetWorkingDirectory(text, MAX_PATH * 2);
        shortcut.folder = text;
        text[0] = 0;
        link->GetDescription(text, MAX_PATH * 2);
        shortcut.description = text;
        text[0] = 0;
        link->GetIconLocation(text, MAX_PATH * 2, &shortcut.iconIndex);
        shortcut.iconPath = text;
        link->GetShowCmd(&shortcut.showCommand);
      }
      file->Release();
    }
    link->Release();
  }
  // Comes after both Release calls, because COM objects must not be used once COM is shut down.
  CoUninitialize();
  return shortcut;
}

void ExpectShortcut() {
  const Shortcut shortcut = ReadShortcut(kShortcut);
  // Stops here when nothing was loaded, as the defaults would fail several checks below.
  ASSERT_TRUE(shortcut.loaded);
  EXPECT_EQ(shortcut.target, L"C:\\Program Files\\Orvane\\tavix\\tavix.exe");
  EXPECT_EQ(shortcut.arguments, L"");
  EXPECT_EQ(shortcut.folder, L"C:\\Program Files\\Orvane\\tavix");
  EXPECT_EQ(shortcut.description, L"tavix - FFmpeg GUI");
  // No icon file of its own: the shell shows the program's icon.
  EXPECT_EQ(shortcut.iconPath, L"");
  // The default is -1, so 0 shows that the index was really read.
  EXPECT_EQ(shortcut.iconIndex, 0);
  EXPECT_EQ(shortcut.showCommand, SW_SHOWNORMAL);
}

std::string Installed(const wchar_t* name) {
  return ReadFileBytes(std::wstring(kInstallFolder) + name);
}

