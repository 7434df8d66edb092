// The real tavix.exe window: texts and states after start, the registry
// round trip of the folders and console values, Alt keys, typing into the
// Cut/Extra box, F1. Runs on a display and in a prefix of its own (real key
// presses, the registry round trip).
#include <gtest/gtest.h>
#include <shlobj.h>

#include <initializer_list>
#include <thread>

#include "core/files_at_once.h"
#include "core/startup.h"
#include "main_dialog_test_common.h"
#include "mainwindow/control_ids.h"
#include "support/ffmpeg_recorder.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/window_driver.h"

namespace {

std::wstring Documents() {
  wchar_t path[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path);
  return std::wstring(path) + L"\\";
}

// Saves the prefix's values that the program touches and puts them back.
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Saved& value : saved) value.text = ReadValue(HKEY_CURRENT_USER, value.key, value.name);
  }
  void TearDown() override {
    for (const Saved& value : saved) {
      if (value.text == kMissing)
        DeleteValue(HKEY_CURRENT_USER, value.key, value.name);
      else
        WriteValue(HKEY_CURRENT_USER, value.key, value.name, value.text);
    }
  }
  void Start(const std::wstring& arguments = L"") {
    ASSERT_TRUE(StartTavix(tavix, arguments));
    Settle(tavix.window);
  }
  std::wstring Title() { return TextOf(tavix.window); }
  std::wstring Stored(const wchar_t* name) { return ReadValue(HKEY_CURRENT_USER, kTavixKey, name); }

  struct Saved {
    const wchar_t* key;
    const wchar_t* name;
    std::wstring text;
  } saved[4] = {{kTavixKey, L"SourceFolder", L""},
                {kTavixKey, L"TargetFolder", L""},
                {kConsoleKey, L"DelegationConsole", L""},
                {kConsoleKey, L"DelegationTerminal", L""}};
  RunningTavix tavix;
};

TEST_F(RealWindowTest, FirstStartShowsDocumentsAndClosingStoresIt) {
  DeleteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder");
  DeleteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder");
  const std::wstring console = L"{2EACA947-7F5F-4CFA-BA87-8F7FBEEFBE69}";
  WriteValue(HKEY_CURRENT_USER, kConsoleKey, L"DelegationConsole", console);
  DeleteValue(HKEY_CURRENT_USER, kConsoleKey, L"DelegationTerminal");
  Start();
  EXPECT_EQ(Title(), IdleTitle());
  EXPECT_EQ(ItemText(tavix.window, IDC_TARGET_PATH), Documents());
  EXPECT_TRUE(IsChecked(tavix.window, IDC_MP4));
  EXPECT_FALSE(IsChecked(tavix.window, IDC_EXTRA_ON));
  EXPECT_FALSE(IsItemEnabled(tavix.window, IDC_EXTRA));
  EXPECT_FALSE(IsItemVisible(tavix.window, IDC_DEVICE));
  EXPECT_EQ(ItemText(tavix.window, IDOK), Expect(L"&OK: Encode...", L"&OK: Kodieren..."));
  EXPECT_EQ(ItemText(tavix.window, IDC_M4A), L"M4&A-Audio");
  EXPECT_EQ(ItemText(tavix.window, IDC_MODE_NOTE), L"");
  // New consoles open in the classic host while the window is open.
  EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kConsoleKey, L"DelegationConsole"), kClassicHost);
  EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kConsoleKey, L"DelegationTerminal"), kClassicHost);
  EXPECT_EQ(Stored(L"SourceFolder"), kMissing);
  EXPECT_EQ(CloseTavix(tavix), 0u);
  EXPECT_EQ(Stored(L"SourceFolder"), Documents());
  EXPECT_EQ(Stored(L"TargetFolder"), Documents());
  EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kConsoleKey, L"DelegationConsole"), console);
  EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kConsoleKey, L"DelegationTerminal"), kMissing);
}

TEST_F(RealWindowTest, StoredFoldersRoundTrip) {
  const std::wstring source = OwnFolder(L"mdw_source");
  TouchFile(source + L"holiday.mp4");
  TouchFile(source + L"song.mp3");
  std::wstring bare = source;
  bare.pop_back();
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder", bare);
  DeleteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder");
  Start();
  EXPECT_EQ(ItemText(tavix.window, IDC_TARGET_PATH), source);
  EXPECT_EQ(ListBoxItems(tavix.window, IDC_FILES),
            (std::vector<std::wstring>{L"holiday.mp4", L"song.mp3"}));
  // The start selects the first file, and the line counts it.
  EXPECT_EQ(ListSelection(tavix.window, IDC_FILES), std::vector<int>{0});
  EXPECT_EQ(ItemText(tavix.window, IDC_FILES_INFO),
            Expect(L"Selected files: 1 from 2, in folder:\r\n",
                   L"Ausgew\u00E4hlt: 1 von 2 Dateien, im Ordner:\r\n") + source);
  EXPECT_EQ(CloseTavix(tavix), 0u);
  EXPECT_EQ(Stored(L"SourceFolder"), source);
  EXPECT_EQ(Stored(L"TargetFolder"), source);
}

