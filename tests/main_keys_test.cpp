// Every key the manual documents, pressed for real (SendInput into the
// foreground tavix.exe window) with its effect checked; the Tab order
// walked by Tab presses. Runs in English and (as main_keys_test_de) in
// German, in a prefix and on a display of its own.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "main_dialog_test_common.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/main_keys.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/window_driver.h"

namespace {

INT_PTR CALLBACK PlainDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The underlined letter of a text is the one after a single "&"; "&&" is a
// plain ampersand, also for a hidden button's key and a menu's item.
TEST(KeyLetters, ADoubledAmpersandIsAPlainOne) {
  struct {
    DLGTEMPLATE head;
    WORD menu, windowClass, title;
  } dialogTemplate = {{WS_POPUP | DS_MODALFRAME, 0, 0, 0, 0, 200, 100}, 0, 0, 0};
  HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialogTemplate.head, nullptr, PlainDialog, 0);
  ASSERT_NE(dialog, nullptr);
  for (const auto& [id, text] : {std::pair{901, L"Fish && &Chips"}, std::pair{902, L"&&Plain"}})
    ASSERT_NE(CreateWindowW(L"BUTTON", text, WS_CHILD, 0, 0, 50, 20, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr),
              nullptr);
  EXPECT_EQ(HiddenKeyCommand(dialog, L'c'), 901);
  EXPECT_EQ(HiddenKeyCommand(dialog, L'&'), 0);
  EXPECT_EQ(HiddenKeyCommand(dialog, L'p'), 0);
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"&&Plain");
  AppendMenuW(menu, MF_STRING, 2, L"Fish && &Chips\tAlt+C");
  EXPECT_TRUE(HandleMenuChar(dialog, MAKEWPARAM(L'c', MF_POPUP), reinterpret_cast<LPARAM>(menu)));
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_MSGRESULT), MAKELRESULT(1, MNC_EXECUTE));
  EXPECT_FALSE(HandleMenuChar(dialog, MAKEWPARAM(L'&', MF_POPUP), reinterpret_cast<LPARAM>(menu)));
  EXPECT_FALSE(HandleMenuChar(dialog, MAKEWPARAM(L'p', MF_POPUP), reinterpret_cast<LPARAM>(menu)));
  DestroyMenu(menu);
  DestroyWindow(dialog);
}

// A key's effect, awaited: the key reaches the window through its input
// queue, which a busy machine may empty a moment after the press.
#define EXPECT_SOON(condition) \
  EXPECT_TRUE(WaitUntil([&] { return static_cast<bool>(condition); }, 15000)) << #condition << " "

// Keys held down in the order given, then let go in the reverse order.
void PressKeys(HWND window, std::initializer_list<WORD> keys) {
  BringToFront(window);
  std::vector<INPUT> input;
  for (WORD key : keys) {
    INPUT down = {};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    input.push_back(down);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT up = {};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *key;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(up);
  }
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
  Settle(window);
}

void Alt(HWND window, WORD key) { PressKeys(window, {VK_MENU, key}); }

// The control that has the keyboard focus in the window's thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO info = {sizeof info};
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

int FocusedId(HWND window) {
  HWND focus = FocusOf(window);
  // The edit field inside a combo box stands for the box.
  if (focus && GetParent(focus) != window) focus = GetParent(focus);
  return focus ? GetDlgCtrlID(focus) : 0;
}

// A top-level window of the process other than the main one, visible: a
// message box, the folder picker.
HWND OtherDialog(DWORD processId, HWND main) {
  struct Search {
    DWORD processId;
    HWND main, found;
  } search = {processId, main, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (owner == s->processId && window != s->main && IsWindowVisible(window) &&
            lstrcmpW(name, L"#32770") == 0) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForOtherDialog(DWORD processId, HWND main) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = OtherDialog(processId, main)) != nullptr; }, 30000);
  return found;
}

// Closes a dialog of the program as its Cancel button would.
void CancelDialog(HWND dialog) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  WaitUntil([&] { return !IsWindowVisible(dialog); });
}


bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A source folder with two real clips, and a stand-in for MPC-HC in a
// Program Files folder of the test's own (%ProgramW6432% for tavix), so
// playing ends in a file the stand-in writes beside the clip it played.
class MainKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = OwnFolder(L"keys_source");
    for (const wchar_t* name : {L"a.mp4", L"b.mp4"})
      ASSERT_TRUE(CopyFileW(TestMedia(L"clip.mp4").c_str(), (folder + name).c_str(), FALSE));
    programs = OwnFolder(L"keys_programs");
    CreateDirectoryW((programs + L"MPC-HC").c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((BinFolder() + L"fake_player.exe").c_str(),
                          (programs + L"MPC-HC\\mpc-hc64.exe").c_str(), FALSE));
    temp = OwnFolder(L"keys_temp");
    WriteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder", folder);
    WriteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder", folder);
    std::wstring bare = programs;
    bare.pop_back();
    ASSERT_TRUE(StartTavix(tavix, L"", L"ProgramW6432=" + bare + L"\nTMP=" + temp + L"\nTEMP=" + temp));
    window = tavix.window;
    Settle(window);
    ASSERT_TRUE(BringToFront(window));
  }
  void TearDown() override {
    if (tavix.window && IsWindow(tavix.window)) {
      if (shutdownMarked()) SendCommand(tavix.window, IDM_SHUTDOWN);
      CloseTavix(tavix);
    }
  }
  bool shutdownMarked() { return Title().find(L"\u00D8") != std::wstring::npos; }
  std::wstring Title() { return TextOf(window); }
  DWORD Process() { return tavix.process.dwProcessId; }

  std::wstring folder, programs, temp;
  RunningTavix tavix;
  HWND window = nullptr;
};

// The toggles without a button: each key sets its flag (the title shows
// it), the same key clears it again.
TEST_F(MainKeys, ToggleKeysWithoutAButtonSwitchOnAndOff) {
  const struct {
    WORD key;
    const wchar_t* mark;
  } toggles[] = {{'Q', L" HQ"},   {'5', L" HEVC"}, {'6', L" a64k"},
                 {'7', L" *"},    {'B', L" Subs"}, {'W', L" \u00D8 "}};
  for (const auto& toggle : toggles) {
    SCOPED_TRACE(testing::Message() << "Alt+" << static_cast<char>(toggle.key));
    Alt(window, toggle.key);
    EXPECT_SOON(Title() == IdleTitle() + toggle.mark) << Utf8(Title());
    if (toggle.key == '6') EXPECT_SOON(ItemText(window, IDC_M4A) == L"M4&A: 64kb") << Utf8(ItemText(window, IDC_M4A));
    Alt(window, toggle.key);
    EXPECT_SOON(Title() == IdleTitle()) << Utf8(Title());
  }
  EXPECT_SOON(ItemText(window, IDC_M4A) == L"M4&A-Audio") << Utf8(ItemText(window, IDC_M4A));
  // Alt+X: the crop-logo button lies outside the client area.
  Alt(window, 'X');
  EXPECT_SOON(ItemText(window, IDC_MODE_NOTE) == L"4:3 Bo&x (Crop TV-Logo)") << Utf8(ItemText(window, IDC_MODE_NOTE));
  Alt(window, 'X');
  EXPECT_SOON(ItemText(window, IDC_MODE_NOTE) == L"") << Utf8(ItemText(window, IDC_MODE_NOTE));
  // Alt+N: the volume line with stream copy; again: off.
  Alt(window, 'N');
  EXPECT_SOON(IsChecked(window, IDC_EXTRA_ON));
  EXPECT_SOON(IsChecked(window, IDC_VIDEO_COPY));
  EXPECT_EQ(ItemText(window, IDC_EXTRA).rfind(L"-af \"volume=?dB\"", 0), 0u) << Utf8(ItemText(window, IDC_EXTRA));
  Alt(window, 'N');
  EXPECT_SOON(!IsChecked(window, IDC_EXTRA_ON));
  EXPECT_SOON(!IsChecked(window, IDC_VIDEO_COPY));
  EXPECT_SOON(ItemText(window, IDC_EXTRA) == L"-ss 00:00:00.00  -t 00:03:00") << Utf8(ItemText(window, IDC_EXTRA));
}

