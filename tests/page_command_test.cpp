// The HTML command in the real main window: its question, its errors, and
// a page written for a folder of videos.
#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include <atomic>
#include <thread>

#include "core/files_at_once.h"
#include "core/state.h"
#include "mainwindow/control_ids.h"
#include "main_dialog_test_common.h"
#include "support/main_dialog_host.h"
#include "support/media.h"
#include "support/paths.h"

namespace {

// Compared with the whole text of the message box, so line breaks and wording here have to match
// the program's English text to the letter.
const wchar_t* const kQuestion =
    L"Create a HTML media player in the source folder?\r\r(Will modify the files in the SOURCE folder!)";
const wchar_t* const kOnlyMedia =
    L"Process aborted.\r\rSelect only MP4/WEBM (video) or MP3/M4A/OPUS/OGG (audio) files.";

// The test framework builds a new PageCommand for each test, so each one starts with a newly
// opened dialog and no list left over from the test before. TearDown also runs when an ASSERT ends
// a test early.
struct PageCommand : ::testing::Test {
  void SetUp() override {
    dialog = OpenMainDialog();
    // A fatal failure in SetUp keeps the test body from running without a window.
    ASSERT_NE(dialog, nullptr);
    programFolder = BinFolder();
    // Probe reports of their own, apart from tests probing at the same time.
    SetEnvironmentVariableW(L"TMP", FreshFolder(L"page_command_temp").c_str());
  }
  void TearDown() override { CloseMainDialog(dialog); }
  // Source and target are the same folder. The answerer has to exist before the click, because
  // SendMessageW returns only after the command's handler has, and the boxes that the handler
  // opens block it until something else presses their buttons. The windows come back in the order
  // they appeared, so tests can tell what was asked first.
  std::vector<SeenWindow> Click(const std::wstring& folder, int boxButton) {
    UseFolders(dialog, folder, folder);
    WindowAnswerer answerer(boxButton, L"Title for Media Player Page", IDOK);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_HTML, BN_CLICKED), 0);
    return answerer.Seen();
  }
  HWND dialog = nullptr;
};

TEST_F(PageCommand, EmptyFolderIsRefusedBeforeTheQuestion) {
  const std::vector<SeenWindow> seen = Click(FreshFolder(L"page_command_empty"), IDYES);
  // Yes would have let the command go on, so a single window shows that the refusal came in place
  // of the question. The check is fatal because the next lines index into the vector.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, L"HTML media player: Error");
  EXPECT_EQ(seen[0].text, L"No files selected.");
}

TEST_F(PageCommand, FirstEntryAviAsksThenRefusesAndWritesNothing) {
  const std::wstring folder = FreshFolder(L"page_command_avi");
  // The names decide the order in the list: the AVI comes first, and the MP4 behind it must not
  // rescue the command.
  ASSERT_TRUE(CopyFileW(TestMedia(L"clip.avi").c_str(), (folder + L"a.avi").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(TestMedia(L"clip.mp4").c_str(), (folder + L"b.mp4").c_str(), FALSE));
  const std::vector<SeenWindow> seen = Click(folder, IDYES);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].caption, L"HTML media player");
  EXPECT_EQ(seen[0].text, kQuestion);
  EXPECT_EQ(seen[1].caption, L"HTML media player: Error");
  EXPECT_EQ(seen[1].text, kOnlyMedia);
  // Comparing the whole listing also catches a page begun and left behind, not just a finished
  // one.
  EXPECT_EQ(FilesIn(folder), (std::vector<std::wstring>{L"a.avi", L"b.mp4"}));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_HTML)));
}

// Every answer but Yes ends the command at the question, in a video and in
// an audio folder: nothing is written, the controls come back.
TEST_F(PageCommand, NoOrCancelWritesNothing) {
  const struct {
    const char* what;
    int answer;
    const wchar_t* name;
    const wchar_t* media;
  } cases[] = {
      {"No, video", IDNO, L"b.mp4", L"clip.mp4"},
      {"Cancel, video", IDCANCEL, L"b.mp4", L"clip.mp4"},
      {"No, audio", IDNO, L"b.m4a", L"tone.m4a"},
      {"Cancel, audio", IDCANCEL, L"b.m4a", L"tone.m4a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share one folder name, so the exact listing below holds only because the folder
    // starts out empty for each row.
    const std::wstring folder = FreshFolder(L"page_command_no");
    ASSERT_TRUE(CopyFileW(TestMedia(c.media).c_str(), (folder + c.name).c_str(), FALSE));
    const std::vector<SeenWindow> seen = Click(folder, c.answer);
    ASSERT_EQ(seen.size(), 1u) << Utf8(seen.back().caption);
    EXPECT_EQ(seen[0].caption, L"HTML media player");
    EXPECT_EQ(seen[0].text, kQuestion);
    EXPECT_EQ(FilesIn(folder), (std::vector<std::wstring>{c.name}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_HTML)));
  }
}