TEST_F(RealWindowTest, HtmlRefreshModeLeavesTheStoredFolders) {
  const std::wstring stored = OwnFolder(L"mdw_refresh_stored");
  const std::wstring page = OwnFolder(L"mdw_refresh_page");
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder", stored);
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder", stored);
  const std::wstring console = L"{11111111-2222-3333-4444-555555555555}";
  WriteValue(HKEY_CURRENT_USER, kConsoleKey, L"DelegationConsole", console);
  std::wstring bare = page;
  bare.pop_back();
  // The empty folder gives no page: the run closes by itself with 5.
  ASSERT_TRUE(StartTavix(tavix, Quoted(bare), L"", false));
  EXPECT_EQ(WaitForExit(tavix, 60000), 5u) << "awaited: the refresh ending by itself";
  EXPECT_EQ(Stored(L"SourceFolder"), stored);
  EXPECT_EQ(Stored(L"TargetFolder"), stored);
  EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kConsoleKey, L"DelegationConsole"), console);
}

TEST_F(RealWindowTest, AltKeysReachVisibleAndHiddenButtons) {
  Start();
  // A visible mnemonic: Alt+M picks MKV.
  PressAltKey(tavix.window, 'M');
  EXPECT_TRUE(IsChecked(tavix.window, IDC_MKV));
  EXPECT_FALSE(IsChecked(tavix.window, IDC_MP4));

  // The keys of the hidden command buttons: the window handles them itself
  // (dialog managers differ: Wine's skips controls without WS_VISIBLE).
  const struct {
    WORD key;
    int id;
    const wchar_t* mark;
  } hidden[] = {{'7', IDM_FASTSTART, L" *"}, {'W', IDM_SHUTDOWN, L" \u00D8 "},
                {'Q', IDM_HQ, L" HQ"},       {'5', IDM_HEVC, L" HEVC"},
                {'6', IDM_AUDIO64K, L" a64k"}, {'B', IDM_SUBTITLES, L" Subs"}};
  for (const auto& button : hidden) {
    SCOPED_TRACE(testing::Message() << "Alt+" << static_cast<char>(button.key));
    PressAltKey(tavix.window, button.key);
    EXPECT_EQ(Title(), IdleTitle() + button.mark);
    SendCommand(tavix.window, button.id);
    EXPECT_EQ(Title(), IdleTitle());
  }
  // Alt+7 twice gives back the title without the mark; all marks in order.
  for (int id : std::initializer_list<int>{IDM_SHUTDOWN, IDM_FASTSTART, IDM_SUBTITLES, IDM_AUDIO64K, IDM_HQ, IDM_HEVC})
    SendCommand(tavix.window, id);
  EXPECT_EQ(Title(), IdleTitle() + L" HEVC HQ a64k Subs * \u00D8 ");
  EXPECT_EQ(ItemText(tavix.window, IDC_M4A), L"M4&A: 64kb");
  // The crop-logo button is visible, only placed below the client area, so
  // its Alt+X works under Wine too.
  PressAltKey(tavix.window, 'X');
  EXPECT_EQ(ItemText(tavix.window, IDC_MODE_NOTE), L"4:3 Bo&x (Crop TV-Logo)");
  // Never leave the shutdown flag on, even though no batch runs here.
  SendCommand(tavix.window, IDM_SHUTDOWN);
  EXPECT_EQ(CloseTavix(tavix), 0u);
}

