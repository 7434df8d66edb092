// Batch progress on the taskbar button: the calls a batch makes, seen
// through the calls seam, and the shell's own ITaskbarList3 under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/state.h"
#include "core/files.h"
#include "core/files_at_once.h"
#include "core/text.h"
#include "extras_fixture.h"
#include "main_dialog_test_common.h"
#include "mainwindow/batch.h"
#include "jobs/batch_script.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/taskbar_progress.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/window_driver.h"

namespace {

// The log of the recorder below. TaskbarCalls holds plain function pointers, which carry no
// object, so the log lives at file level and must be emptied before each case.
std::vector<std::string> calls;

HRESULT RecordState(HWND, TBPFLAG state) {
  const char* name = state == TBPF_NOPROGRESS  ? "clear"
                     : state == TBPF_NORMAL    ? "normal"
                     : state == TBPF_ERROR     ? "error"
                     : state == TBPF_PAUSED    ? "paused"
                                               : "other";
  calls.push_back(name);
  return S_OK;
}

// Values inside a file come in thousandths of a file (the totals of these
// tests are 3 files at most): kept apart, as the files' worth they show.
std::vector<double> shares;

HRESULT RecordValue(HWND, ULONGLONG done, ULONGLONG total) {
  if (total >= kTaskbarShareSteps && total % kTaskbarShareSteps == 0) {
    shares.push_back(static_cast<double>(done) / kTaskbarShareSteps);
    return S_OK;
  }
  calls.push_back(std::to_string(done) + "/" + std::to_string(total));
  return S_OK;
}

// Handed over by address, so it has to outlive the test that installs it.
const TaskbarCalls kRecorder = {RecordState, RecordValue};

class TaskbarProgressTest : public ExtrasTest {
 protected:
  void SetUp() override {
    ExtrasTest::SetUp();
    calls.clear();
    shares.clear();
    UseTaskbarCalls(&kRecorder);
  }
  void TearDown() override {
    UseTaskbarCalls(nullptr);
    ExtrasTest::TearDown();
  }
};

// One or three files, done or stopped by a failure at each place or by
// Cancel in the argument editor: the progress steps up to the failure,
// which turns the button red before it is cleared. Written into the batch
// script, nothing runs and the button shows nothing.
TEST_F(TaskbarProgressTest, FilesDoneOrStoppedByAFailure) {
  enum How { kRun, kCancelInEditor, kScript };
  // The expected log has one entry per call. With three files and failing = 1, a.mkv succeeds and
  // b.mkv does not: "normal", "0/3", "1/3", then "error" in place of "2/3", then "clear". c.mkv is
  // never reached.
  const struct {
    const char* what;
    int count;    // 1 or 3 files
    int failing;  // the file that is no video, or -1
    How how;
    std::vector<std::string> calls;
  } cases[] = {
      {"all three done", 3, -1, kRun, {"normal", "0/3", "1/3", "2/3", "3/3", "clear"}},
      {"the first failing", 3, 0, kRun, {"normal", "0/3", "error", "clear"}},
      {"the second failing", 3, 1, kRun, {"normal", "0/3", "1/3", "error", "clear"}},
      {"the last failing", 3, 2, kRun, {"normal", "0/3", "1/3", "2/3", "error", "clear"}},
      {"one file done", 1, -1, kRun, {"normal", "0/1", "1/1", "clear"}},
      {"one file failing", 1, 0, kRun, {"normal", "0/1", "error", "clear"}},
      {"Cancel in the editor", 3, -1, kCancelInEditor, {"normal", "0/3", "error", "clear"}},
      {"written as a script", 3, -1, kScript, {}},
  };
  const std::wstring names[] = {L"a.mkv", L"b.mkv", L"c.mkv"};
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    // A number per case keeps the folders apart (taskbar_1_src, taskbar_2_src), so FilesIn sees no
    // output of an earlier round.
    const std::wstring folder = L"taskbar_" + std::to_wstring(++round);
    const std::wstring source = Folder(folder + L"_src");
    const std::wstring target = Folder(folder + L"_out");
    std::vector<std::wstring> selected, outputs;
    for (int i = 0; i < c.count; ++i) {
      selected.push_back(names[i]);
      if (i == c.failing) {
        // Text under a video's name: the file is there and can be selected, but FFmpeg cannot read
        // it.
        WriteFileBytes(source + names[i], "not a video");
      } else {
        CopyMedia(L"clip.mkv", source, names[i]);
        // Files before the failing one must still be in the target: failing = 2 leaves the outputs
        // of a.mkv and b.mkv. After Cancel in the editor none is expected.
        if (c.how == kRun && (c.failing < 0 || i < c.failing)) outputs.push_back(OutputPrefix() + names[i]);
      }
    }
    // A fatal assertion inside a helper leaves just that helper, so the test has to stop itself.
    if (HasFatalFailure()) return;
    UseFiles(source, target, selected);
    Kind(IDC_VIDEO_COPY);
    AudioCopy(true);
    if (c.how == kRun) {
      const std::vector<SeenWindow> boxes = Press(IDOK);
      EXPECT_EQ(boxes.size(), c.failing < 0 ? 0u : 1u);  // the failure report
    } else if (c.how == kCancelInEditor) {
      const std::wstring editor = PickText(L"FFmpeg: Edit arguments", L"FFmpeg: Parameter bearbeiten");
      ShiftHeld shift;
      // Answers the editor with Cancel and other windows with OK. It must be in place before
      // SendCommand, which does not return while a modal window is open.
      WindowAnswerer answerer(IDOK, editor, IDCANCEL);
      SendCommand(dialog, IDOK);
      const std::vector<SeenWindow> seen = answerer.Seen();
      // Cancel ends the batch as a failure does, with the red button and a report, hence two
      // windows.
      ASSERT_EQ(seen.size(), 2u) << "the editor, then the failure report";
      EXPECT_EQ(seen[0].caption, editor);
    } else {
      WindowAnswerer answerer(IDOK);
      // The script is the sole new file in the target, and the empty expected log shows that
      // writing it touches no progress.
      EXPECT_EQ(WriteBatchScript(dialog), target + kBatchScriptName);
      EXPECT_TRUE(answerer.Seen().empty());
      outputs.push_back(kBatchScriptName);
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(FilesIn(target), outputs);
  }
}

TEST_F(TaskbarProgressTest, NothingSelectedShowsNothing) {
  const std::wstring source = Folder(L"taskbar_none_src");
  UseFolders(dialog, source, Folder(L"taskbar_none_out"));
  // No window opens and no state is set, not even "normal" followed by "clear".
  EXPECT_TRUE(Press(IDOK).empty());
  EXPECT_TRUE(calls.empty());
}

// A page of three files, video or audio: the same steps.
TEST_F(TaskbarProgressTest, PagesOfThreeFiles) {
  // The media differ within a page (.mp4 with .webm, .m4a with .mp3), while the steps expected are
  // the same for both pages.
  const struct {
    const wchar_t* folder;
    const wchar_t* media[3];
    const wchar_t* names[3];
    const wchar_t* page;
  } cases[] = {
      {L"taskbar_page", {L"clip.mp4", L"clip.mp4", L"clip.webm"}, {L"a.mp4", L"b.mp4", L"c.webm"},
       L"_video.html"},
      {L"taskbar_audio_page", {L"tone.m4a", L"tone.mp3", L"tone.m4a"},
       {L"1 a.m4a", L"2 b.mp3", L"3 c.m4a"}, L"_audio.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.page));
    calls.clear();
    const std::wstring folder = Folder(c.folder);
    for (int i = 0; i < 3; ++i) CopyMedia(c.media[i], folder, c.names[i]);
    if (HasFatalFailure()) return;
    UseFolders(dialog, folder, folder);
    {
      WindowAnswerer answerer(IDYES, L"Title for Media Player Page", IDOK);
      SendCommand(dialog, IDC_HTML);
    }
    if (HWND explorer = WaitForExplorerWindow()) CloseExplorerWindow(explorer);
    ASSERT_TRUE(PathExists(folder + c.page));
    EXPECT_EQ(calls, (std::vector<std::string>{"normal", "0/3", "1/3", "2/3", "3/3", "clear"}));
  }
}

// A long file shows its progress inside it: the taskbar moves from files
// done towards the next (from FFmpeg's log of the conversion), the status
// line says the percent and the time left; one after the other and side by
// side (FilesAtOnce 2). The steps between files stay as they were.
TEST_F(TaskbarProgressTest, LongFilesShowTheirProgressInside) {
  const struct {
    const char* what;
    DWORD atOnce;
    int files;
    const wchar_t* besideText;  // in the status line while they run, or nullptr
  } cases[] = {
      {"one after the other", 0, 1, nullptr},
      {"side by side", 2, 2, L" files at once)"},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    shares.clear();
    const std::wstring source = Folder(L"taskbar_long_" + std::to_wstring(++round) + L"_src");
    const std::wstring target = Folder(L"taskbar_long_" + std::to_wstring(round) + L"_out");
    std::vector<std::wstring> names;
    for (int i = 0; i < c.files; ++i) {
      names.push_back(L"long" + std::to_wstring(i) + L".flac");
      const ProgramResult made = RunFfmpegTool(L"-y -loglevel error -f lavfi -i sine=frequency=" +
                                               std::to_wstring(400 + 100 * i) + L":duration=240 -c:a flac " +
                                               Quoted(source + names.back()));
      ASSERT_TRUE(made.started && made.exitCode == 0) << made.output;
    }
    ASSERT_TRUE(WriteFilesAtOnce(c.atOnce));
    UseFiles(source, target, names);
    Kind(IDC_M4A);
    // The status line as the user reads it while the batch works.
    std::atomic<bool> done{false};
    std::atomic<bool> sawProgress{false}, sawBeside{false};
    HWND status = GetDlgItem(dialog, IDC_STATUS);
    const std::wstring percent = PickText(L"% done, ", L"% fertig, noch ");
    std::thread watcher([&] {
      while (!done) {
        wchar_t text[2048] = {};
        DWORD_PTR got = 0;
        SendMessageTimeoutW(status, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 1000, &got);
        const std::wstring line = text;
        if (line.find(percent) != std::wstring::npos && line.find(L"FFmpeg.exe") != std::wstring::npos)
          sawProgress = true;
        if (c.besideText && line.find(c.besideText) != std::wstring::npos) sawBeside = true;
        Sleep(20);
      }
    });
    const std::vector<SeenWindow> boxes = Press(IDOK);
    done = true;
    watcher.join();
    WriteFilesAtOnce(0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(sawProgress) << "no percent and time left in the status line";
    if (c.besideText) EXPECT_TRUE(sawBeside);
    const std::string total = std::to_string(c.files);
    std::vector<std::string> steps = {"normal", "0/" + total};
    for (int i = 1; i <= c.files; ++i) steps.push_back(std::to_string(i) + "/" + total);
    steps.push_back("clear");
    EXPECT_EQ(calls, steps);
    ASSERT_FALSE(shares.empty()) << "no progress inside the files";
    for (size_t i = 0; i < shares.size(); ++i) {
      EXPECT_GE(shares[i], 0.0);
      EXPECT_LE(shares[i], static_cast<double>(c.files));
      if (i > 0 && c.files == 1) EXPECT_GE(shares[i], shares[i - 1]) << "went back";
    }
    EXPECT_TRUE(std::any_of(shares.begin(), shares.end(), [](double share) { return share > 0 && share < 1; }));
    EXPECT_EQ(FilesIn(target).size(), names.size());
  }
}

// The shell's object itself: every call the progress makes succeeds.
TEST(TaskbarShell, CallsSucceedOnTheMainWindow) {
  // A plain TEST without the fixture, so no recorder is installed and the calls reach the real
  // object.
  HWND window = OpenMainDialog();
  ASSERT_NE(window, nullptr);
  // A hidden window has no taskbar button. This way of showing it does not take the focus.
  ShowWindow(window, SW_SHOWNOACTIVATE);
  EXPECT_EQ(SetTaskbarState(window, TBPF_NORMAL), S_OK);
  EXPECT_EQ(SetTaskbarValue(window, 1, 3), S_OK);
  EXPECT_EQ(SetTaskbarState(window, TBPF_ERROR), S_OK);
  EXPECT_EQ(SetTaskbarState(window, TBPF_NOPROGRESS), S_OK);
  ReleaseTaskbarList();
  CloseMainDialog(window);
}

}  // namespace
