/*
 * Builds two command lines from the installed program's path and writes them with the display
 * values under the uninstall key for all users. RunSetup reads these command lines back when
 * Windows starts them, so the switches here and the tests there must change together.
 */
#include "setup/uninstall_entry.h"

#include <windows.h>

#include <string>

#include "core/files.h"
#include "core/settings.h"
#include "resources/version.h"
#include "setup/setup_paths.h"

namespace {
constexpr const wchar_t* kProductPage = L"https://orvane.example/tavix/";
}

void WriteUninstallEntry() {
  const std::wstring program = InstalledProgram();
  // Quoted: the system runs these command lines as they stand, and the
  // program's path holds blanks.
  const std::wstring uninstall = L"\"" + program + L"\" /Uninstall";
  // RunSetup looks for "Quiet" in the second argument, so this switch has to follow /Uninstall.
  const std::wstring quietUninstall = uninstall + L" /Quiet";
  const HKEY root = HKEY_LOCAL_MACHINE;
  WriteRegistryText(root, kUninstallKey, L"DisplayName", L"tavix - FFmpeg GUI");
  WriteRegistryText(root, kUninstallKey, L"DisplayIcon", program.c_str());
  // The empty wide literal joins with the version text and makes the whole literal wide.
  WriteRegistryText(root, kUninstallKey, L"DisplayVersion", L"" TAVIX_VERSION_TEXT);
  WriteRegistryNumber(root, kUninstallKey, L"Version", TAVIX_VERSION_NUMBER);
  // Windows reads this in kilobytes, so it shows about 127 MB. The number is fixed, not measured.
  WriteRegistryNumber(root, kUninstallKey, L"EstimatedSize", 130000);
  // Windows reads this value as yyyyMMdd.
  WriteRegistryText(root, kUninstallKey, L"InstallDate", TodayTextAs(L"yyyyMMdd").c_str());
  WriteRegistryNumber(root, kUninstallKey, L"NoModify", 1);
  WriteRegistryNumber(root, kUninstallKey, L"NoRepair", 1);
  WriteRegistryText(root, kUninstallKey, L"UninstallString", uninstall.c_str());
  WriteRegistryText(root, kUninstallKey, L"QuietUninstallString", quietUninstall.c_str());
  WriteRegistryText(root, kUninstallKey, L"Publisher", L"Orvane");
  WriteRegistryText(root, kUninstallKey, L"URLInfoAbout", kProductPage);
}