// A popup menu (the system menu) the process shows.
// A visible window whose title is a console job's (its note on the Q key).
bool JobConsoleShown() {
  struct Search {
    bool found = false;
  } search;
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        wchar_t title[512] = {};
        InternalGetWindowText(window, title, 512);
        const std::wstring text = title;
        if (IsWindowVisible(window) && (text.find(L"CLI is working") != std::wstring::npos ||
                                        text.find(L"Konsole arbeitet") != std::wstring::npos)) {
          reinterpret_cast<Search*>(data)->found = true;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}


// Keys pressed while a conversion runs: the job is an MP3 of the tone padded
// without end and played out at its real pace, so it runs until the test
// ends it, and every key below reaches the window during the job.
TEST_F(RealWindowTest, KeysWorkWhileAJobRuns) {
  const std::wstring clip = TestMedia(L"clip.mp4");
  ASSERT_FALSE(clip.empty());
  const std::wstring folder = OwnFolder(L"mdw_job_keys");
  ASSERT_TRUE(CopyFileW(clip.c_str(), (folder + L"clip.mp4").c_str(), FALSE));
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder", folder);
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder", folder);
  Start();
  HWND window = tavix.window;
  const DWORD processId = tavix.process.dwProcessId;
  ClickItem(window, IDC_FIRST_FILE);
  ClickItem(window, IDC_MP3);
  ClickItem(window, IDC_EXTRA_ON);
  SendMessageW(GetDlgItem(window, IDC_EXTRA), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(L"-t 600 -af apad,arealtime"));
  ASSERT_EQ(ItemText(window, IDC_MODE_NOTE), L"");
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);

  std::vector<DWORD> jobs;
  ASSERT_TRUE(WaitUntil([&] {
    jobs = ProcessesNamed(L"FFmpeg.exe", processId);
    return !jobs.empty();
  })) << "no FFmpeg job started";
  ASSERT_EQ(jobs.size(), 1u);
  const DWORD job = jobs[0];
  EXPECT_EQ(Title(), WorkingTitle());
  const auto onlyThatJob = [&] { return ProcessesNamed(L"FFmpeg.exe", processId) == jobs; };

  // The job's console opens beside the window and may take the foreground
  // when it shows: the keys wait for it, then go to the window.
  EXPECT_TRUE(WaitUntil([] { return JobConsoleShown(); })) << "no console for the job";
  ASSERT_TRUE(BringToFront(window)) << "the window did not come to the front";

  // The system menu by its keys: Alt+Space opens it, Q picks H&Q.
  PressAltKey(window, VK_SPACE);
  EXPECT_TRUE(WaitUntil([&] { return MenuShown(processId); })) << "no system menu";
  PressKey('Q');
  EXPECT_TRUE(WaitUntil([&] { return Title() == WorkingTitle() + L" HQ"; }))
      << "H&Q not chosen: " << Utf8(Title());

  // Enter (the default OK button is off), Alt+O (OK's own key) and Esc
  // (Cancel is off) neither start a second job nor end the window.
  ASSERT_TRUE(BringToFront(window));
  PressKey(VK_RETURN);
  Settle(window);
  PressAltKey(window, 'O');
  PressKey(VK_ESCAPE);
  Settle(window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(onlyThatJob());
  EXPECT_FALSE(IsItemEnabled(window, IDOK));
  EXPECT_EQ(Title(), WorkingTitle() + L" HQ");

  // A hidden Alt key of the window: Alt+X switches the crop-logo mode.
  PressAltKey(window, 'X');
  EXPECT_EQ(ItemText(window, IDC_MODE_NOTE), L"4:3 Bo&x (Crop TV-Logo)");
  // The toggles and presets without a button act on the files that follow.
  for (WORD key : {'5', '6', '7', 'B', 'W'}) PressAltKey(window, key);
  EXPECT_EQ(Title(), WorkingTitle() + L" HEVC HQ a64k Subs * \u00D8 ");
  for (WORD key : {'5', '6', '7', 'B', 'W'}) PressAltKey(window, key);
  EXPECT_EQ(Title(), WorkingTitle() + L" HQ");
  PressAltKey(window, 'K');
  EXPECT_EQ(ItemText(window, IDC_EXTRA).rfind(L"-chapters\u00A0", 0), 0u);
  EXPECT_TRUE(IsChecked(window, IDC_VIDEO_COPY));
  PressAltKey(window, 'N');
  EXPECT_EQ(ItemText(window, IDC_EXTRA).rfind(L"-af \"volume=?dB\"", 0), 0u);
  PressAltKey(window, 'N');
  // ▶ is off during a job, and so is Alt+P: nothing plays, the window stays busy.
  PressAltKey(window, 'P');
  EXPECT_EQ(Title(), WorkingTitle() + L" HQ");
  EXPECT_FALSE(IsItemEnabled(window, IDOK));
  ASSERT_TRUE(onlyThatJob()) << "the job ended before the keys were checked";

  // The job ends (as if it failed): the window reports it and is ready again.
  HANDLE running = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, job);
  ASSERT_NE(running, nullptr);
  TerminateProcess(running, 1);
  WaitForSingleObject(running, 10000);
  CloseHandle(running);
  HWND box = WaitForMessageBox(processId, 20000);
  ASSERT_NE(box, nullptr) << "no failure report";
  AnswerMessageBox(box, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return IsItemEnabled(window, IDOK); })) << "not ready again";
  EXPECT_EQ(Title(), IdleTitle() + L" HQ");
  EXPECT_EQ(CloseTavix(tavix), 0u);
}

