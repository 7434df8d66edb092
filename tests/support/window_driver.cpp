/*
 * Starts the program as a child process and works its dialogs from outside, by window messages
 * and, for Alt keys, real keyboard input. Dialogs are found by process id, class and whether they
 * hold a message box's text control; the waiting functions repeat that search until a time limit.
 * Sent messages return once the target has handled them, posted ones at once, and this decides
 * which calls can block a test behind an open box. Key presses need the window in the foreground
 * first.
 */
#include "support/window_driver.h"

#include "support/paths.h"
#include "support/processes.h"

// The zero wait only asks whether the process still runs: one that has ended keeps its own exit
// code, one ended here gets 99.
RunningTavix::~RunningTavix() {
  // The handles close after this, with the process owner.
  if (process.hProcess && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
    TerminateProcess(process.hProcess, 99);
}

// Also false when the process started but its window did not show in time; tavix then still holds
// the process, and its destructor ends it.
bool StartTavix(RunningTavix& tavix, const std::wstring& arguments,
                const std::wstring& extraEnvironment, bool waitForWindow,
                const std::wstring& program) {
  const std::wstring exe = program.empty() ? TavixExe() : program;
  std::wstring line = Quoted(exe);
  if (!arguments.empty()) line += L" " + arguments;
  std::wstring environment = EnvironmentWith(extraEnvironment);
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  const std::wstring folder = BinFolder();
  // CreateProcessW may write into the command line, so it gets the string's own buffer. The flag
  // is needed because the environment block is wide text.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      environment.data(), folder.c_str(), &si, &tavix.process))
    return false;
  if (waitForWindow) tavix.window = WaitForMainWindow(tavix.process.dwProcessId);
  return !waitForWindow || tavix.window != nullptr;
}

namespace {

// What MatchWindow looks for and what it found, handed through EnumWindows as its LPARAM.
struct Search {
  DWORD processId;
  bool messageBox;
  HWND found;
  std::vector<HWND>* all = nullptr;  // every match, not only the first
};

// TRUE goes on to the next window, FALSE ends the enumeration.
BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (lstrcmpW(className, L"#32770") != 0) return TRUE;
  // Message boxes carry their text in a static with id 0xFFFF.
  const bool isBox = GetDlgItem(window, 0xFFFF) != nullptr;
  if (isBox != search->messageBox) return TRUE;
  search->found = window;
  // Without a list the first match is enough. With one the search runs to the end, and found is
  // left at the last match.
  if (!search->all) return FALSE;
  search->all->push_back(window);
  return TRUE;
}

HWND FindDialog(DWORD processId, bool messageBox) {
  Search search = {processId, messageBox, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Looks before it checks the clock, so even a time limit of 0 gives one search.
HWND WaitForDialog(DWORD processId, bool messageBox, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND found = FindDialog(processId, messageBox)) return found;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
    // 0x20, 32 ms.
    if (GetTickCount() - start > timeoutMs) return nullptr;
    Sleep(50);
  }
}

}  // namespace

// The time done() itself takes counts too, but a call under way is not cut short.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(100);
  }
  return true;
}

HWND WaitForMainWindow(DWORD processId, DWORD timeoutMs) {
  return WaitForDialog(processId, false, timeoutMs);
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
  return WaitForDialog(processId, true, timeoutMs);
}

HWND FindMessageBox(DWORD processId) { return FindDialog(processId, true); }

std::vector<HWND> MessageBoxesOf(DWORD processId) {
  std::vector<HWND> boxes;
  Search search = {processId, true, nullptr, &boxes};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return boxes;
}

// A process that was never started also gives STILL_ACTIVE, without waiting.
DWORD WaitForExit(RunningTavix& tavix, DWORD timeoutMs) {
  if (!tavix.process.hProcess) return STILL_ACTIVE;
  WaitForSingleObject(tavix.process.hProcess, timeoutMs);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(tavix.process.hProcess, &code);
  return code;
}

// Posted, so a box that closing brings up cannot block the caller beyond timeoutMs. Without a
// known window nothing is posted and this only waits.
DWORD CloseTavix(RunningTavix& tavix, DWORD timeoutMs) {
  if (tavix.window) PostMessageW(tavix.window, WM_COMMAND, IDCANCEL, 0);
  return WaitForExit(tavix, timeoutMs);
}

// WM_GETTEXT is sent directly because GetWindowTextW does not read controls of another process.
// The size passed includes the ending NUL: "Ready" needs 6 characters, and the resize cuts back to
// 5.
std::wstring TextOf(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcslen(text.c_str()));
  return text;
}

