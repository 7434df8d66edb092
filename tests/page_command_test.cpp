// The HTML command in the real main window: its question, its errors, and
// a page written for a folder of videos.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/state.h"
#include "mainwindow/control_ids.h"
#include "main_dialog_test_common.h"
#include "support/main_dialog_host.h"
#include "support/media.h"
#include "support/paths.h"

namespace {

const wchar_t* const kQuestion =
    L"Create a HTML media player in the source folder?\r\r(Will modify the files in the SOURCE folder!)";
const wchar_t* const kOnlyMedia =
    L"Process aborted.\r\rSelect only MP4/WEBM (video) or MP3/M4A/OPUS/OGG (audio) files.";

struct PageCommand : ::testing::Test {
  void SetUp() override {
    dialog = OpenMainDialog();
    ASSERT_NE(dialog, nullptr);
    programFolder = BinFolder();
    // Probe reports of their own, apart from tests probing at the same time.
    SetEnvironmentVariableW(L"TMP", FreshFolder(L"page_command_temp").c_str());
  }
  void TearDown() override { CloseMainDialog(dialog); }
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
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, L"HTML media player: Error");
  EXPECT_EQ(seen[0].text, L"No files selected.");
}

TEST_F(PageCommand, FirstEntryAviAsksThenRefusesAndWritesNothing) {
  const std::wstring folder = FreshFolder(L"page_command_avi");
  ASSERT_TRUE(CopyFileW(TestMedia(L"clip.avi").c_str(), (folder + L"a.avi").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(TestMedia(L"clip.mp4").c_str(), (folder + L"b.mp4").c_str(), FALSE));
  const std::vector<SeenWindow> seen = Click(folder, IDYES);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].caption, L"HTML media player");
  EXPECT_EQ(seen[0].text, kQuestion);
  EXPECT_EQ(seen[1].caption, L"HTML media player: Error");
  EXPECT_EQ(seen[1].text, kOnlyMedia);
  EXPECT_EQ(FilesIn(folder), (std::vector<std::wstring>{L"a.avi", L"b.mp4"}));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_HTML)));
}

TEST_F(PageCommand, NoAnswerWritesNothing) {
  const std::wstring folder = FreshFolder(L"page_command_no");
  ASSERT_TRUE(CopyFileW(TestMedia(L"clip.mp4").c_str(), (folder + L"b.mp4").c_str(), FALSE));
  const std::vector<SeenWindow> seen = Click(folder, IDNO);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, kQuestion);
  EXPECT_EQ(FilesIn(folder), (std::vector<std::wstring>{L"b.mp4"}));
}

TEST_F(PageCommand, VideoFolderGetsItsPageAndTheListComesBackWhole) {
  if (FindExplorerWindow()) GTEST_SKIP() << "an Explorer window is already open";
  const std::wstring folder = FreshFolder(L"page_command_video");
  for (const wchar_t* name : {L"a.mp4", L"b.mkv", L"c.webm"})
    ASSERT_TRUE(CopyFileW(TestMedia(name[0] == L'c' ? L"clip.webm" : name[0] == L'b' ? L"clip.mkv" : L"clip.mp4")
                              .c_str(),
                          (folder + name).c_str(), FALSE));
  const std::vector<SeenWindow> seen = Click(folder, IDYES);
  // Explorer shows the folder at the end.
  HWND explorer = WaitForExplorerWindow();
  EXPECT_NE(explorer, nullptr);
  if (explorer) CloseExplorerWindow(explorer);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, kQuestion);
  EXPECT_EQ(seen[1].caption, L"Title for Media Player Page");
  const std::string page = ReadFileBytes(folder + L"_video.html");
  EXPECT_NE(page.find("var title=\"HTML5 Media Player\";"), std::string::npos);
  EXPECT_NE(page.find("<a id=\"000\" tabindex=\"1\" href=\"a.mp4\""), std::string::npos);
  EXPECT_NE(page.find("<a id=\"002\" tabindex=\"2\" href=\"c.webm\""), std::string::npos);
  EXPECT_NE(page.find("<p class=copyright>3&nbsp;videos."), std::string::npos);
  HWND list = GetDlgItem(dialog, IDC_FILES);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 3);
  EXPECT_EQ(targetFolder, folder);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_HTML)));
}

TEST_F(PageCommand, PlayWithAnEmptyListStartsNothing) {
  UseFolders(dialog, FreshFolder(L"page_command_play_empty"), FreshFolder(L"page_command_play_empty"));
  currentFile = L"unchanged";
  WindowAnswerer answerer(IDOK);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY, BN_CLICKED), 0);
  EXPECT_EQ(currentFile, L"unchanged");
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_PLAY)));
}

}  // namespace
