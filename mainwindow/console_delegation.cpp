#include "mainwindow/console_delegation.h"

#include <windows.h>

#include "core/settings.h"
#include "core/state.h"

namespace {
constexpr const wchar_t* kConsoleValue = L"DelegationConsole";
constexpr const wchar_t* kTerminalValue = L"DelegationTerminal";

// Kept whole: a shortened value written back would change the user's setting.
std::wstring Saved(const wchar_t* valueName) {
  return ReadRegistryText(HKEY_CURRENT_USER, kConsoleStartupKey, valueName);
}
}  // namespace

void SaveAndSetConsoleDelegation() {
  savedDelegationConsole = Saved(kConsoleValue);
  savedDelegationTerminal = Saved(kTerminalValue);
  WriteRegistryText(HKEY_CURRENT_USER, kConsoleStartupKey, kConsoleValue, kClassicConsoleHost);
  WriteRegistryText(HKEY_CURRENT_USER, kConsoleStartupKey, kTerminalValue, kClassicConsoleHost);
}

void RestoreConsoleDelegation() {
  if (!savedDelegationConsole.empty())
    WriteRegistryText(HKEY_CURRENT_USER, kConsoleStartupKey, kConsoleValue,
                      savedDelegationConsole.c_str());
  if (!savedDelegationTerminal.empty())
    WriteRegistryText(HKEY_CURRENT_USER, kConsoleStartupKey, kTerminalValue,
                      savedDelegationTerminal.c_str());
}
