// The command editing dialog, shown for real: the test thread runs it modally
// while a driver thread finds it, types, presses keys and buttons, and reads
// what it shows. Only the test thread asserts.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "core/startup.h"
#include "core/state.h"
#include "jobs/command_builder.h"
#include "core/display_scale.h"
#include "jobs/edit_command_dialog.h"
#include "support/screen_dpi.h"

namespace {

// Runs the real modal command dialog and checks its layout, keys, buttons, clipboard copy and
// length limit. RunEditDialog opens the dialog on the test thread, which blocks there, while a
// second thread finds the window and hands it to the test's driver function. The driver stores
// what it sees in a Seen record that has no lock: the test reads it after the threads have joined.
// A driver has to end the dialog by a key, a button or the close command; otherwise the second
// thread cancels it after a delay and marks the run as forced.
struct FindState {
  HWND found = nullptr;
};

// "#32770" is the class of standard dialogs, so the command field's id is what tells this one
// apart. The visibility check passes over a dialog that is still being set up. FALSE ends the
// enumeration at the first match.
BOOL CALLBACK FindEditDialog(HWND window, LPARAM lParam) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (lstrcmpW(className, L"#32770") == 0 && IsWindowVisible(window) &&
      GetDlgItem(window, kEditCommandField)) {
    reinterpret_cast<FindState*>(lParam)->found = window;
    return FALSE;
  }
  return TRUE;
}

// Looks at the windows of one thread, so a dialog of another program cannot be picked up. The
// local state can be passed by address because the enumeration is finished when the call returns.
HWND FindDialogOf(DWORD thread) {
  FindState state;
  EnumThreadWindows(thread, FindEditDialog, reinterpret_cast<LPARAM>(&state));
  return state.found;
}

HWND WaitForDialogOf(DWORD thread, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32.
  while (GetTickCount() - start < timeoutMs) {
    if (HWND dialog = FindDialogOf(thread)) return dialog;
    Sleep(20);
  }
  return nullptr;
}

// Called from the driver thread; the sent messages wait until the dialog's thread has answered.
// The size passed to WM_GETTEXT includes the terminator and its result does not: "&OK" needs a
// buffer of 4 and returns 3, to which the string is then cut.
std::wstring TextOf(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(got));
  return text;
}

// Keys as the keyboard would deliver them: through the dialog's own loop.
void PressKey(HWND window, WORD key) {
  // Bits 16 to 23 of a key message's lParam hold the scan code; the low word is the repeat count,
  // here 1.
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  // Posted messages pass through the message loop, where dialog handling can turn Enter and Esc
  // into a button press. Sent ones would go straight to the field's window procedure.
  PostMessageW(window, WM_KEYDOWN, key, 1 | scan);
  // Bits 30 and 31 say that the key was down before and is now being released.
  PostMessageW(window, WM_KEYUP, key, 1 | scan | (LPARAM{3} << 30));
}

// Posts one WM_CHAR for each UTF-16 unit, which leaves the keyboard layout out of it. A key posted
// to the same thread afterwards is handled after this text.
void TypeText(HWND window, const std::wstring& text) {
  for (wchar_t c : text) PostMessageW(window, WM_CHAR, c, 1);
}

// Waits until the dialog's thread has handled everything posted so far.
void Settle(HWND window) { SendMessageW(window, WM_NULL, 0, 0); }

bool SetClipboardText(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // The clipboard wants a movable block, and Unicode text in it must end with a null character,
  // hence the one extra.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  // Once this succeeds the block belongs to the system, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  return true;
}

