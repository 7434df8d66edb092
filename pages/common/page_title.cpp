#include "pages/common/page_title.h"

#include <cstdint>
#include <vector>

#include "core/display_scale.h"
#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "pages/common/name_forms.h"


namespace {

constexpr size_t kTitleHeadBytes = 4096;  // the title line stands in this part of the page
constexpr size_t kTitleLimit = 512;       // bytes
constexpr int kTitleChars = 48;
constexpr int kTitleEdit = 101;
constexpr int kTitleNote = 102;
constexpr short kTitleWidth = 140;  // dialog units
constexpr short kTitleHeight = 80;

// The script string's text up to its closing quote on the same line, with
// TitleScriptText's escapes undone; empty when the line has no closing quote.
std::string UnescapedTitle(const std::string& head, size_t start) {
  std::string title;
  for (size_t i = start; i < head.size(); ++i) {
    const char c = head[i];
    if (c == '\r' || c == '\n') return {};
    if (c == '"') return title;
    if (c == '\\' && i + 1 < head.size() && (head[i + 1] == '\\' || head[i + 1] == '"')) {
      // Taking the escaped character here keeps an escaped quote from ending the title. A
      // backslash before some other character, as a hand-edited page may have, stays in the title
      // as it is.
      title += head[++i];
    } else if (c == '\\' && head.compare(i, 4, "\\x3C") == 0) {
      title += '<';
      i += 3;
    } else {
      title += c;
    }
  }
  // The head ended before a closing quote, for example because the read stopped at
  // kTitleHeadBytes; a half title is dropped rather than returned.
  return {};
}

// The rectangle is the 96-DPI one; the control is placed at the dialog's DPI.
HWND AddControl(HWND dialog, const wchar_t* className, DWORD style, DWORD exStyle,
                const wchar_t* text, int id, int x, int y, int width, int height) {
  return CreateScaledChild(dialog, exStyle, className, text, WS_VISIBLE | style, id, x, y, width,
                           height, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

void CreateTitleControls(HWND dialog, const std::string& title) {
  // Laid out at 96 DPI, scaled to the dialog's DPI.
  const int u = dialogUnit;
  const SIZE size = TemplateClientAt96(kTitleWidth, kTitleHeight);
  StartScaledLayout(dialog, size.cx, size.cy);
  const RECT client = {0, 0, size.cx, size.cy};
  AddControl(dialog, L"STATIC", 0, 0,
             UiText(TextId::TitleDialogLabel), -1, 2 * u,
             2 * u + u / 2, 30 * u, 3 * u);
  HWND edit = AddControl(dialog, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, L"",
                         kTitleEdit, 2 * u, 6 * u, 52 * u, 4 * u);
  AddControl(dialog, L"STATIC", WS_GROUP, 0,
             UiText(TextId::TitleDialogHint),
             kTitleNote, 2 * u, 12 * u, client.right - 4 * u, 8 * u);
  AddControl(dialog, L"BUTTON", WS_TABSTOP | BS_CENTER, 0, L"OK", IDOK, 5 * u,
             client.bottom - 8 * u, 18 * u, 5 * u);
  AddControl(dialog, L"BUTTON", WS_TABSTOP | BS_CENTER, 0, UiText(TextId::Cancel),
             IDCANCEL, client.right - 25 * u, client.bottom - 8 * u, 18 * u, 5 * u);
  SendMessageW(edit, EM_LIMITTEXT, kTitleChars, 0);
  SetWindowTextW(dialog, UiText(TextId::TitleDialogCaption));
  // The title is UTF-8; the default title reads the same in any code page.
  std::wstring text = Utf8ToWide(title);
  if (text.size() > kTitleLimit) text.resize(kTitleLimit);
  SetWindowTextW(edit, text.c_str());
  SetFocus(edit);
}

INT_PTR CALLBACK TitleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      CreateTitleControls(dialog, *reinterpret_cast<std::string*>(lParam));
      return FALSE;  // the focus is set
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        HWND edit = GetDlgItem(dialog, kTitleEdit);
        std::wstring typed(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        typed.resize(static_cast<size_t>(GetWindowTextW(edit, typed.data(),
                                                        static_cast<int>(typed.size()))));
        *reinterpret_cast<std::string*>(GetWindowLongPtrW(dialog, DWLP_USER)) =
            CutUtf8(WideToUtf8(typed), kTitleLimit);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    case WM_DPICHANGED:
    case WM_GETDPISCALEDSIZE:
      return HandleDpiMessage(dialog, message, wParam, lParam);
  }
  return FALSE;
}

}  // namespace

INT_PTR TitleDialog(HWND window, std::string& title) {
  // Template without controls, menu, class, caption or font; the controls
  // are made when it opens.
  std::vector<WORD> buffer(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(buffer.data());
  dialog->style = 0x90C80B84;
  dialog->dwExtendedStyle = WS_EX_ACCEPTFILES;
  dialog->cdit = 0;
  dialog->x = 100;
  dialog->y = 100;
  dialog->cx = kTitleWidth;
  dialog->cy = kTitleHeight;
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog, window, TitleDialogProc,
                                 reinterpret_cast<LPARAM>(&title));
}

std::string ReadPageTitle(HWND window, const std::wstring& pagePath) {
  std::string title = kDefaultPageTitle;
  std::string head;
  if (ReadWholeFile(pagePath, ReadSharing::kAlone, head, kTitleHeadBytes)) {
    const std::string marker = "var title=\"";
    const size_t at = FindTextAnsiNoCase(head, marker);
    if (at != kNotFound) {
      title = CutUtf8(UnescapedTitle(head, at + marker.size()), kTitleLimit);
      // A title typed by hand may hold the entity. Seven bytes become three, so the limit just
      // applied still holds.
      ReplaceTextAnsi(title, "&ndash;", "\xE2\x80\x93", false, true);
    }
  }
  if (!htmlRefreshMode &&
      (title.empty() || lstrcmpiA(title.c_str(), kDefaultPageTitle) == 0)) {
    title = kDefaultPageTitle;
    // The result is not needed: Cancel leaves the default set above, and OK with an empty field
    // returns an empty title.
    TitleDialog(window, title);
  }
  return title;
}

// Going byte by byte is enough, since these three ASCII characters never occur inside a longer
// UTF-8 sequence. For example, a<"b becomes a\x3C\"b.
std::string TitleScriptText(const std::string& title) {
  std::string text;
  for (char c : title) {
    if (c == '\\' || c == '"')
      (text += '\\') += c;
    else if (c == '<')
      text += "\\x3C";
    else
      text += c;
  }
  return text;
}
