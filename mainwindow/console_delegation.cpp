#include "mainwindow/console_delegation.h"

#include <windows.h>

#include "core/scoped_handle.h"
#include "core/settings.h"

namespace {
constexpr const wchar_t* kConsoleValue = L"DelegationConsole";
constexpr const wchar_t* kTerminalValue = L"DelegationTerminal";

// The user's values while the window is open (empty: there was none).
std::wstring savedDelegationConsole;
std::wstring savedDelegationTerminal;

// Kept whole: a shortened value written back would change the user's setting.
std::wstring Saved(const wchar_t* valueName) {
  return ReadRegistryText(HKEY_CURRENT_USER, kConsoleStartupKey, valueName);
}

// A value the user never had goes again, so Windows decides as before.
void Remove(const wchar_t* valueName) {
  ScopedRegKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kConsoleStartupKey, 0, KEY_SET_VALUE, key.put()) !=
      ERROR_SUCCESS)
    return;
  RegDeleteValueW(key.get(), valueName);
}

void Restore(const wchar_t* valueName, const std::wstring& saved) {
  if (saved.empty())
    Remove(valueName);
  else
    WriteRegistryText(HKEY_CURRENT_USER, kConsoleStartupKey, valueName, saved.c_str());
}
}  // namespace

void SaveAndSetConsoleDelegation() {
  savedDelegationConsole = Saved(kConsoleValue);
  savedDelegationTerminal = Saved(kTerminalValue);
  WriteRegistryText(HKEY_CURRENT_USER, kConsoleStartupKey, kConsoleValue, kClassicConsoleHost);
  WriteRegistryText(HKEY_CURRENT_USER, kConsoleStartupKey, kTerminalValue, kClassicConsoleHost);
}

void RestoreConsoleDelegation() {
  Restore(kConsoleValue, savedDelegationConsole);
  Restore(kTerminalValue, savedDelegationTerminal);
}