std::wstring ClipboardText() {
  std::wstring text;
  // One window at a time can hold the clipboard open, so this retries for up to 50 times 20 ms,
  // about a second. If it stays busy, no data is obtained and the result is empty.
  for (int attempt = 0; attempt < 50 && !OpenClipboard(nullptr); ++attempt) Sleep(20);
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// The button, field and icon rectangles are relative to the dialog's client area; window and
// workArea are in screen coordinates. The texts and styles are copied while the dialog lives,
// since its window handles are of no use after it closes.
struct Seen {
  bool found = false;
  bool forcedClosed = false;
  std::wstring title, field, okText, cancelText, copyText, clipboard, fieldAfter;
  DWORD style = 0, exStyle = 0, fieldStyle = 0, fieldExStyle = 0, okStyle = 0;
  RECT client = {}, window = {}, workArea = {}, templateSize = {};
  RECT ok = {}, cancel = {}, copy = {}, edit = {}, icon = {};
  HFONT fieldFont = nullptr, okFont = nullptr, cancelFont = nullptr, copyFont = nullptr;
  HICON iconImage = nullptr;
  HWND focus = nullptr, fieldWindow = nullptr;
  bool openAfterCopy = false;
  DWORD selectionStart = 0, selectionEnd = 0;
};

using Driver = std::function<void(HWND dialog, Seen& seen)>;

// Runs the dialog on this thread with `command`; the driver works it from
// another thread. A dialog the driver left open is cancelled after a while.
int RunEditDialog(std::wstring& command, const Driver& drive, Seen& seen) {
  // Taken before the second thread starts: the dialog belongs to the thread that opens it, and
  // inside the lambda this call would return the wrong id.
  const DWORD self = GetCurrentThreadId();
  std::atomic<bool> ended{false};
  std::thread driver([&] {
    if (HWND dialog = WaitForDialogOf(self, 15000)) {
      seen.found = true;
      drive(dialog, seen);
    }
    // Gives the dialog about 5 seconds (250 times 20 ms) to close after the driver is done, and
    // leaves early once it has ended.
    for (int i = 0; i < 250 && !ended; ++i) Sleep(20);
    if (!ended) {
      // Searched anew because the dialog may have closed in the meantime, or may have appeared
      // after the first wait ran out.
      if (HWND dialog = FindDialogOf(self)) {
        seen.forcedClosed = true;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      }
    }
  });
  const int result = EditCommandDialog(nullptr, command);
  // Must come before the join, or the second thread would sit out its whole waiting time.
  ended = true;
  driver.join();
  return result;
}

// A RECT is laid out as two POINTs, so both corners are mapped in one call. With the client area
// at (100, 200) on the screen, a child at (110, 230) comes out at (10, 30).
RECT ChildRect(HWND dialog, HWND child) {
  RECT rect = {};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Takes the first child of class Static, so a static control placed ahead of the icon would be
// picked in its stead.
HWND IconOf(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Static") == 0) return child;
  }
  return nullptr;
}

void ReadLayout(HWND dialog, Seen& seen) {
  const DWORD self = GetWindowThreadProcessId(dialog, nullptr);
  GUITHREADINFO info = {sizeof info};
  // GetFocus would report the calling thread's focus, and this code runs on the driver thread. The
  // structure's size must be filled in beforehand.
  GetGUIThreadInfo(self, &info);
  seen.focus = info.hwndFocus;
  HWND field = GetDlgItem(dialog, kEditCommandField);
  HWND ok = GetDlgItem(dialog, IDOK);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  HWND copy = GetDlgItem(dialog, kEditCommandCopy);
  HWND icon = IconOf(dialog);
  seen.fieldWindow = field;
  seen.title = TextOf(dialog);
  seen.field = TextOf(field);
  seen.okText = TextOf(ok);
  seen.cancelText = TextOf(cancel);
  seen.copyText = TextOf(copy);
  seen.style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
  seen.exStyle = static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE));
  seen.fieldStyle = static_cast<DWORD>(GetWindowLongW(field, GWL_STYLE));
  seen.fieldExStyle = static_cast<DWORD>(GetWindowLongW(field, GWL_EXSTYLE));
  seen.okStyle = static_cast<DWORD>(GetWindowLongW(ok, GWL_STYLE));
  GetClientRect(dialog, &seen.client);
  GetWindowRect(dialog, &seen.window);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &seen.workArea, 0);
  seen.templateSize = {0, 0, 325, 100};
  // Converts 325 by 100 dialog units to pixels in place, using the font of this dialog.
  MapDialogRect(dialog, &seen.templateSize);
  seen.ok = ChildRect(dialog, ok);
  seen.cancel = ChildRect(dialog, cancel);
  seen.copy = ChildRect(dialog, copy);
  seen.edit = ChildRect(dialog, field);
  if (icon) {
    seen.icon = ChildRect(dialog, icon);
    seen.iconImage = reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0));
  }
  seen.fieldFont = reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0));
  seen.okFont = reinterpret_cast<HFONT>(SendMessageW(ok, WM_GETFONT, 0, 0));
  seen.cancelFont = reinterpret_cast<HFONT>(SendMessageW(cancel, WM_GETFONT, 0, 0));
  seen.copyFont = reinterpret_cast<HFONT>(SendMessageW(copy, WM_GETFONT, 0, 0));
}


