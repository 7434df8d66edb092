/*
 * Builds the main window's layout once in the test process and records how its controls were asked
 * for. LayoutDialog sets a CBT hook on its own thread around the dialog's creation; meanwhile
 * WM_INITDIALOG makes LayoutProc create the controls, and RecordCreation notes each direct child.
 * Later LayoutProc collects button clicks. Dialog, records and clicks last as long as the process,
 * so tests share them and must clear the clicks themselves.
 */
#include "main_layout_fixture.h"

#include <cstdlib>
#include <cstring>

#include "core/startup.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/main_controls.h"

namespace {

HWND dialog = nullptr;
HWND creating = nullptr;  // the dialog while it is being made
std::vector<CreatedControl> created;
std::vector<int> commands;

LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    HWND window = reinterpret_cast<HWND>(wParam);
    const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
    // The first window without WS_CHILD is taken for the dialog, as CreateDialogIndirectParamW has
    // not returned yet and dialog is still null. Windows inside a control, such as a combo box's
    // edit field, have another parent and are passed over.
    if (!creating && !(cs->style & WS_CHILD)) {
      creating = window;
    } else if (creating && cs->hwndParent == creating) {
      CreatedControl c;
      c.window = window;
      c.id = static_cast<int>(reinterpret_cast<INT_PTR>(cs->hMenu));
      // The class may be an atom in place of a string pointer; reading it as text would crash.
      c.className = IS_INTRESOURCE(cs->lpszClass) ? L"#atom" : cs->lpszClass;
      // With the manifest's common controls the class arrives versioned
      // ("6.0.2600.2982!Button"); the program asked for the plain name.
      const size_t bang = c.className.find(L'!');
      if (bang != std::wstring::npos) c.className.erase(0, bang + 1);
      c.text = cs->lpszName ? cs->lpszName : L"";
      c.style = static_cast<DWORD>(cs->style);
      c.exStyle = cs->dwExStyle;
      c.instance = cs->hInstance;
      c.x = cs->x;
      c.y = cs->y;
      c.width = cs->cx;
      c.height = cs->cy;
      created.push_back(c);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

INT_PTR CALLBACK LayoutProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CreateMainControls(window);
    return TRUE;
  }
  // Clicks only; the list's focus notifications are not commands here.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) commands.push_back(LOWORD(wParam));
  return FALSE;
}

}  // namespace

HWND LayoutDialog() {
  if (!dialog) {
    // Language and unit come first, because the captions and positions depend on them.
    ChooseUiLanguage();
    ComputeDialogUnit();
    HHOOK hook = SetWindowsHookExW(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
    dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), FillMainTemplate(), nullptr,
                                        LayoutProc, 0);
    UnhookWindowsHookEx(hook);
    PumpMessages();
  }
  SendDlgItemMessageW(dialog, IDC_FILES, LB_RESETCONTENT, 0, 0);
  return dialog;
}

const std::vector<CreatedControl>& CreatedControls() {
  LayoutDialog();
  return created;
}

std::vector<int>& ReceivedCommands() { return commands; }

void DeliverAltKey(HWND window, wchar_t key) {
  MSG message = {};
  // The focused control is where the dialog manager starts looking for the mnemonic.
  message.hwnd = GetFocus() ? GetFocus() : window;
  message.message = WM_SYSCHAR;
  message.wParam = key;
  message.lParam = 0x20000001;  // Alt held, one repeat
  IsDialogMessageW(window, &message);
  PumpMessages();
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool StartedGerman() {
  const char* lang = std::getenv("LANG");
  // "de_DE.UTF-8" counts as German; an unset LANG does not.
  return lang && std::strncmp(lang, "de", 2) == 0;
}
