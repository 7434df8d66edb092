// The HTML command's audio branch in the real main window: a folder of
// videos and audios gets the audio page, entries are deselected as they are
// written, and the list comes back whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "core/files_at_once.h"
#include "core/state.h"
#include "mainwindow/control_ids.h"
#include "main_dialog_test_common.h"
#include "support/main_dialog_host.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

// With one run at a time (FilesAtOnce 1), entry by entry in list order.
TEST(AudioPageCommand, MixedFolderGetsTheAudioPageEntryByEntry) {
  ASSERT_TRUE(WriteFilesAtOnce(1));
  struct Restore {
    ~Restore() { WriteFilesAtOnce(0); }
  } restore;
  CloseStrayExplorerWindows();
  HWND dialog = OpenMainDialog();
  ASSERT_NE(dialog, nullptr);
  programFolder = BinFolder();
  // Probe reports of its own, apart from tests probing at the same time.
  SetEnvironmentVariableW(L"TMP", FreshFolder(L"audio_page_command_temp").c_str());
  const std::wstring folder = FreshFolder(L"audio_page_command");
  const struct {
    const wchar_t* name;
    const wchar_t* media;
  } files[] = {{L"a.mp4", L"clip2s.mp4"}, {L"b.m4a", L"tone.m4a"}, {L"c.webm", L"clip.webm"},
               {L"d.mp3", L"tone.mp3"},   {L"e.mp4", L"clip2s.mp4"}, {L"f.m4a", L"tone.m4a"}};
  for (const auto& file : files)
    ASSERT_TRUE(CopyFileW(TestMedia(file.media).c_str(), (folder + file.name).c_str(), FALSE));
  // The two kinds the test media lack, made here: Vorbis in .ogg, Opus in .opus.
  const struct {
    const wchar_t* codec;
    const wchar_t* name;
  } made[] = {{L"libvorbis", L"g.ogg"}, {L"libopus", L"h.opus"}};
  for (const auto& file : made) {
    const ProgramResult result =
        RunFfmpegTool(std::wstring(L"-y -loglevel error -f lavfi -i sine=frequency=440:duration=2 -c:a ") +
                      file.codec + L" " + Quoted(folder + file.name));
    ASSERT_TRUE(result.started && result.exitCode == 0) << Utf8(file.name) << result.output;
  }
  WriteFileBytes(folder + L"_audio.html", "var title=\"Kept\";\r\n");
  UseFolders(dialog, folder, folder);

  // Watches the list from another thread while the command works (the
  // dialog's thread answers sent messages while it waits for FFmpeg).
  std::atomic<bool> done{false}, watching{true};
  std::atomic<bool> sawProgress{false};
  HWND list = GetDlgItem(dialog, IDC_FILES);
  std::thread watcher([&] {
    while (!done) {
      // b.m4a written, f.m4a still to come; the videos are never written.
      if (SendMessageW(list, LB_GETSEL, 1, 0) == 0 && SendMessageW(list, LB_GETSEL, 5, 0) > 0 &&
          SendMessageW(list, LB_GETSEL, 0, 0) > 0)
        sawProgress = true;
      Sleep(5);
    }
    watching = false;
  });
  {
    WindowAnswerer answerer(IDYES);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_HTML, BN_CLICKED), 0);
  }
  done = true;
  // The watcher may be inside a SendMessage to this thread's list.
  while (watching) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(1);
  }
  watcher.join();
  HWND explorer = WaitForExplorerWindow();
  EXPECT_NE(explorer, nullptr);
  if (explorer) CloseExplorerWindow(explorer);

  EXPECT_TRUE(sawProgress);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 8);
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 8);
  EXPECT_EQ(GetFileAttributesW((folder + L"_video.html").c_str()), INVALID_FILE_ATTRIBUTES);
  const std::string page = ReadFileBytes(folder + L"_audio.html");
  EXPECT_NE(page.find("var title=\"Kept\";"), std::string::npos);
  // a.mp4 before b.m4a lowers its number, c.webm leaves a gap, e.mp4 lowers f
  // and the .ogg and .opus tracks after it.
  EXPECT_NE(page.find("<a class=selected autofocus id=\"000\" href=\"b\""), std::string::npos);
  EXPECT_NE(page.find("<a id=\"002\" href=\"d\""), std::string::npos);
  EXPECT_NE(page.find("<a id=\"003\" href=\"f\""), std::string::npos);
  EXPECT_NE(page.find("<a id=\"004\" href=\"g\""), std::string::npos);
  EXPECT_NE(page.find("<a id=\"005\" href=\"h\""), std::string::npos);
  EXPECT_EQ(page.find("id=\"001\""), std::string::npos);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_HTML)));
  CloseMainDialog(dialog);
}

}  // namespace