// The rectangle of the 96-DPI layout, scaled once to the screen's DPI.
void ExpectAt(const RECT& rect, int x, int y, int width, int height, const char* what) {
  // Position and extent are added before scaling, so an edge is rounded once; two separately
  // rounded parts could be a pixel off.
  EXPECT_NEAR(rect.left, Px(x), Slack()) << what;
  EXPECT_NEAR(rect.top, Px(y), Slack()) << what;
  EXPECT_NEAR(rect.right, Px(x + width), Slack()) << what;
  EXPECT_NEAR(rect.bottom, Px(y + height), Slack()) << what;
}

class EditCommandDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ComputeDialogUnit();
    // The font is a global that outlives a test, so it is created just for the first one that
    // needs it.
    if (!monoFont) CreateMonoFont();
    uiGerman = false;
  }
  // Also runs when an ASSERT leaves a test early, so German cannot leak into the next one.
  void TearDown() override { uiGerman = false; }
  std::wstring commandLine = L"untouched";  // the command a caller hands the dialog
};

// The Ω has no place in code page 1252, so a detour through ANSI text in the field or on the
// clipboard would change the command.
const std::wstring kCommand =
    L"FFmpeg.exe -y -i \"C:\\Videos\\Caf\u00E9 \u03A9.mp4\" -c:v libx264 -preset medium "
    L"\"C:\\Out\\_NEW-Caf\u00E9 \u03A9.mp4\"";