// With FilesAtOnce 3 the batch has as many FFmpeg runs under way at once as
// that, never more (its FFmpeg.exe counts them, and holds the first three
// until three run); a job that encodes video, here a stream copy whose
// Cut/Extra line asks for x264 in the other spelling, runs alone.
TEST_F(RealWindowTest, FilesAtOnceRunsThatManyAtOnceAndVideoEncodesAlone) {
  const std::wstring programs = RecordingPrograms(L"mdw_at_once_programs", true);
  ASSERT_FALSE(programs.empty());
  const std::wstring source = OwnFolder(L"mdw_at_once_src");
  const std::wstring target = OwnFolder(L"mdw_at_once_out");
  // In the list's order: the tones first, then the clips.
  const std::vector<std::wstring> tones = {L"a1.flac", L"a2.flac", L"a3.flac", L"a4.flac", L"a5.flac"};
  const std::vector<std::wstring> clips = {L"v1.mkv", L"v2.mkv", L"v3.mkv"};
  for (size_t i = 0; i < tones.size(); ++i) {
    const ProgramResult made = RunFfmpegTool(L"-y -loglevel error -f lavfi -i sine=frequency=" +
                                             std::to_wstring(300 + 100 * i) + L":duration=3 -c:a flac " +
                                             Quoted(source + tones[i]));
    ASSERT_TRUE(made.started && made.exitCode == 0) << made.output;
  }
  for (const std::wstring& clip : clips)
    ASSERT_TRUE(CopyFileW(TestMedia(L"clip.mkv").c_str(), (source + clip).c_str(), FALSE));
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder", source);
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder", target);
  struct Setting {
    Setting() { EXPECT_TRUE(WriteFilesAtOnce(3)); }
    ~Setting() { WriteFilesAtOnce(0); }
  } setting;
  ASSERT_TRUE(StartTavix(tavix, L"", L"", true, programs + L"tavix.exe"));
  Settle(tavix.window);
  HWND window = tavix.window;
  HWND list = GetDlgItem(window, IDC_FILES);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(tones.size() + clips.size()));
  // Runs the batch on the list entries [first, last) and waits until the
  // window is ready again with `outputs` files in the target folder.
  const auto batch = [&](int first, int last, size_t outputs) {
    SendMessageW(list, LB_SETSEL, FALSE, -1);
    for (int i = first; i < last; ++i) SendMessageW(list, LB_SETSEL, TRUE, i);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsItemEnabled(window, IDOK) || FilesIn(target).size() >= outputs; }));
    EXPECT_TRUE(WaitUntil(
        [&] { return IsItemEnabled(window, IDOK) && ProcessesNamed(L"FFmpeg.exe", tavix.process.dwProcessId).empty(); },
        240000))
        << "the batch did not end";
    EXPECT_EQ(FilesIn(target).size(), outputs);
  };

  CountRunsAtOnce(programs, 3, "mdw_at_once_out");
  ClickItem(window, IDC_M4A);
  batch(0, 5, tones.size());
  EXPECT_EQ(MostRunsAtOnce(programs), 3u);

  CountRunsAtOnce(programs);
  ClickItem(window, IDC_VIDEO_COPY);
  ClickItem(window, IDC_EXTRA_ON);
  SendMessageW(GetDlgItem(window, IDC_EXTRA), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"-vcodec libx264"));
  batch(5, 8, tones.size() + clips.size());
  EXPECT_EQ(MostRunsAtOnce(programs), 1u);
  StopCountingRunsAtOnce(programs);
  for (const std::wstring& clip : clips) {
    bool found = false;
    for (const std::wstring& name : FilesIn(target)) found = found || name.find(clip) != std::wstring::npos;
    EXPECT_TRUE(found) << Utf8(clip);
  }
  EXPECT_EQ(CloseTavix(tavix), 0u);
}

