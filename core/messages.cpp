#include "core/messages.h"

#include "core/text.h"

std::wstring SystemErrorText(DWORD code) {
  wchar_t buffer[1026] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                     FORMAT_MESSAGE_ARGUMENT_ARRAY,
                 nullptr, code, 0, buffer, 1026, nullptr);
  std::wstring text(buffer);
  // The system texts end in a dot and CR LF; neither belongs in our boxes.
  while (!text.empty() && (text.back() < L'!' || text.back() == L'.')) text.pop_back();
  if (text.size() > 512) text.resize(512);
  return text;
}

int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption,
                const wchar_t* iconName, UINT style) {
  MessageBeep(MB_ICONINFORMATION);
  MSGBOXPARAMSW params = {};
  params.cbSize = sizeof params;
  params.hwndOwner = owner;
  params.hInstance = GetModuleHandleW(nullptr);
  params.lpszText = text.c_str();
  params.lpszCaption = caption.c_str();
  params.dwStyle = style | MB_SETFOREGROUND;
  params.lpszIcon = iconName;
  params.dwContextHelpId = 1;
  params.lpfnMsgBoxCallback = nullptr;
  params.dwLanguageId = 0;
  return MessageBoxIndirectW(&params);
}

int TimedMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                    UINT style, DWORD milliseconds) {
  using TimeoutBox = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT, WORD, DWORD);
  HMODULE user32 = LoadLibraryW(L"User32.dll");
  if (user32) {
    auto box = reinterpret_cast<TimeoutBox>(
        reinterpret_cast<void*>(GetProcAddress(user32, "MessageBoxTimeoutW")));
    if (box) {
      const int pressed = box(owner, text.c_str(), caption.c_str(), style,
                              UiLanguageId(), milliseconds);
      FreeLibrary(user32);
      return pressed;
    }
    FreeLibrary(user32);
  }
  return MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}