std::wstring ItemText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }

// The third state of a three-state box counts as not checked.
bool IsChecked(HWND dialog, int id) {
  return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsItemEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

// Reads the control's own style bit; IsWindowVisible would also say no while the dialog around it
// is hidden.
bool IsItemVisible(HWND dialog, int id) {
  return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

void ClickItem(HWND dialog, int id) { SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0); }

// Goes straight to the dialog, so the control's own state is not consulted. Returns only when the
// handler does: a modal box it opens has to be answered from another thread.
void SendCommand(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

namespace {
// List and combo boxes take the same parameters under different message numbers. An error count of
// -1 skips the loop and gives an empty list.
std::vector<std::wstring> Items(HWND control, UINT countMessage, UINT lengthMessage,
                                UINT textMessage) {
  std::vector<std::wstring> items;
  const LRESULT count = SendMessageW(control, countMessage, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(control, lengthMessage, i, 0);
    std::wstring text(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
    SendMessageW(control, textMessage, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    items.push_back(text);
  }
  return items;
}
}  // namespace

std::vector<std::wstring> ListBoxItems(HWND dialog, int id) {
  return Items(GetDlgItem(dialog, id), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::wstring> ComboBoxItems(HWND dialog, int id) {
  return Items(GetDlgItem(dialog, id), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// -1 (CB_ERR) when nothing is selected.
int ComboSelection(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

// Asking item by item works for single and multiple selection alike; an error (-1) is not taken as
// selected.
std::vector<int> ListSelection(HWND dialog, int id) {
  std::vector<int> selected;
  const LRESULT count = SendDlgItemMessageW(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendDlgItemMessageW(dialog, id, LB_GETSEL, i, 0) > 0) selected.push_back(static_cast<int>(i));
  return selected;
}

std::wstring MessageBoxText(HWND box) { return ItemText(box, 0xFFFF); }

// Posted, so the box may still be open when this returns.
void AnswerMessageBox(HWND box, int buttonId) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
}

// Windows may refuse a foreground change, so the request is repeated until the window really is in
// front.
bool BringToFront(HWND window, DWORD timeoutMs) {
  return WaitUntil(
      [&] {
        SetForegroundWindow(window);
        Settle(window);
        return GetForegroundWindow() == window;
      },
      timeoutMs);
}

void PressAltKey(HWND window, WORD virtualKey) {
  BringToFront(window);
  INPUT keys[4] = {};
  for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
  // Alt stays down around the whole key press, and one SendInput call keeps other input from
  // slipping in between.
  keys[0].ki.wVk = VK_MENU;
  keys[1].ki.wVk = virtualKey;
  keys[2].ki.wVk = virtualKey;
  keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
  keys[3].ki.wVk = VK_MENU;
  keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, keys, sizeof(INPUT));
  Settle(window);
}

void Settle(HWND window) {
  // A sent message returns only after the target has handled what came before.
  DWORD_PTR ignored = 0;
  // Further rounds catch messages posted while earlier ones were handled. A window that does not
  // answer costs about 6 s at most (3 times 2000 + 30 ms).
  for (int i = 0; i < 3; ++i) {
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored);
    Sleep(30);
  }
}

// Copies screen pixels, so whatever covers the window is in the picture too.
bool SaveWindowPicture(HWND window, const std::wstring& path) {
  RECT rect = {};
  if (!GetWindowRect(window, &rect)) return false;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;
  const ScopedWindowDc screenDc(nullptr);
  HDC screen = screenDc.get();
  const ScopedDc memoryDc(CreateCompatibleDC(screen));
  HDC memory = memoryDc.get();
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up rows, as BMP files keep them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  const ScopedGdiObject<HBITMAP> bitmap(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  bool saved = false;
  if (bitmap) {
    HGDIOBJ before = SelectObject(memory, bitmap.get());
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GDI may hold drawing calls back; the flush finishes the copy before bits is read directly.
    GdiFlush();
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(memory, before);
    // BMP rows are padded to 4 bytes: 101 pixels are 303 bytes, stored as 304.
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageBytes;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), imageBytes);
    WriteFileBytes(path, bytes);
    saved = ReadFileBytes(path).size() == bytes.size();
  }
  return saved;
}

// Menus of other processes have the same class (#32768), so the search goes on past them.
bool MenuShown(DWORD processId) {
  for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu;
       menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(menu, &owner);
    if (owner == processId && IsWindowVisible(menu)) return true;
  }
  return false;
}
