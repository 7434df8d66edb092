/*
 * Gives the window tests direct access to the registry, the keyboard, scratch folders and
 * Explorer's windows without going through the program under test. Text and folder helpers ask
 * TestRunsGerman, so the English and the German run expect their own wording and use separate
 * folders. The Explorer helpers build on each other: waiting polls the search, and clearing strays
 * repeats search and close.
 */
#include "main_dialog_test_common.h"

#include <initializer_list>

#include "support/folder_times.h"
#include "support/paths.h"

const wchar_t* Expect(const wchar_t* english, const wchar_t* german) {
  return TestRunsGerman() ? german : english;
}

bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::wstring ReadValue(HKEY root, const std::wstring& key, const std::wstring& name) {
  wchar_t data[2048] = {};
  // The size leaves out the buffer's last wchar_t. A failed read of whatever kind, also of a value
  // that is not a string, comes back as kMissing.
  DWORD size = sizeof data - sizeof(wchar_t);
  const LSTATUS status = RegGetValueW(root, key.c_str(), name.c_str(),
                                      RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                                      nullptr, data, &size);
  return status == ERROR_SUCCESS ? std::wstring(data) : std::wstring(kMissing);
}

void WriteValue(HKEY root, const std::wstring& key, const std::wstring& name,
                const std::wstring& text, DWORD type) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened,
                      nullptr) != ERROR_SUCCESS)
    return;
  // The byte count includes the terminating null: "ab" is written as 6 bytes.
  RegSetValueExW(opened, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
}

void DeleteValue(HKEY root, const std::wstring& key, const std::wstring& name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS) return;
  RegDeleteValueW(opened, name.c_str());
  RegCloseKey(opened);
}

std::wstring IdleTitle() {
  return Expect(L"tavix - FFmpeg GUI   (F1 for Help)  ", L"tavix - FFmpeg GUI   (F1 f\u00FCr Hilfe)  ");
}

std::wstring WorkingTitle() { return Expect(L"Working...  ", L"Am Arbeiten...  "); }

void PressKey(WORD virtualKey) {
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  // Press and release differ only in the KEYUP flag; one SendInput call keeps other input from
  // getting between them.
  keys[0].ki.wVk = keys[1].ki.wVk = virtualKey;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

void TouchFile(const std::wstring& path) { WriteFileBytes(path, ""); }

std::wstring OwnFolder(const std::wstring& name) {
  return FreshFolder(name + (TestRunsGerman() ? L"_de" : L"_en"));
}

std::wstring OwnPickerFolder(const std::wstring& name) {
  return FreshPickerFolder(name + (TestRunsGerman() ? L"_de" : L"_en"));
}

HWND FindExplorerWindow() {
  for (const wchar_t* name : {L"CabinetWClass", L"ExplorerWClass"})
    if (HWND found = FindWindowW(name, nullptr)) return found;
  return nullptr;
}

HWND WaitForExplorerWindow() {
  HWND explorer = nullptr;
  // Sleep runs after each try, the successful one included.
  for (int i = 0; i < 100 && !explorer; ++i, Sleep(100)) explorer = FindExplorerWindow();
  return explorer;
}

void CloseExplorerWindow(HWND explorer) {
  DWORD owner = 0;
  GetWindowThreadProcessId(explorer, &owner);
  // Opened before WM_CLOSE is posted, while the window still proves that the process id is
  // current.
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, owner);
  PostMessageW(explorer, WM_CLOSE, 0, 0);
  if (!process) return;
  if (WaitForSingleObject(process, 10000) == WAIT_TIMEOUT) TerminateProcess(process, 0);
  CloseHandle(process);
}

void CloseStrayExplorerWindows() {
  // The limit of ten keeps a window that will not close from looping forever.
  for (int i = 0; i < 10; ++i) {
    HWND stray = FindExplorerWindow();
    if (!stray) return;
    CloseExplorerWindow(stray);
  }
}