TEST_F(PageCommand, VideoFolderGetsItsPageAndTheListComesBackWhole) {
  const std::wstring folder = FreshFolder(L"page_command_video");
  // The first letter picks the sample: 'c' takes clip.webm, 'b' clip.mkv and the rest clip.mp4, so
  // content and extension agree.
  for (const wchar_t* name : {L"a.mp4", L"b.mkv", L"c.webm"})
    ASSERT_TRUE(CopyFileW(TestMedia(name[0] == L'c' ? L"clip.webm" : name[0] == L'b' ? L"clip.mkv" : L"clip.mp4")
                              .c_str(),
                          (folder + name).c_str(), FALSE));
  const std::vector<SeenWindow> seen = Click(folder, IDYES);
  // Explorer shows the folder at the end.
  HWND explorer = WaitForExplorerWindow();
  EXPECT_NE(explorer, nullptr);
  // A window left open could be taken for the one a later test waits for.
  if (explorer) CloseExplorerWindow(explorer);
  // At least two, the question and the title dialog; windows after these are accepted.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, kQuestion);
  EXPECT_EQ(seen[1].caption, L"Title for Media Player Page");
  const std::string page = ReadFileBytes(folder + L"_video.html");
  // The folder holds no earlier page to take a title from, and the dialog was confirmed with
  // nothing typed, so the default title is written.
  EXPECT_NE(page.find("var title=\"HTML5 Media Player\";"), std::string::npos);
  EXPECT_NE(page.find("<a id=\"000\" tabindex=\"1\" href=\"a.mp4\""), std::string::npos);
  // The id is the place in the list counted from 0, while tabindex counts the linked entries:
  // b.mkv uses up id 001 but no tab stop, so c.webm has id 002 and tabindex 2. The MKV still
  // counts in the "3 videos" below.
  EXPECT_NE(page.find("<a id=\"002\" tabindex=\"2\" href=\"c.webm\""), std::string::npos);
  EXPECT_NE(page.find("<p class=copyright>3&nbsp;videos."), std::string::npos);
  HWND list = GetDlgItem(dialog, IDC_FILES);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
  // Entries lose their selection while the command works, so three selected entries mean that it
  // was put back at the end.
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 3);
  EXPECT_EQ(targetFolder, folder);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_HTML)));
}

