#include "jobs/edit_command_dialog.h"

#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/command_builder.h"

namespace {

// Header plus three zero words: no menu, standard class, empty title; no font.
struct alignas(4) EditTemplate {
  DLGTEMPLATE header;
  WORD menu, windowClass, title;
};
EditTemplate editTemplate;

void FillEditTemplate() {
  DLGTEMPLATE& t = editTemplate.header;
  // Popup, visible, caption, system menu, centred, no idle messages, modal frame, 3D.
  t.style = 0x90C80984;
  t.dwExtendedStyle = WS_EX_ACCEPTFILES;
  t.cdit = 0;  // the controls are made at WM_INITDIALOG
  t.x = 10;
  t.y = 10;
  t.cx = 325;
  t.cy = 100;
  editTemplate.menu = editTemplate.windowClass = editTemplate.title = 0;
}

HWND AddControl(HWND dialog, int id, const wchar_t* className, DWORD exStyle, DWORD style,
                const wchar_t* text, int x, int y, int width, int height, HFONT font) {
  HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y,
                                 width, height, dialog, reinterpret_cast<HMENU>(INT_PTR{id}),
                                 GetModuleHandleW(nullptr), nullptr);
  if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return control;
}

void CreateEditControls(HWND dialog, const std::wstring& command) {
  RECT client;
  GetClientRect(dialog, &client);
  const int u = dialogUnit;
  const int L = client.left, T = client.top, R = client.right, B = client.bottom;
  HFONT guiFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  AddControl(dialog, IDOK, L"BUTTON", 0, WS_TABSTOP | BS_CENTER | BS_DEFPUSHBUTTON, L"&OK",
             R / 2 - 20 * u, B - 6 * u, 16 * u, 22, guiFont);
  AddControl(dialog, IDCANCEL, L"BUTTON", 0, WS_TABSTOP | BS_CENTER,
             UiText(TextId::EditCommandCancel), R / 2 + 4 * u, B - 6 * u, 16 * u, 22, guiFont);
  AddControl(dialog, kEditCommandCopy, L"BUTTON", 0, WS_TABSTOP | BS_CENTER,
             UiText(TextId::EditCommandCopy), R - 20 * u, B - 9 * u,
             16 * u, 22, guiFont);
  AddControl(dialog, 0, L"STATIC", 0, SS_NOPREFIX | SS_ICON, L"i", u, B - 8 * u, 16, 16,
             nullptr);
  // No ES_WANTRETURN: Enter in the field presses OK.
  HWND field = AddControl(dialog, kEditCommandField, L"EDIT", WS_EX_CLIENTEDGE,
                          WS_VSCROLL | WS_TABSTOP | ES_AUTOVSCROLL | ES_MULTILINE, L"CLI", L,
                          T + u, R - L, 30 * u, monoFont);
  SetWindowTextW(field, command.c_str());
  SetWindowTextW(dialog, UiText(TextId::EditCommandCaption));
  SetFocus(field);
  MessageBeep(MB_ICONASTERISK);
}

// Puts the whole command on the clipboard, showing the selection for a moment.
void CopyCommand(HWND dialog) {
  HWND field = GetDlgItem(dialog, kEditCommandField);
  FlashWindow(dialog, TRUE);
  SendMessageW(field, EM_SETSEL, 0, -1);
  SendMessageW(field, WM_COPY, 0, 0);
  UpdateWindow(field);
  Sleep(222);
  SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  FlashWindow(dialog, TRUE);
}

INT_PTR CALLBACK EditCommandProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CreateEditControls(dialog, *reinterpret_cast<const std::wstring*>(lParam));
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          wchar_t edited[kEditedCommandLimit + 1] = {};
          GetDlgItemTextW(dialog, kEditCommandField, edited, kEditedCommandLimit + 1);
          commandLine = edited;
          EndDialog(dialog, 1);
          break;
        }
        case IDCANCEL:
          EndDialog(dialog, ERROR_CANCELLED);
          break;
        case kEditCommandCopy:
          CopyCommand(dialog);
          break;
      }
      break;
  }
  return 0;
}

}  // namespace

int EditCommandDialog(HWND window, const std::wstring& command) {
  FillEditTemplate();
  // Callers pass commandLine itself, which OK overwrites; the dialog works on a copy.
  const std::wstring shown = command;
  return static_cast<int>(DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &editTemplate.header,
                                                  window, EditCommandProc,
                                                  reinterpret_cast<LPARAM>(&shown)));
}