TEST_F(RealWindowTest, TypingIntoAPresetLineCutsItsDescription) {
  Start();
  ClickItem(tavix.window, IDC_EXTRA_ON);
  ASSERT_TRUE(IsItemEnabled(tavix.window, IDC_EXTRA));
  HWND combo = GetDlgItem(tavix.window, IDC_EXTRA);
  HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  SendMessageW(combo, CB_SETCURSEL, 2, 0);
  ASSERT_EQ(TextOf(combo).substr(0, 6), L"-r 16\u00A0");
  ASSERT_TRUE(BringToFront(tavix.window));
  // Caret to the start, then type "x": the description goes at once.
  PressKey(VK_HOME);
  Settle(tavix.window);
  PressKey('X');
  Settle(tavix.window);
  EXPECT_EQ(TextOf(combo), L"x-r 16");
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 6u);
  EXPECT_EQ(end, 6u);
  // Without a description typing only types.
  PressKey('Y');
  Settle(tavix.window);
  EXPECT_EQ(TextOf(combo), L"x-r 16y");
  EXPECT_EQ(CloseTavix(tavix), 0u);
}

// F1 as the dialog manager delivers it: WM_HELP sent to the main window.
// (WM_HELP carries a pointer and cannot be posted.) Runs on a thread of its
// own, since the call returns only when the help box is closed.
std::thread SendHelp(HWND window) {
  return std::thread([window] {
    HELPINFO info = {sizeof info};
    info.iContextType = HELPINFO_WINDOW;
    SendMessageW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  });
}

TEST_F(RealWindowTest, F1OpensOneHelpBox) {
  Start();
  ASSERT_TRUE(BringToFront(tavix.window));
  PressKey(VK_F1);
  HWND box = WaitForMessageBox(tavix.process.dwProcessId, 10000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(TextOf(box), kProgramCaption);
  const std::wstring text = MessageBoxText(box);
  const std::wstring ending = Expect(L"[OK] = Instructions (PDF)", L"[OK] = Anleitung (PDF)");
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  // F1 again while the box is open (the key goes to the box, which hands
  // WM_HELP to its owner; and WM_HELP sent straight to the window) opens no
  // second box.
  PressKey(VK_F1);
  std::thread again = SendHelp(tavix.window);
  Settle(tavix.window);
  Sleep(300);
  EXPECT_EQ(FindMessageBox(tavix.process.dwProcessId), box);
  AnswerMessageBox(box, IDCANCEL);
  again.join();
  Settle(tavix.window);
  EXPECT_EQ(FindMessageBox(tavix.process.dwProcessId), nullptr);
  // Once it is closed, F1 opens it again.
  std::thread third = SendHelp(tavix.window);
  box = WaitForMessageBox(tavix.process.dwProcessId, 10000);
  EXPECT_NE(box, nullptr);
  if (box) AnswerMessageBox(box, IDCANCEL);
  third.join();
  EXPECT_EQ(CloseTavix(tavix), 0u);
}

TEST_F(RealWindowTest, MonitorButtonSwitchesToCaptureAndBack) {
  Start();
  ClickItem(tavix.window, IDC_MONITOR);
  Settle(tavix.window);
  EXPECT_EQ(ItemText(tavix.window, IDOK), Expect(L"&OK: Record...", L"&OK: Aufnahme..."));
  EXPECT_TRUE(IsItemVisible(tavix.window, IDC_DEVICE));
  EXPECT_FALSE(IsItemVisible(tavix.window, IDC_SOURCE));
  EXPECT_FALSE(IsItemEnabled(tavix.window, IDC_TEST));
  EXPECT_EQ(ItemText(tavix.window, IDC_EXTRA), L"-r 24");
  ClickItem(tavix.window, IDC_MONITOR);
  Settle(tavix.window);
  EXPECT_EQ(ItemText(tavix.window, IDOK), Expect(L"&OK: Encode...", L"&OK: Kodieren..."));
  EXPECT_FALSE(IsItemVisible(tavix.window, IDC_DEVICE));
  EXPECT_TRUE(IsItemVisible(tavix.window, IDC_SOURCE));
  EXPECT_TRUE(IsItemEnabled(tavix.window, IDC_TEST));
  EXPECT_EQ(CloseTavix(tavix), 0u);
}

TEST_F(RealWindowTest, OpenTargetButtonOpensExplorer) {
  CloseStrayExplorerWindows();
  Start();
  ClickItem(tavix.window, IDC_OPEN_TARGET);
  HWND explorer = WaitForExplorerWindow();
  ASSERT_NE(explorer, nullptr);
  DWORD owner = 0;
  GetWindowThreadProcessId(explorer, &owner);
  EXPECT_NE(owner, tavix.process.dwProcessId);
  CloseExplorerWindow(explorer);
  EXPECT_EQ(CloseTavix(tavix), 0u);
}

}  // namespace