// A dropped folder as Explorer hands it over.
HDROP DropOf(const std::wstring& folder) {
  const size_t bytes = sizeof(DROPFILES) + (folder.size() + 2) * sizeof(wchar_t);
  // The zeroed memory supplies both closing nulls, since the copy below brings over just the
  // path's own characters.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // The offset in bytes from the start of the block to the path; fWide marks that path as UTF-16.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), folder.c_str(), folder.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// One run at a time (FilesAtOnce 1), as before several ran at once: entry
// by entry in list order.
TEST_F(PageCommand, EntriesAreDeselectedAsWrittenAndADropMeanwhileIsIgnored) {
  ASSERT_TRUE(WriteFilesAtOnce(1));
  // The destructor writes 0 back on every way out from here, also when an ASSERT returns early, so
  // the setting does not leak into later tests.
  struct Restore {
    ~Restore() { WriteFilesAtOnce(0); }
  } restore;
  const std::wstring folder = FreshFolder(L"page_command_progress");
  const std::wstring other = FreshFolder(L"page_command_progress_other");
  for (const wchar_t* name : {L"a.mp4", L"b.mp4", L"c.mp4"})
    ASSERT_TRUE(CopyFileW(TestMedia(L"clip.mp4").c_str(), (folder + name).c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(TestMedia(L"clip.mp4").c_str(), (other + L"x.mp4").c_str(), FALSE));
  // The old page supplies the title, which has to turn up in the new page below. The answerer for
  // this run is therefore given no title dialog to deal with.
  WriteFileBytes(folder + L"_video.html", "var title=\"Kept\";\r\n");
  UseFolders(dialog, folder, folder);

  // Watches the list from another thread while the command works (the
  // dialog's thread answers sent messages while it waits for FFmpeg).
  std::atomic<bool> done{false};
  std::atomic<bool> sawFirstDoneRestPending{false};
  std::atomic<bool> dropped{false};
  std::atomic<bool> busyAfterPlay{false};
  // Lets this thread find out that the watcher has ended without blocking in join(). Joining at
  // once could hang for good: the watcher would wait for its message to be answered, and this
  // thread for the watcher.
  std::atomic<bool> watcherStopped{false};
  HWND list = GetDlgItem(dialog, IDC_FILES);
  std::thread watcher([&] {
    while (!done) {
      // LB_GETSEL gives a positive value for a selected entry, 0 for an unselected one and -1 for
      // a missing one, so "> 0" also counts a missing entry as not selected.
      const bool first = SendMessageW(list, LB_GETSEL, 0, 0) > 0;
      const bool last = SendMessageW(list, LB_GETSEL, 2, 0) > 0;
      // First entry off, third still on and three entries present: the first has been dealt with,
      // the last is waiting, and the list was deselected rather than emptied or reloaded.
      if (!first && last && SendMessageW(list, LB_GETCOUNT, 0, 0) == 3) {
        sawFirstDoneRestPending = true;
        // exchange returns the former value, so the drop is sent once although the loop may meet
        // this state many times.
        if (!dropped.exchange(true)) {
          // FreshFolder's paths end in a backslash; the last character is cut off because Explorer
          // passes a folder without one.
          SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(other.substr(0, other.size() - 1))), 0);
          // Alt+P meanwhile must not turn the controls back on.
          SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY, BN_CLICKED), 0);
          busyAfterPlay = !IsWindowEnabled(GetDlgItem(dialog, IDC_HTML));
        }
      }
      Sleep(10);
    }
    watcherStopped = true;
  });
  {
    WindowAnswerer answerer(IDYES);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_HTML, BN_CLICKED), 0);
  }
  // The watcher may be inside a SendMessageW to this thread: serve it until
  // the watcher has stopped.
  done = true;
  while (!watcherStopped) {
    MSG message;
    // PeekMessageW also delivers messages sent by other threads, even when it finds nothing posted
    // and returns FALSE. That is what releases a waiting watcher.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
  watcher.join();
  HWND explorer = WaitForExplorerWindow();
  if (explorer) CloseExplorerWindow(explorer);

  EXPECT_TRUE(sawFirstDoneRestPending);
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(busyAfterPlay);
  // Had the drop been accepted, the other folder would be the source now.
  EXPECT_EQ(sourceFolder, folder);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 3);
  const std::string page = ReadFileBytes(folder + L"_video.html");
  EXPECT_NE(page.find("var title=\"Kept\";"), std::string::npos);
  // With three MP4 files no entry is passed over, so tabindex is the id plus one.
  EXPECT_NE(page.find("<a id=\"002\" tabindex=\"3\" href=\"c.mp4\""), std::string::npos);
  EXPECT_EQ(GetFileAttributesW((other + L"_video.html").c_str()), INVALID_FILE_ATTRIBUTES);
}

// No MPC-HC, VLC or default application in the test prefix: the chain ends
// at FFplay (a stand-in that notes how it was started); with Shift only the
// default application is tried.
TEST_F(PageCommand, PlayEndsAtFfplayAndShiftTriesOnlyTheDefaultApplication) {
  const std::wstring programs = FreshFolder(L"page_command_play_programs");
  ASSERT_TRUE(CopyFileW((BinFolder() + L"fake_player.exe").c_str(), (programs + L"FFplay.exe").c_str(), FALSE));
  const std::wstring folder = FreshFolder(L"page_command_play");
  for (const wchar_t* name : {L"a.mp4", L"b.mp4"})
    ASSERT_TRUE(CopyFileW(TestMedia(L"clip.mp4").c_str(), (folder + name).c_str(), FALSE));
  UseFolders(dialog, folder, folder);
  // Puts FFplay.exe within reach of the program search. The current directory belongs to the whole
  // process, so it is set back before the last checks.
  SetCurrentDirectoryW(programs.c_str());
  // The caret, not the first entry, decides what is played: index 1 is b.mp4, and the note file
  // checked below carries its name.
  SendDlgItemMessageW(dialog, IDC_FILES, LB_SETCARETINDEX, 1, FALSE);
  {
    WindowAnswerer answerer(IDOK);
    // Shift is held just for this block, so the second click runs without it.
    ShiftHeld shift;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY, BN_CLICKED), 0);
  }
  // Has to be checked before the second click, which creates a file of this very name.
  EXPECT_EQ(GetFileAttributesW((folder + L"b.mp4.played.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  {
    WindowAnswerer answerer(IDOK);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY, BN_CLICKED), 0);
  }
  SetCurrentDirectoryW(BinFolder().c_str());
  EXPECT_EQ(ReadFileBytes(folder + L"b.mp4.played.txt"), "FFplay.exe \"" + Utf8(folder) + "b.mp4\"");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_PLAY)));
}

TEST_F(PageCommand, PlayWithAnEmptyListStartsNothing) {
  UseFolders(dialog, FreshFolder(L"page_command_play_empty"), FreshFolder(L"page_command_play_empty"));
  WindowAnswerer answerer(IDOK);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY, BN_CLICKED), 0);
  // An empty list is passed over silently, without even an error box.
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_PLAY)));
}

}  // namespace
