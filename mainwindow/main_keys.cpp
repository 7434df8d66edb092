#include "mainwindow/main_keys.h"

#include <string>

namespace {

HWND keysWindow = nullptr;
HHOOK keysHook = nullptr;

wchar_t Upper(wchar_t c) {
  return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(
      CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(c)))));
}

// The character after each single "&" of a text, up to a tab (menu entries
// show their key after one).
std::wstring Underlined(const std::wstring& text) {
  std::wstring marked;
  for (size_t i = 0; i + 1 < text.size() && text[i] != L'\t'; ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') marked += Upper(text[i + 1]);
    ++i;  // "&&" is a plain "&"
  }
  return marked;
}

std::wstring WindowText(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return text;
}

bool IsButton(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return lstrcmpiW(name, L"Button") == 0;
}

// Shown: visible and at least partly inside the client area.
bool IsShown(HWND window, HWND child) {
  if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) return false;
  RECT client = {}, rect = {}, common = {};
  GetClientRect(window, &client);
  GetWindowRect(child, &rect);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
  return IntersectRect(&common, &client, &rect) != 0;
}

// Alt with a key of a button that is not shown sends its command as a click
// would; a command whose button is off (▶ during a job, the crop logo in
// capture mode) does nothing. Everything else is the dialog manager's.
bool HandleKey(const MSG& message) {
  if (message.message != WM_SYSCHAR || !keysWindow || !IsWindow(keysWindow)) return false;
  if (message.hwnd != keysWindow && !IsChild(keysWindow, message.hwnd)) return false;
  const int id = HiddenKeyCommand(keysWindow, static_cast<wchar_t>(message.wParam));
  if (!id) return false;
  HWND button = GetDlgItem(keysWindow, id);  // for Alt+P the visible ▶
  if (IsWindowEnabled(button))
    SendMessageW(keysWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  return true;
}

// The dialog managers of Windows and Wine hand every message of their modal
// loops (and IsDialogMessage calls, as a job's wait makes) to this hook first.
LRESULT CALLBACK FilterDialogMessage(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_DIALOGBOX && lParam && HandleKey(*reinterpret_cast<const MSG*>(lParam)))
    return 1;
  return CallNextHookEx(keysHook, code, wParam, lParam);
}

}  // namespace

void InstallMainKeys(HWND window) {
  keysWindow = window;
  if (!keysHook)
    keysHook = SetWindowsHookExW(WH_MSGFILTER, FilterDialogMessage, nullptr, GetCurrentThreadId());
}

void RemoveMainKeys() {
  if (keysHook) UnhookWindowsHookEx(keysHook);
  keysHook = nullptr;
  keysWindow = nullptr;
}

int HiddenKeyCommand(HWND window, wchar_t key) {
  const wchar_t wanted = Upper(key);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsButton(child) || IsShown(window, child)) continue;
    const std::wstring marked = Underlined(WindowText(child));
    if (!marked.empty() && marked[0] == wanted) return GetDlgCtrlID(child);
  }
  return 0;
}

INT_PTR HandleMenuChar(HWND window, WPARAM wParam, LPARAM lParam) {
  const wchar_t wanted = Upper(static_cast<wchar_t>(LOWORD(wParam)));
  HMENU menu = reinterpret_cast<HMENU>(lParam);
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    if (!GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION)) continue;
    if (Underlined(text).find(wanted) == std::wstring::npos) continue;
    SetWindowLongPtrW(window, DWLP_MSGRESULT, MAKELRESULT(i, MNC_EXECUTE));
    return TRUE;
  }
  return FALSE;
}