// The shortcut presets set the controls for their Cut/Extra line.
TEST_F(MainKeys, PresetKeysPickTheirCutExtraLine) {
  const struct {
    WORD key;
    const wchar_t* line;
  } presets[] = {{'F', L"MKV\u2194MP4"}, {'K', L"-chapters"}, {'8', L"-AL"}, {'0', L"-x"}};
  for (const auto& preset : presets) {
    SCOPED_TRACE(testing::Message() << "Alt+" << static_cast<char>(preset.key));
    ClickItem(window, IDC_MP4);
    SendDlgItemMessageW(window, IDC_SIZE, CB_SETCURSEL, 4, 0);
    Alt(window, preset.key);
    EXPECT_SOON(ItemText(window, IDC_EXTRA).rfind(preset.line, 0) == 0);
    const std::wstring text = ItemText(window, IDC_EXTRA);
    EXPECT_EQ(text.rfind(std::wstring(preset.line) + L"\u00A0", 0), 0u) << Utf8(text);
    EXPECT_SOON(IsChecked(window, IDC_EXTRA_ON));
    EXPECT_SOON(IsItemEnabled(window, IDC_EXTRA));
    EXPECT_SOON(IsChecked(window, IDC_VIDEO_COPY));
    EXPECT_SOON(IsChecked(window, IDC_AUDIO_COPY));
    EXPECT_SOON(!IsChecked(window, IDC_MP4));
    EXPECT_SOON(ComboSelection(window, IDC_SIZE) == 6);
  }
  // Alt+Y: x265 into MKV, HQ and HEVC on.
  ClickItem(window, IDC_MP4);
  Alt(window, 'Y');
  EXPECT_SOON(IsChecked(window, IDC_MKV));
  EXPECT_SOON(!IsChecked(window, IDC_EXTRA_ON));
  EXPECT_SOON(Title() == IdleTitle() + L" HEVC HQ") << Utf8(Title());
  // Alt+$ (Shift+4 on the keyboard): the WebM/Opus scripts in the source folder.
  PressKeys(window, {VK_MENU, VK_SHIFT, '4'});
  EXPECT_TRUE(WaitUntil([&] { return FileExists(folder + L"$toWebM.cmd"); })) << "no $toWebM.cmd";
  EXPECT_TRUE(FileExists(folder + L"$concatWebM.cmd"));
  if (HWND box = WaitForOtherDialog(Process(), window)) AnswerMessageBox(box, IDOK);
}

