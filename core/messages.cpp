#include "core/messages.h"

#include <set>

#include "core/scoped_handle.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"

// A code without a system text leaves the zeroed buffer untouched and gives an empty string.
// Trimming comes before the cut to 512 characters.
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

std::wstring LastSystemErrorPart(const wchar_t* gap, DWORD code) {
  if (code == 0) return {};
  return gap + std::wstring(UiText(TextId::LastSystemError)) +
         SystemErrorText(code);
}

// The icon is looked up by name in the program's own module and shows only when style contains
// MB_USERICON.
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
  const ScopedLibrary user32(LoadLibraryW(L"User32.dll"));
  if (user32) {
    auto box = reinterpret_cast<TimeoutBox>(
        reinterpret_cast<void*>(GetProcAddress(user32.get(), "MessageBoxTimeoutW")));
    if (box) {
      const int pressed = box(owner, text.c_str(), caption.c_str(), style,
                              UiLanguageId(), milliseconds);
      return pressed;
    }
  }
  return MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}

namespace {

// Every line break as CR LF, and one after the last line.
std::wstring CrLfText(const std::wstring& text) {
  std::wstring lines;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      lines += L"\r\n";
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else {
      lines += c;
    }
  }
  return lines + L"\r\n";
}

// A console takes the text as it is (UTF-8 bytes would be read in its OEM
// code page); a file or a pipe gets UTF-8.
void WriteLines(HANDLE handle, const std::wstring& text) {
  const std::wstring lines = CrLfText(text);
  DWORD written = 0;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    WriteConsoleW(handle, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    return;
  }
  const std::string bytes = WideToUtf8(lines);
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

bool WriteStandardError(const std::wstring& text) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (!error || error == INVALID_HANDLE_VALUE || GetFileType(error) == FILE_TYPE_UNKNOWN)
    return false;
  WriteLines(error, text);
  return true;
}

bool WriteStandardErrorOrConsole(const std::wstring& text) {
  if (WriteStandardError(text)) return true;
  // A program of the GUI subsystem gets no standard handles from a batch
  // file or a command prompt that has no redirection, and no console either;
  // it has to join its parent's. (Wine hands one over already: then this
  // fails as "already attached", and the console is there all the same.)
  const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
  ScopedHandle console = OwnedFileHandle(
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr));
  const bool written = static_cast<bool>(console);
  if (written) WriteLines(console.get(), text);
  console.reset();
  if (attached) FreeConsole();
  return written;
}

namespace {

// These flags are set but not cleared, so one failure marks the whole run, whatever succeeds
// later.
bool noPageWritten = false;
bool itemsWithoutData = false;

void RememberOutcome(int outcome) {
  if (outcome == kRefreshNoPage) noPageWritten = true;
  if (outcome == kRefreshItemsWithoutData) itemsWithoutData = true;
}

// One UTF-8 line on the standard error, once: a failure met twice (the
// first video is probed for the page's head and for its item) is one line.
void WriteStandardErrorLine(const std::wstring& line) {
  static std::set<std::wstring> written;
  if (!written.insert(line).second) return;
  WriteStandardError(line);
}

// A run of CR and LF, with the blanks that follow it, becomes one blank; breaks at the start and
// blanks at the end vanish. "a\r\n\r\n b " becomes "a b". Other double blanks stay.
std::wstring OneLine(const std::wstring& text) {
  std::wstring line;
  bool inBreak = false;
  for (wchar_t c : text) {
    if (c == L'\r' || c == L'\n') {
      if (!inBreak && !line.empty()) line += L' ';
      inBreak = true;
      continue;
    }
    // A blank right after a line break would make two.
    if (inBreak && c == L' ') continue;
    inBreak = false;
    line += c;
  }
  while (!line.empty() && line.back() == L' ') line.pop_back();
  return line;
}

// The line a refresh run writes for a message: the folder, the caption and
// the text, whose line breaks become single blanks.
std::wstring RefreshReportLine(const std::wstring& folder, const std::wstring& caption,
                               const std::wstring& text, const std::wstring& fileName) {
  // Folder "D:\v", caption "Error", text "No\r\nfile" and file name "a.mp4" give "D:\v: Error: No
  // file (a.mp4)".
  const std::wstring heading = OneLine(caption);
  // "FFmpeg reports:" already ends in its colon.
  const wchar_t* gap = !heading.empty() && heading.back() == L':' ? L" " : L": ";
  std::wstring line = folder + L": " + heading + gap + OneLine(text);
  if (!fileName.empty()) line += L" (" + fileName + L")";
  return line;
}

}  // namespace

int ReportFailure(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style,
                  int refreshOutcome, const std::wstring& fileName) {
  // The window path returns before the outcome is noted, so refreshOutcome matters only in a
  // refresh run.
  if (!htmlRefreshMode) return MessageBoxW(owner, text.c_str(), caption.c_str(), style);
  WriteStandardErrorLine(RefreshReportLine(sourceFolder, caption, text, fileName));
  RememberOutcome(refreshOutcome);
  return IDOK;
}

void ReportMissingItemData(const std::wstring& caption, const std::wstring& fileName,
                           const wchar_t* text) {
  if (!htmlRefreshMode) return;
  WriteStandardErrorLine(RefreshReportLine(
      sourceFolder, caption, text ? text : UiText(TextId::Failed), fileName));
  RememberOutcome(kRefreshItemsWithoutData);
}

int RefreshExitCode() {
  if (noPageWritten) return kRefreshNoPage;
  return itemsWithoutData ? kRefreshItemsWithoutData : kRefreshPageWritten;
}