TEST_F(EditCommandDialogTest, ShowsTheCommandInItsLayout) {
  struct Language {
    bool german;
    const wchar_t *title, *cancel, *copy;
  };
  const Language languages[] = {
      {false, L"FFmpeg: Edit arguments", L"Cancel", L"\U0001F4CB &Copy"},
      {true, L"FFmpeg: Parameter bearbeiten", L"&Abbrechen", L"\U0001F4CB &Kopieren"},
  };
  for (const Language& language : languages) {
    uiGerman = language.german;
    Seen seen;
    std::wstring command = kCommand;
    const int result = RunEditDialog(
        command,
        [](HWND dialog, Seen& s) {
          ReadLayout(dialog, s);
          PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        },
        seen);
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.forcedClosed);
    EXPECT_EQ(result, 1223);  // the close box cancels
    EXPECT_EQ(seen.title, language.title);
    EXPECT_EQ(seen.field, kCommand);
    EXPECT_EQ(seen.okText, L"&OK");
    EXPECT_EQ(seen.cancelText, language.cancel);
    EXPECT_EQ(seen.copyText, language.copy);
    EXPECT_EQ(seen.focus, seen.fieldWindow);

    // Popup, visible, caption, system menu; accepts dropped files.
    // (Windows adds WS_CLIPSIBLINGS to every top-level window.)
    EXPECT_EQ(seen.style & ~WS_CLIPSIBLINGS & 0xFFFF0000u, 0x90C80000u);
    EXPECT_TRUE(seen.exStyle & WS_EX_ACCEPTFILES);
    // The template's size at 96 DPI (there as the dialog manager makes it),
    // scaled once.
    const SIZE at96 = TemplateClientAt96(325, 100);
    // At 96 DPI the computed size can be held against the one the dialog itself reports; at other
    // scales that figure is no longer the 96-DPI one.
    if (ScreenDpi() == 96) {
      EXPECT_EQ(at96.cx, seen.templateSize.right);
      EXPECT_EQ(at96.cy, seen.templateSize.bottom);
    }
    EXPECT_NEAR(seen.client.right, Px(at96.cx), Slack());
    EXPECT_NEAR(seen.client.bottom, Px(at96.cy), Slack());
    // Centred on the screen's work area.
    EXPECT_NEAR((seen.window.left + seen.window.right) / 2,
                (seen.workArea.left + seen.workArea.right) / 2, 2);
    EXPECT_NEAR((seen.window.top + seen.window.bottom) / 2,
                (seen.workArea.top + seen.workArea.bottom) / 2, 2);

    // The grid step is the 96-DPI one at any scale (16-pixel base units).
    if (ScreenDpi() != 96) EXPECT_EQ(dialogUnit, 5);
    // With u = 5, OK runs from R/2 - 100 to R/2 - 20 and Cancel from R/2 + 20 to R/2 + 100, evenly
    // about the centre. Copy sits 15 pixels higher and ends 20 before the right edge.
    const int u = dialogUnit, R = at96.cx, B = at96.cy;
    ExpectAt(seen.ok, R / 2 - 20 * u, B - 6 * u, 16 * u, 22, "OK");
    ExpectAt(seen.cancel, R / 2 + 4 * u, B - 6 * u, 16 * u, 22, "Cancel");
    ExpectAt(seen.copy, R - 20 * u, B - 9 * u, 16 * u, 22, "Copy");
    ExpectAt(seen.edit, 0, u, R, 30 * u, "edit field");
    // A static icon takes the size of its icon; only its place is fixed.
    EXPECT_NEAR(seen.icon.left, Px(u), Slack());
    EXPECT_NEAR(seen.icon.top, Px(B - 8 * u), Slack());
    EXPECT_NE(seen.iconImage, nullptr);

    EXPECT_TRUE(seen.okStyle & BS_DEFPUSHBUTTON);
    EXPECT_TRUE(seen.fieldStyle & ES_MULTILINE);
    EXPECT_TRUE(seen.fieldStyle & ES_AUTOVSCROLL);
    EXPECT_TRUE(seen.fieldStyle & WS_VSCROLL);
    // Without this style Enter in the multi-line field goes to the default button, which the Enter
    // and length tests rely on.
    EXPECT_FALSE(seen.fieldStyle & ES_WANTRETURN);
    EXPECT_TRUE(seen.fieldExStyle & WS_EX_CLIENTEDGE);
    EXPECT_EQ(seen.fieldFont, monoFont);
    LOGFONTW mono = {};
    GetObjectW(monoFont, sizeof mono, &mono);
    // A negative height asks for the character height, without the internal leading.
    EXPECT_EQ(mono.lfHeight, Px(-14)) << "Consolas 14 pixels at 96 DPI";
    const HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(seen.okFont, gui);
    EXPECT_EQ(seen.cancelFont, gui);
    EXPECT_EQ(seen.copyFont, gui);
    EXPECT_EQ(command, kCommand);
  }
}

TEST_F(EditCommandDialogTest, EnterConfirmsTheTypedChange) {
  commandLine = kCommand;
  Seen seen;
  const int result = RunEditDialog(
      commandLine,
      [](HWND dialog, Seen&) {
        HWND field = GetDlgItem(dialog, kEditCommandField);
        const LRESULT end = SendMessageW(field, WM_GETTEXTLENGTH, 0, 0);
        SendMessageW(field, EM_SETSEL, end, end);  // the caret after the last character
        // The text and the Enter after it are posted to one queue, so the field holds " -an" by
        // the time OK reads it.
        TypeText(field, L" -an");
        PressKey(field, VK_RETURN);
      },
      seen);
  ASSERT_TRUE(seen.found);
  EXPECT_FALSE(seen.forcedClosed);
  EXPECT_EQ(result, 1);
  // Enter pressed OK; it put no line break into the text.
  EXPECT_EQ(commandLine, kCommand + L" -an");
}