// The option controls by their mnemonics.
TEST_F(MainKeys, OptionKeysSetTheirControls) {
  Alt(window, 'M');
  EXPECT_SOON(IsChecked(window, IDC_MKV));
  EXPECT_SOON(!IsChecked(window, IDC_MP4));
  Alt(window, '4');
  EXPECT_SOON(IsChecked(window, IDC_MP4));
  Alt(window, 'V');
  EXPECT_SOON(IsChecked(window, IDC_VIDEO_COPY));
  EXPECT_SOON(IsChecked(window, IDC_AUDIO_COPY)) << "video copy checks audio copy";
  EXPECT_SOON(!IsItemEnabled(window, IDC_SIZE));
  Alt(window, 'U');
  EXPECT_SOON(!IsChecked(window, IDC_AUDIO_COPY));
  Alt(window, 'A');
  EXPECT_SOON(IsChecked(window, IDC_M4A));
  Alt(window, '3');
  EXPECT_SOON(IsChecked(window, IDC_MP3));
  EXPECT_SOON(!IsChecked(window, IDC_M4A));
  Alt(window, '4');
  EXPECT_SOON(IsChecked(window, IDC_MP4));
  EXPECT_SOON(IsItemEnabled(window, IDC_SIZE));
  Alt(window, 'S');
  EXPECT_SOON(FocusedId(window) == IDC_SIZE) << FocusedId(window);
  Alt(window, 'E');
  EXPECT_SOON(FocusedId(window) == IDC_PRESET) << FocusedId(window);
  Alt(window, '9');
  EXPECT_SOON(IsChecked(window, IDC_AUTO_16_9));
  Alt(window, '9');
  EXPECT_SOON(!IsChecked(window, IDC_AUTO_16_9));
  Alt(window, 'C');
  EXPECT_SOON(IsChecked(window, IDC_EXTRA_ON));
  EXPECT_SOON(IsItemEnabled(window, IDC_EXTRA));
  EXPECT_SOON(FocusedId(window) == IDC_EXTRA) << FocusedId(window);
  Alt(window, 'C');
  EXPECT_SOON(!IsChecked(window, IDC_EXTRA_ON));
  EXPECT_SOON(!IsItemEnabled(window, IDC_EXTRA));
  // F1 with modifiers: the three option sets.
  PressKeys(window, {VK_CONTROL, VK_F1});
  EXPECT_SOON(IsChecked(window, IDC_EXTRA_ON));
  EXPECT_SOON(IsChecked(window, IDC_VIDEO_COPY));
  EXPECT_SOON(IsChecked(window, IDC_AUDIO_COPY));
  EXPECT_SOON(!IsItemEnabled(window, IDC_SIZE));
  PressKeys(window, {VK_SHIFT, VK_F1});
  EXPECT_SOON(IsChecked(window, IDC_MKV));
  EXPECT_SOON(IsChecked(window, IDC_AUTO_16_9));
  EXPECT_SOON(IsChecked(window, IDC_AUDIO_COPY));
  EXPECT_SOON(!IsChecked(window, IDC_EXTRA_ON));
  PressKeys(window, {VK_CONTROL, VK_SHIFT, VK_F1});
  EXPECT_SOON(IsChecked(window, IDC_MKV));
  EXPECT_SOON(IsChecked(window, IDC_M4A));
  EXPECT_SOON(!IsChecked(window, IDC_AUTO_16_9));
  EXPECT_SOON(!IsChecked(window, IDC_AUDIO_COPY));
  EXPECT_SOON(ComboSelection(window, IDC_SIZE) == 6);
  EXPECT_EQ(FindMessageBox(Process()), nullptr) << "F1 with a modifier shows no help";
}

// The folder and file keys.
TEST_F(MainKeys, FolderAndFileKeys) {
  Alt(window, 'L');
  EXPECT_SOON(ListSelection(window, IDC_FILES) == (std::vector<int>{0, 1}));
  if (TestRunsGerman()) {
    Alt(window, 'D');  // "1. &Datei"
    EXPECT_SOON(ListSelection(window, IDC_FILES) == std::vector<int>{0});
    Alt(window, '1');  // "&1. Quellordner...": the folder picker
    HWND picker = WaitForOtherDialog(Process(), window);
    ASSERT_NE(picker, nullptr) << "no folder picker";
    CancelDialog(picker);
  } else {
    // "&1. Source folder..." and "&1st file" share the 1: the key goes to
    // one of them (the picker opens) or moves the focus between them.
    Alt(window, '1');
    HWND picker = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
      picker = OtherDialog(Process(), window);
      return picker || FocusedId(window) == IDC_SOURCE || FocusedId(window) == IDC_FIRST_FILE;
    }, 15000)) << FocusedId(window);
    // A click on the source button opens its picker right after the focus moved.
    if (!picker) WaitUntil([&] { return (picker = OtherDialog(Process(), window)) != nullptr; }, 2000);
    if (picker) CancelDialog(picker);
  }
  Alt(window, '2');
  HWND picker = WaitForOtherDialog(Process(), window);
  ASSERT_NE(picker, nullptr) << "no target folder picker";
  CancelDialog(picker);
  // Alt+. opens the target folder in Explorer.
  CloseStrayExplorerWindows();
  Alt(window, VK_OEM_PERIOD);
  HWND explorer = WaitForExplorerWindow();
  EXPECT_NE(explorer, nullptr) << "no Explorer window";
  if (explorer) CloseExplorerWindow(explorer);
  // Alt+R: recording mode and back.
  Alt(window, 'R');
  EXPECT_TRUE(WaitUntil([&] { return ItemText(window, IDOK) == Expect(L"&OK: Record...", L"&OK: Aufnahme..."); }));
  EXPECT_SOON(IsItemVisible(window, IDC_DEVICE));
  // In recording mode the crop-logo button is off, and so is its key.
  Alt(window, 'X');
  EXPECT_SOON(ItemText(window, IDC_MODE_NOTE) == L"") << Utf8(ItemText(window, IDC_MODE_NOTE));
  Alt(window, 'R');
  EXPECT_TRUE(WaitUntil([&] { return ItemText(window, IDOK) == Expect(L"&OK: Encode...", L"&OK: Kodieren..."); }));
  EXPECT_SOON(!IsItemVisible(window, IDC_DEVICE));
}

