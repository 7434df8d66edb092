/*
 * Shows a modal dialog from a template built in memory, and creates its controls when
 * WM_INITDIALOG arrives. The caller's string travels as a pointer: it fills the field at the
 * start, waits in DWLP_USER, and is written only on OK. DialogBoxIndirectParamW returns after the
 * dialog has ended, so the pointer stays valid for the dialog's whole life.
 */
#include "jobs/edit_command_dialog.h"

#include "core/display_scale.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"

namespace {

// Header plus three zero words: no menu, standard class, empty title; no font.
struct alignas(4) EditTemplate {
  // The system reads the three words directly behind the header, which is 18 bytes long, so they
  // must stay WORDs in this order with nothing between them.
  DLGTEMPLATE header;
  WORD menu, windowClass, title;
};
EditTemplate editTemplate;
constexpr short kEditWidth = 325;  // dialog units
constexpr short kEditHeight = 100;

void FillEditTemplate() {
  DLGTEMPLATE& t = editTemplate.header;
  // Popup, visible, caption, system menu, centred, no idle messages, modal frame, 3D.
  t.style = 0x90C80984;
  t.dwExtendedStyle = WS_EX_ACCEPTFILES;
  t.cdit = 0;  // the controls are made at WM_INITDIALOG
  t.x = 10;
  t.y = 10;
  t.cx = kEditWidth;
  t.cy = kEditHeight;
  // The style has no DS_SETFONT bit, so no font data is expected after the title. Adding that bit
  // would need more fields in EditTemplate.
  editTemplate.menu = editTemplate.windowClass = editTemplate.title = 0;
}

// The rectangle is the 96-DPI one; the control is placed at the dialog's DPI.
HWND AddControl(HWND dialog, int id, const wchar_t* className, DWORD exStyle, DWORD style,
                const wchar_t* text, int x, int y, int width, int height, HFONT font) {
  return CreateScaledChild(dialog, exStyle, className, text, WS_VISIBLE | style, id, x, y, width,
                           height, font);
}

void CreateEditControls(HWND dialog, const std::wstring& command) {
  // Laid out at 96 DPI, scaled to the dialog's DPI.
  const SIZE client = TemplateClientAt96(kEditWidth, kEditHeight);
  StartScaledLayout(dialog, client.cx, client.cy);
  const int u = dialogUnit;
  const int L = 0, T = 0, R = client.cx, B = client.cy;
  HFONT guiFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // OK spans R/2 - 20u to R/2 - 4u and Cancel starts at R/2 + 4u, so the pair stays centred with a
  // gap of 8u.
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
  // WM_COPY takes only the selection, so everything is selected first (0 to -1).
  SendMessageW(field, EM_SETSEL, 0, -1);
  SendMessageW(field, WM_COPY, 0, 0);
  // Paints the selection now, because Sleep blocks this thread and no paint message would be
  // handled meanwhile.
  UpdateWindow(field);
  Sleep(222);
  // A start of -1 removes the selection.
  SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  FlashWindow(dialog, TRUE);
}

INT_PTR CALLBACK EditCommandProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // Later messages do not carry the pointer, so it is stored for IDOK to find.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      CreateEditControls(dialog, *reinterpret_cast<const std::wstring*>(lParam));
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          wchar_t edited[kEditedCommandLimit + 1] = {};
          // The count includes the closing null, so at most kEditedCommandLimit characters come
          // back and a longer text is cut there.
          GetDlgItemTextW(dialog, kEditCommandField, edited, kEditedCommandLimit + 1);
          *reinterpret_cast<std::wstring*>(GetWindowLongPtrW(dialog, DWLP_USER)) = edited;
          EndDialog(dialog, 1);
          break;
        }
        case IDCANCEL:
          // Escape and the close box arrive here as IDCANCEL too. The string is left untouched,
          // and ERROR_CANCELLED is the 1223 that FinishFileJob tests for.
          EndDialog(dialog, ERROR_CANCELLED);
          break;
        case kEditCommandCopy:
          CopyCommand(dialog);
          break;
      }
      break;
    case WM_DPICHANGED:
    case WM_GETDPISCALEDSIZE:
      return HandleDpiMessage(dialog, message, wParam, lParam);
  }
  // For WM_INITDIALOG, 0 keeps the focus that CreateEditControls gave to the field; for other
  // messages it leaves the default handling to the system.
  return 0;
}

}  // namespace

int EditCommandDialog(HWND window, std::wstring& command) {
  FillEditTemplate();
  return static_cast<int>(DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &editTemplate.header,
                                                  window, EditCommandProc,
                                                  reinterpret_cast<LPARAM>(&command)));
}