// The close box is in ShowsTheCommandInItsLayout (each dialog costs Wine
// about two seconds to withdraw on a display without a window manager).
TEST_F(EditCommandDialogTest, CancelAndEscKeepTheCommand) {
  struct Way {
    const char* what;
    Driver drive;
  };
  // Both ways change the field first; with an untouched field, a dialog that wrote back on cancel
  // would still pass.
  const Way ways[] = {
      {"Esc",
       [](HWND dialog, Seen&) {
         HWND field = GetDlgItem(dialog, kEditCommandField);
         TypeText(field, L"changed");
         PressKey(field, VK_ESCAPE);
       }},
      {"Cancel button",
       [](HWND dialog, Seen&) {
         SetDlgItemTextW(dialog, kEditCommandField, L"changed");
         SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
       }},
  };
  for (const Way& way : ways) {
    commandLine = kCommand;
    Seen seen;
    const int result = RunEditDialog(commandLine, way.drive, seen);
    ASSERT_TRUE(seen.found) << way.what;
    EXPECT_FALSE(seen.forcedClosed) << way.what;
    EXPECT_EQ(result, 1223) << way.what;
    EXPECT_EQ(commandLine, kCommand) << way.what;
  }
}

TEST_F(EditCommandDialogTest, CopyPutsTheWholeCommandOnTheClipboard) {
  commandLine = kCommand;
  Seen seen;
  const int result = RunEditDialog(
      commandLine,
      [](HWND dialog, Seen& s) {
        // Replaces whatever was on the clipboard, so an older copy of the same command cannot pass
        // for the dialog's work.
        SetClipboardText(L"something else");
        HWND field = GetDlgItem(dialog, kEditCommandField);
        SendMessageW(field, EM_SETSEL, 3, 9);  // a partial selection does not matter
        SendMessageW(GetDlgItem(dialog, kEditCommandCopy), BM_CLICK, 0, 0);
        Settle(dialog);
        s.clipboard = ClipboardText();
        s.openAfterCopy = IsWindow(dialog) && IsWindowVisible(dialog);
        s.fieldAfter = TextOf(field);
        // The positions are read through the pointers because the message's return value has just
        // 16 bits for each.
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&s.selectionStart),
                     reinterpret_cast<LPARAM>(&s.selectionEnd));
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      },
      seen);
  ASSERT_TRUE(seen.found);
  EXPECT_FALSE(seen.forcedClosed);
  EXPECT_EQ(seen.clipboard, kCommand);
  EXPECT_TRUE(seen.openAfterCopy);
  EXPECT_EQ(seen.fieldAfter, kCommand);
  EXPECT_EQ(seen.selectionStart, seen.selectionEnd);  // the selection is gone again
  EXPECT_EQ(result, 1);
  EXPECT_EQ(commandLine, kCommand);
}

TEST_F(EditCommandDialogTest, OkCutsTheCommandAfter2049Characters) {
  // The longest command kept whole and the first one cut: of 2050 characters the last is lost.
  const size_t lengths[] = {2049, 2050};
  for (size_t length : lengths) {
    std::wstring command;
    // A running alphabet shows a shifted or wrongly cut text, where one repeated letter would show
    // a wrong length at most.
    for (size_t i = 0; command.size() < length; ++i) command += static_cast<wchar_t>(L'a' + i % 26);
    commandLine = command;
    Seen seen;
    const int result = RunEditDialog(
        commandLine,
        [](HWND dialog, Seen& s) {
          // Read before Enter, which proves that the cut happens on OK and not when the field is
          // filled.
          s.field = TextOf(GetDlgItem(dialog, kEditCommandField));
          PressKey(GetDlgItem(dialog, kEditCommandField), VK_RETURN);
        },
        seen);
    ASSERT_TRUE(seen.found) << length;
    EXPECT_EQ(seen.field, command) << length;  // shown whole
    EXPECT_EQ(result, 1) << length;
    EXPECT_EQ(commandLine, command.substr(0, 2049)) << length;
  }
}

}  // namespace