// The system menu by its keys: Alt+Space, then an underlined letter; "Audio
// 64kbs" underlines both A and 6, and both pick it.
TEST_F(MainKeys, SystemMenuByItsUnderlinedLetters) {
  // Wine puts an entry "&About Wine" of its own above the program's, which
  // takes the A there; on Windows A switches 64 kb/s off again.
  const WORD off64k = RunningOnWine() ? '6' : 'A';
  const struct {
    WORD key;
    const wchar_t* marks;  // the title's marks afterwards
  } entries[] = {{'6', L" a64k"},        {off64k, L""},
                 {'Q', L" HQ"},          {'5', L" HEVC HQ"},
                 {'U', L" HEVC HQ Subs"}, {'P', L" HEVC HQ Subs \u00D8 "}};
  for (const auto& entry : entries) {
    SCOPED_TRACE(testing::Message() << "Alt+Space, " << static_cast<char>(entry.key));
    Alt(window, VK_SPACE);
    ASSERT_TRUE(WaitUntil([&] { return MenuShown(Process()); })) << "no system menu";
    PressKey(entry.key);  // into the open menu, which has the keyboard now
    EXPECT_TRUE(WaitUntil([&] { return !MenuShown(Process()); })) << "the menu stayed open";
    const std::wstring want = IdleTitle() + entry.marks;
    EXPECT_TRUE(WaitUntil([&] { return Title() == want; }, 10000)) << Utf8(Title());
  }
}

// The start keys, each with what it starts: OK converts (the file written),
// Test converts into the temporary folder and plays, HTML asks first, ▶
// plays (the stand-in player writes its note beside the clip), Esc closes.
TEST_F(MainKeys, StartKeysRunTheirCommands) {
  ClickItem(window, IDC_FIRST_FILE);
  Alt(window, 'O');
  const std::wstring converted = folder + Expect(L"_NEW-a.mp4", L"_NEU-a.mp4");
  EXPECT_TRUE(WaitUntil([&] { return FileExists(converted) && IsItemEnabled(window, IDOK); }, 120000))
      << "OK wrote no " << Utf8(converted);
  if (HWND box = FindMessageBox(Process())) AnswerMessageBox(box, IDOK);
  ASSERT_TRUE(WaitUntil([&] { return IsItemEnabled(window, IDOK); }, 60000));

  Alt(window, 'T');
  const auto played = [&] {
    for (const std::wstring& name : FilesIn(temp))
      if (name.size() > 11 && name.substr(name.size() - 11) == L".played.txt") return true;
    return false;
  };
  EXPECT_TRUE(WaitUntil([&] { return played() && IsItemEnabled(window, IDOK); }, 120000))
      << "the test run played nothing";
  if (HWND box = FindMessageBox(Process())) AnswerMessageBox(box, IDOK);

  SendDlgItemMessageW(window, IDC_FILES, LB_SETCARETINDEX, 1, FALSE);
  Alt(window, 'P');
  EXPECT_TRUE(WaitUntil([&] { return FileExists(folder + L"b.mp4.played.txt"); }, 30000))
      << "Alt+P played nothing";

  Alt(window, 'H');
  HWND box = WaitForMessageBox(Process(), 30000);
  ASSERT_NE(box, nullptr) << "HTML asked nothing";
  EXPECT_NE(MessageBoxText(box).find(L"HTML"), std::wstring::npos);
  AnswerMessageBox(box, IDNO);
  EXPECT_TRUE(WaitUntil([&] { return FindMessageBox(Process()) == nullptr; }));
  EXPECT_FALSE(FileExists(folder + L"_video.html"));

  ASSERT_TRUE(BringToFront(window));
  PressKeys(window, {VK_ESCAPE});
  EXPECT_EQ(WaitForExit(tavix, 20000), 0u) << "Esc did not close the window";
}

// Tab from the file list (the focus at start) walks the controls in reading
// order: the folder rows, the task box row by row (its five format buttons
// are one group, entered at the checked one, MP4 at start; the arrow keys
// move inside it), the status field and the button row, back to the list.
// Each stop is a control the user sees; Shift+Tab walks back.
TEST_F(MainKeys, TabWalksTheReadingOrder) {
  const std::vector<int> order = {
      IDC_FILES, IDC_SOURCE, IDC_MONITOR, IDC_FIRST_FILE, IDC_ALL_FILES, IDC_TARGET,
      IDC_OPEN_TARGET, IDC_MP4, IDC_SIZE, IDC_PRESET, IDC_AUDIO_COPY, IDC_EXTRA_ON, IDC_AUTO_16_9, IDC_STATUS, IDOK, IDC_TEST,
      IDC_HTML, IDC_PLAY, IDCANCEL, IDC_FILES};
  ASSERT_EQ(FocusedId(window), IDC_FILES);
  RECT client = {};
  GetClientRect(window, &client);
  std::vector<int> walked = {FocusedId(window)};
  // Each key moves the focus (the walk never stays on one control).
  const auto press = [&](std::initializer_list<WORD> keys) {
    HWND before = FocusOf(window);
    PressKeys(window, keys);
    WaitUntil([&] { return FocusOf(window) != before; }, 10000);
  };
  for (size_t i = 1; i < order.size(); ++i) {
    press({VK_TAB});
    walked.push_back(FocusedId(window));
    HWND focus = FocusOf(window);
    RECT rect = {}, common = {};
    GetWindowRect(focus, &rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_TRUE(IsWindowVisible(focus) && IntersectRect(&common, &rect, &client))
        << "focus on a control not shown, id " << walked.back();
  }
  EXPECT_EQ(walked, order);
  std::vector<int> back = {FocusedId(window)};
  for (size_t i = 1; i < order.size(); ++i) {
    press({VK_SHIFT, VK_TAB});
    back.push_back(FocusedId(window));
  }
  EXPECT_EQ(back, std::vector<int>(order.rbegin(), order.rend()));
  // Inside the format group the arrow keys go down the reading order, and
  // the group ends at MP3 (the lists of the same rows are not in it).
  ASSERT_TRUE(WaitUntil([&] {
    press({VK_TAB});
    return FocusedId(window) == IDC_MP4;
  }, 60000));
  std::vector<int> arrows = {IDC_MP4};
  for (int i = 0; i < 5; ++i) {
    press({VK_DOWN});
    arrows.push_back(FocusedId(window));
  }
  EXPECT_EQ(arrows, (std::vector<int>{IDC_MP4, IDC_MKV, IDC_VIDEO_COPY, IDC_M4A, IDC_MP3, IDC_MP4}));
}

}  // namespace
