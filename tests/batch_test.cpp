// The batch and the per-file job end to end: the real main dialog in this
// process, the real FFmpeg.exe on generated clips, outputs checked by probing
// them with FFmpeg.exe again.
#include <atomic>
#include <cstdio>
#include <thread>
#include <gtest/gtest.h>

#include "core/files_at_once.h"
#include "core/messages.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "mainwindow/batch.h"
#include "jobs/command_builder.h"
#include "jobs/console_runner.h"
#include "jobs/file_job_run.h"
#include "jobs/media_probes.h"
#include "jobs/stream_jobs.h"
#include "mainwindow/control_ids.h"
#include "support/main_dialog_host.h"
#include "support/media.h"
#include "support/media_check.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/sha256.h"
#include "support/window_driver.h"

namespace {

// The file (a bare name inside sourceFolder) the jobs below are built for.
std::wstring jobFile;

// Gives the marker that the program puts before an output's name. It is spelled out as a literal,
// so expected names do not follow along when the program's own prefix changes. It reads uiGerman
// on each call, so the language has to be chosen before a test builds a name.
std::wstring Prefix() { return uiGerman ? L"_NEU-" : L"_NEW-"; }

// A scratch folder per test and language (both variants may run at once).
std::wstring Scratch(const std::wstring& name) {
  // Asking twice for the same name has to give the same path, because
  // TestRunWithoutPlayersStillDeletesTheOutput calls this again to build an expected command.
  // Callers append file names directly, so the result must end with a backslash.
  return FreshFolder(L"batch_" + name + (uiGerman ? L"_de" : L""));
}

// An ASSERT leaves only this function, not the test that called it. Callers whose later steps
// depend on the copy therefore check HasFatalFailure() and return themselves. An empty `as` keeps
// the clip's own name, and the FALSE lets a copy replace a file that is already there.
void CopyMedia(const std::wstring& clip, const std::wstring& folder, const std::wstring& as = L"") {
  const std::wstring from = TestMedia(clip);
  ASSERT_FALSE(from.empty()) << "FFmpeg.exe could not make " << Utf8(clip);
  ASSERT_TRUE(CopyFileW(from.c_str(), (folder + (as.empty() ? clip : as)).c_str(), FALSE));
}

// Also true for a folder, which CleanUpDeletesOnlyRememberedEmptyOutputs relies on when a folder
// carries an output's name.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Gives -1 for a missing file, so a check for 0 proves that an empty file still exists. The high
// half is widened before the shift, as shifting a 32-bit value by 32 is undefined; high 1 and low
// 5 give 4294967301.
long long SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Tries FFmpeg.exe once per process and keeps the answer: -1 means not tried yet, 0 failed, 1
// worked. A failure is kept too, so each later SetUp stops at once instead of trying again.
bool RunnerWorks() {
  static int works = -1;
  if (works < 0) {
    SetCurrentDirectoryW(BinFolder().c_str());
    // The command names FFmpeg.exe without a path, hence the change of the current directory just
    // before. What is stored is the result of the comparison, so exit code 0 becomes 1 and another
    // code becomes 0.
    works = RunConsoleJob(nullptr, L"FFmpeg.exe -hide_banner -version", L"FFmpeg: ", 0x1F, SW_HIDE) == 0;
  }
  return works == 1;
}

class BatchTest : public testing::Test {
 protected:
  // One dialog for all tests: hiding a window costs about two seconds under
  // Wine without a window manager.
  static void TearDownTestSuite() {
    // ConversionTest inherits this function and the same static pointer. Setting it to null after
    // closing makes the next suite's first SetUp open a new dialog instead of using a destroyed
    // window.
    CloseMainDialog(shared);
    shared = nullptr;
  }

  void SetUp() override {
    // The flags are reset before a dialog may be opened, the controls after it, since they need
    // the window. A failed assertion in between keeps the test's body from running.
    ResetOptionFlags();
    if (!shared) shared = OpenMainDialog();
    dialog = shared;
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(GetDlgItem(dialog, IDC_FILES), nullptr);
    ASSERT_NE(GetDlgItem(dialog, IDC_TARGET_PATH), nullptr);
    ASSERT_TRUE(RunnerWorks()) << "the console runner must start FFmpeg.exe";
    // Several tests point this at a scratch folder holding a fake FFplay.exe, and that setting
    // would otherwise carry over into the next test.
    programFolder = BinFolder();
    ResetOptionControls(dialog);
  }
  // RunnerWorks sets the current directory only on its first call, so a change made during a test
  // has to be undone here for commands that name FFmpeg.exe without a path.
  void TearDown() override { SetCurrentDirectoryW(BinFolder().c_str()); }

  // Folders: source with the given clips, a separate target.
  void Prepare(const std::wstring& name, const std::vector<std::wstring>& clips) {
    // Folders are made and filled before UseFolders, because the list shows what the source held
    // at that moment. A test that adds files afterwards and wants to select them calls UseFolders
    // again. Test runs write to temp, so a test can tell their output from that of a normal batch
    // in target.
    source = Scratch(name + L"_src");
    target = Scratch(name + L"_out");
    temp = Scratch(name + L"_tmp");
    for (const std::wstring& clip : clips) {
      CopyMedia(clip, source);
      // Leaves before the dialog is pointed at the folders. The test itself goes on after this
      // return, which is why it repeats the check.
      if (HasFatalFailure()) return;
    }
    UseFolders(dialog, source, target);
    tempFolder = temp;
  }

  // The long tones (kLongTones) in a fresh source, all selected, M4A.
  void PrepareLongTones(const std::wstring& name);
  // Clicks Cancel as the user does (from another thread while the batch
  // runs); whether it was enabled then.
  bool ClickCancel() {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    const bool enabled = IsWindowEnabled(cancel) != FALSE;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return enabled;
  }
  // What a cancelled batch of the long tones leaves: no box, no FFmpeg, no
  // output, every file still selected, the window ready.
  void ExpectCancelledLongTones(const std::vector<SeenWindow>& boxes) {
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(ProcessesNamed(L"FFmpeg.exe", GetCurrentProcessId()).empty());
    EXPECT_TRUE(NoFileMatchesWithin(target + L"*", 10000)) << Utf8(target);
    EXPECT_EQ(ListSelection(dialog, IDC_FILES), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(IsItemEnabled(dialog, IDOK));
    EXPECT_TRUE(IsWindow(dialog)) << "Cancel closed the window";
  }

  void Kind(int id) { SetJobKind(dialog, id); }
  void Choose(int comboId, int index) { ChooseListItem(dialog, comboId, index); }
  void Extra(const std::wstring& text) { SetCutExtra(dialog, text); }
  void AudioCopy(bool on) { SetAudioCopy(dialog, on); }

  // Presses OK or Test (the dialog's own command handler starts the batch),
  // answering every message box with OK; gives the boxes seen.
  std::vector<SeenWindow> Batch(bool test = false) {
    // The answerer must exist before the command is sent: the batch runs inside SendCommand, and a
    // message box would block there with nobody to close it. An empty result means that the batch
    // reported nothing.
    WindowAnswerer answerer(IDOK);
    SendCommand(dialog, test ? IDC_TEST : IDOK);
    // Every box said here: a check that expects none then shows which came.
    std::vector<SeenWindow> seen = answerer.Seen();
    for (const SeenWindow& box : seen) std::printf("box: %s\n", Utf8(box.text).c_str());
    return seen;
  }

  std::wstring FailurePrefix() {
    return PickText(L"Aborted (wrong argument / missing file).\r\rLast System Error:\r\n",
                    L"Abbruch (falscher Parameter / fehlende Datei).\r\r"
                    L"Letzter gemeldeter Systemfehler:\r\n");
  }
  std::wstring FailureText(DWORD error) { return FailurePrefix() + SystemErrorText(error); }
  // What may follow a failure's own text: nothing, or the system's error
  // under its heading when there was one (never the text for "no error").
  void ExpectSystemErrorOrNone(const std::wstring& rest, const wchar_t* gap) {
    if (rest.empty()) return;
    const std::wstring head =
        gap + std::wstring(PickText(L"Last System Error:\r\n", L"Letzter gemeldeter Systemfehler:\r\n"));
    EXPECT_EQ(rest.rfind(head, 0), 0u) << Utf8(rest);
    EXPECT_NE(rest.substr(head.size()), SystemErrorText(ERROR_SUCCESS)) << Utf8(rest);
  }
  std::wstring FailureCaption() { return PickText(L"FFmpeg/mkvmerge reports:", L"FFmpeg/mkvmerge meldet:"); }

  // Shared by the tests of a suite, while `dialog` is each test's own copy, set in SetUp.
  static HWND shared;
  HWND dialog = nullptr;
  std::wstring source, target, temp;
};

HWND BatchTest::shared = nullptr;

// ---------------------------------------------------------------- conversions

struct Conversion {
  // Becomes part of the test's name and of its scratch folder, so it has to be unique and made of
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  const wchar_t* clip;
  // The control id of the output kind's button. MP4 and MKV re-encode the picture, so for these
  // the test also chooses a size and a preset.
  int kind;
  bool x265;
  bool audioCopy;
  const wchar_t* output;  // name after the prefix
  // FFmpeg reports a whole list of names for one format, such as "mov,mp4,m4a", so only the
  // beginning is compared.
  const char* container;  // start of FFmpeg's input format list
  const char* video;      // expected video codec, "" for none
  const char* audio;
  // Width x height of the output, not looked at when no video is expected.
  const char* size;
};

// The rows that re-encode video expect 320x200 from the size chosen in the test, while video_copy
// keeps the clip's 320x240. mkv_x265 also copies its sound, so the WebM's Opus stream has to
// arrive unchanged instead of becoming AAC.
const Conversion kConversions[] = {
    {"mp4_x264", L"clip.mkv", IDC_MP4, false, false, L"clip.mp4", "mov,mp4", "h264", "aac", "320x200"},
    {"mkv_x264", L"clip.mp4", IDC_MKV, false, false, L"clip.mkv", "matroska", "h264", "aac", "320x200"},
    {"mp4_x265", L"clip.avi", IDC_MP4, true, false, L"clip.mp4", "mov,mp4", "hevc", "aac", "320x200"},
    {"mkv_x265", L"clip.webm", IDC_MKV, true, true, L"clip.mkv", "matroska", "hevc", "opus", "320x200"},
    {"video_copy", L"clip.mkv", IDC_VIDEO_COPY, false, true, L"clip.mkv", "matroska", "h264", "aac", "320x240"},
    {"mp3", L"clip.mp4", IDC_MP3, false, false, L"clip.mp3", "mp3", "", "mp3", ""},
    {"m4a", L"tone.mp3", IDC_M4A, false, false, L"tone.m4a", "mov,mp4", "", "aac", ""},
};

// Joins the dialog fixture with the table row, so each row gets BatchTest's full SetUp.
class ConversionTest : public BatchTest, public testing::WithParamInterface<Conversion> {};

TEST_P(ConversionTest, WritesTheConvertedFile) {
  const Conversion& c = GetParam();
  Prepare(L"conv_" + FromUtf8(c.name), {c.clip});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SelectFiles(dialog, {c.clip}));
  Kind(c.kind);
  if (c.kind == IDC_MP4 || c.kind == IDC_MKV) {
    Choose(IDC_SIZE, 0);    // CGA keeps it quick
    Choose(IDC_PRESET, 1);  // veryfast
  }
  AudioCopy(c.audioCopy);
  hevc = c.x265;
  const auto boxes = Batch();
  EXPECT_TRUE(boxes.empty()) << Utf8(boxes.empty() ? L"" : boxes[0].text) << "\n" << Utf8(LastStartedCommand());
  const std::wstring out = target + Prefix() + c.output;
  const Probe probe = ProbeFile(out);
  ASSERT_TRUE(probe.ok) << Utf8(LastStartedCommand()) << "\n" << probe.raw;
  EXPECT_EQ(probe.container.rfind(c.container, 0), 0u) << probe.container;
  const auto video = probe.Of("Video");
  if (*c.video) {
    ASSERT_EQ(video.size(), 1u) << probe.raw;
    EXPECT_EQ(video[0].codec, c.video);
    EXPECT_EQ(video[0].size, c.size);
  } else {
    EXPECT_TRUE(video.empty()) << probe.raw;
  }
  const auto audio = probe.Of("Audio");
  ASSERT_GE(audio.size(), 1u) << probe.raw;
  EXPECT_EQ(audio[0].codec, c.audio);
  EXPECT_NEAR(probe.seconds, 3.0, 0.3);
  // One file: it stays selected; the status shows the command that ran.
  EXPECT_EQ(ListSelection(dialog, IDC_FILES), std::vector<int>{0});
  EXPECT_NE(FindText(ItemText(dialog, IDC_STATUS), PickText(L"FFmpeg ready.", L"FFmpeg bereit.")), kNotFound);
  EXPECT_FALSE(testRun);
}

// The German run converts to MP4 only; the English run covers every kind.
std::vector<Conversion> ConversionsOfThisLanguage() {
  // GoogleTest asks for the parameter list while it registers the tests, before any SetUp has run,
  // so the language must be settled here for the filter below to see it.
  ChooseUiLanguage();
  std::vector<Conversion> rows;
  // Of the seven rows the German run keeps two, mp4_x264 and mp4_x265.
  for (const Conversion& c : kConversions)
    if (!uiGerman || c.kind == IDC_MP4) rows.push_back(c);
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConversionTest, testing::ValuesIn(ConversionsOfThisLanguage()),
                         [](const testing::TestParamInfo<Conversion>& info) { return info.param.name; });

TEST_F(BatchTest, MkvToMp4AndBackKeepsTheSubtitles) {
  Prepare(L"format", {L"with_srt.mkv"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SelectFiles(dialog, {L"with_srt.mkv"}));
  Extra(L"MKV\u2194MP4");
  EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
  const std::wstring mp4 = target + Prefix() + L"with_srt.mp4";
  Probe probe = ProbeFile(mp4);
  ASSERT_TRUE(probe.ok) << Utf8(LastStartedCommand());
  EXPECT_EQ(probe.container.rfind("mov,mp4", 0), 0u);
  ASSERT_EQ(probe.Of("Subtitle").size(), 1u) << probe.raw;
  EXPECT_EQ(probe.Of("Subtitle")[0].codec, "mov_text");
  EXPECT_EQ(probe.Of("Video")[0].codec, "h264");

  // And back: the MP4 as a source of its own.
  ASSERT_TRUE(CopyFileW(mp4.c_str(), (source + L"back.mp4").c_str(), FALSE));
  UseFolders(dialog, source, target);
  ASSERT_TRUE(SelectFiles(dialog, {L"back.mp4"}));
  Extra(L"MKV\u2194MP4");
  EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
  probe = ProbeFile(target + Prefix() + L"back.mkv");
  ASSERT_TRUE(probe.ok) << Utf8(LastStartedCommand());
  EXPECT_EQ(probe.container.rfind("matroska", 0), 0u);
  ASSERT_EQ(probe.Of("Subtitle").size(), 1u) << probe.raw;
  EXPECT_EQ(probe.Of("Subtitle")[0].codec, "subrip");
}

// ---------------------------------------------------------- several and failing

TEST_F(BatchTest, SeveralFilesLoseTheirSelectionOneByOne) {
  Prepare(L"several", {L"clip.mp4", L"clip.mkv"});
  if (HasFatalFailure()) return;
  CopyMedia(L"clip.mp4", source, L"other.mp4");
  UseFolders(dialog, source, target);
  // The source holds three files and two are selected. The exact list of outputs below therefore
  // also shows that clip.mp4 was left alone.
  ASSERT_TRUE(SelectFiles(dialog, {L"clip.mkv", L"other.mp4"}));
  Kind(IDC_VIDEO_COPY);
  AudioCopy(true);
  EXPECT_TRUE(Batch().empty());
  EXPECT_EQ(FilesIn(target), (std::vector<std::wstring>{Prefix() + L"clip.mkv", Prefix() + L"other.mp4"}));
  // After several files nothing stays selected, unlike the single file in WritesTheConvertedFile,
  // which keeps its selection.
  EXPECT_TRUE(ListSelection(dialog, IDC_FILES).empty());
}

TEST_F(BatchTest, SameSourceAndTargetRescansWithoutListingTheOutput) {
  // The same folder written in another letter case is the same folder.
  for (bool otherCase : {false, true}) {
    SCOPED_TRACE(otherCase ? "other case" : "same text");
    Prepare(otherCase ? L"same_case" : L"same", {L"clip.mkv"});
    if (HasFatalFailure()) return;
    std::wstring targetText = source;
    if (otherCase) CharUpperBuffW(targetText.data(), static_cast<DWORD>(targetText.size()));
    // Guards the test's own setup: the texts must differ in the upper-case round and be equal in
    // the other. Were the path to have no letters to change, both rounds would test the same
    // thing.
    ASSERT_NE(otherCase, targetText == source);
    UseFolders(dialog, source, targetText);
    ASSERT_TRUE(SelectFiles(dialog, {L"clip.mkv"}));
    Kind(IDC_VIDEO_COPY);
    AudioCopy(true);
    CopyMedia(L"tone.mp3", source);  // appears only through the rescan
    EXPECT_TRUE(Batch().empty());
    // The output lies in the very folder that is rescanned, yet the list below holds just the two
    // sources: a file with the output prefix is not offered as a source.
    EXPECT_TRUE(Exists(source + Prefix() + L"clip.mkv"));
    EXPECT_EQ(ListBoxItems(dialog, IDC_FILES), (std::vector<std::wstring>{L"clip.mkv", L"tone.mp3"}));
  }
}

TEST_F(BatchTest, NormalizeModeEndsWithTheBatchAndTheVolumeLineIsBack) {
  Prepare(L"normalize", {L"quiet.m4a", L"tone.m4a"});
  if (HasFatalFailure()) return;
  SendCommand(dialog, IDM_NORMALIZE);
  ASSERT_TRUE(normalizeMode);
  ASSERT_TRUE(SelectFiles(dialog, {L"quiet.m4a", L"tone.m4a"}));
  EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
  EXPECT_FALSE(normalizeMode);
  // The probe had put its computed filter into the box; line 6 is back.
  EXPECT_EQ(ComboSelection(dialog, IDC_EXTRA), 6);
  EXPECT_EQ(ItemText(dialog, IDC_EXTRA), ComboBoxItems(dialog, IDC_EXTRA)[6]);
  EXPECT_TRUE(ProbeFile(target + Prefix() + L"quiet.m4a").ok) << Utf8(LastStartedCommand());
  EXPECT_TRUE(ProbeFile(target + Prefix() + L"tone.m4a").ok);
  SendCommand(dialog, IDM_NORMALIZE);  // the toggle back, as the user would
}

TEST_F(BatchTest, AFailingFileStopsTheBatchWithTheMessage) {
  Prepare(L"failing", {L"clip.mp4"});
  if (HasFatalFailure()) return;
  WriteFileBytes(source + L"b_broken.mp4", "this is not a video at all");
  CopyMedia(L"clip.mp4", source, L"c_after.mp4");
  CopyMedia(L"clip.mp4", source, L"a_first.mp4");
  WriteFileBytes(target + L"dummy.mp3", "");        // a 0-byte dummy audio
  WriteFileBytes(target + L"placeholder.txt", "");  // a user's placeholder
  UseFolders(dialog, source, target);
  ASSERT_TRUE(SelectFiles(dialog, {L"a_first.mp4", L"b_broken.mp4", L"c_after.mp4"}));
  Kind(IDC_VIDEO_COPY);
  AudioCopy(true);
  const auto boxes = Batch();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, FailureCaption());
  EXPECT_EQ(boxes[0].text.rfind(FailurePrefix(), 0), 0u) << Utf8(boxes[0].text);
  // The converted file stays, the rest of the list is not processed, and the
  // clean-up left the user's empty files alone.
  EXPECT_TRUE(ProbeFile(target + Prefix() + L"a_first.mp4").ok);
  EXPECT_FALSE(Exists(target + Prefix() + L"c_after.mp4"));
  EXPECT_EQ(SizeOf(target + L"dummy.mp3"), 0);
  EXPECT_EQ(SizeOf(target + L"placeholder.txt"), 0);
  EXPECT_EQ(ListSelection(dialog, IDC_FILES), (std::vector<int>{1, 2}));
  EXPECT_TRUE(IsItemEnabled(dialog, IDOK));
  EXPECT_FALSE(testRun);
  // Ready again, and it says so: the title no longer says it works, the status line, Cancel.
  EXPECT_EQ(TextOf(dialog).rfind(L"tavix - FFmpeg GUI", 0), 0u) << Utf8(TextOf(dialog));
  EXPECT_NE(FindText(ItemText(dialog, IDC_STATUS), PickText(L"FFmpeg ready.", L"FFmpeg bereit.")), kNotFound);
  EXPECT_TRUE(IsItemEnabled(dialog, IDCANCEL));
}

// The results of a file that no other test takes through the batch: a build
// that failed, a warning that skips the file, and the stream jobs' own
// failures. A failure stops the batch with the message (the next file stays
// selected and is not started); a warning has been said, and the batch goes on.
// (Done, FFmpeg's own failure, a short output, the editor's Cancel, a program
// that did not start and a failed test run have their own tests here.)
TEST_F(BatchTest, EveryResultOfAFileStopsOrContinuesTheBatch) {
  const std::wstring burnIn = PickText(L"Hardcoded Subtitles", L"Hart kodierte Untertitel");
  const struct {
    const char* name;
    int kind;
    const wchar_t* extra;
    const wchar_t* first;  // the file whose result is tested, made from:
    const wchar_t* firstFrom;  // a clip, or "" for bytes FFmpeg cannot read
    const wchar_t* second;     // a good file after it: the same clip
    bool noTempFolder;         // the -R128 analysis has nowhere to write its report
    std::wstring caption;      // of every box the batch shows
    int boxes;
    bool stops;
  } rows[] = {
      {"analysis_cannot_run", IDC_M4A, L"-R128", L"a_first.m4a", L"tone.m4a", L"tone.m4a", true, FailureCaption(), 1, true},
      {"analysis_fails", IDC_M4A, L"-af \"nosuchfilter\" -R128", L"a_first.m4a", L"tone.m4a", L"tone.m4a", false,
       FailureCaption(), 1, true},
      // A name the subtitles filter cannot take: said for each file, none fails.
      {"burn_in_warning", IDC_MKV, L"-vf subtitles", L"a b.mkv", L"with_srt.mkv", L"c d.mkv", false, burnIn, 2, false},
      {"audio_language_fails", IDC_VIDEO_COPY, L"-al", L"a_broken.mkv", L"", L"with_srt.mkv", false, FailureCaption(),
       1, true},
      {"extract_all_fails", IDC_VIDEO_COPY, L"-x", L"a_broken.mkv", L"", L"with_srt.mkv", false, FailureCaption(), 1,
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare(L"result_" + FromUtf8(row.name), {});
    if (HasFatalFailure()) return;
    if (*row.firstFrom) CopyMedia(row.firstFrom, source, row.first);
    else WriteFileBytes(source + row.first, "this is not a video at all");
    CopyMedia(*row.firstFrom ? row.firstFrom : L"with_srt.mkv", source, row.second);
    if (HasFatalFailure()) return;
    UseFolders(dialog, source, target);
    ASSERT_TRUE(SelectFiles(dialog, {row.first, row.second}));
    Kind(row.kind);
    Extra(row.extra);
    wchar_t savedTmp[MAX_PATH] = {};
    GetEnvironmentVariableW(L"TMP", savedTmp, MAX_PATH);
    if (row.noTempFolder) SetEnvironmentVariableW(L"TMP", (temp + L"missing\\").c_str());
    const auto boxes = Batch();
    SetEnvironmentVariableW(L"TMP", savedTmp);
    ASSERT_EQ(boxes.size(), static_cast<size_t>(row.boxes)) << Utf8(LastStartedCommand());
    for (const SeenWindow& box : boxes) EXPECT_EQ(box.caption, row.caption) << Utf8(box.text);
    if (row.stops) {
      const std::wstring aborted =
          PickText(L"Aborted (wrong argument / missing file).", L"Abbruch (falscher Parameter / fehlende Datei).");
      EXPECT_EQ(boxes[0].text.rfind(aborted, 0), 0u) << Utf8(boxes[0].text);
      ExpectSystemErrorOrNone(boxes[0].text.substr(aborted.size()), L"\r\r");
      EXPECT_EQ(ListSelection(dialog, IDC_FILES), (std::vector<int>{0, 1})) << "the batch stopped at the first";
      for (const std::wstring& file : FilesIn(target))
        EXPECT_EQ(file.find(ChangeExtension(row.second, L"")), std::wstring::npos)
            << Utf8(file) << ": the file after the failed one was started";
    } else {
      EXPECT_EQ(boxes[0].text.rfind(source + row.first + L"\r\r", 0), 0u) << Utf8(boxes[0].text);
      EXPECT_EQ(boxes[1].text.rfind(source + row.second + L"\r\r", 0), 0u) << Utf8(boxes[1].text);
      EXPECT_TRUE(ListSelection(dialog, IDC_FILES).empty()) << "both files count as done";
      EXPECT_TRUE(FilesIn(target).empty());
    }
    EXPECT_TRUE(IsItemEnabled(dialog, IDOK));
    EXPECT_FALSE(testRun);
  }
}

// ------------------------------------------------------- files at once

// A FLAC file of a sine tone.
void MakeTone(const std::wstring& path, int frequency, int seconds) {
  const ProgramResult made = RunFfmpegTool(L"-y -loglevel error -f lavfi -i sine=frequency=" +
                                           std::to_wstring(frequency) + L":duration=" +
                                           std::to_wstring(seconds) + L" -c:a flac " + Quoted(path));
  ASSERT_TRUE(made.started && made.exitCode == 0) << made.output;
}

// Four FLAC tones of 15 minutes: a batch of them is long enough to be
// stopped mid-way.
const std::vector<std::wstring> kLongTones = {L"a.flac", L"b.flac", L"c.flac", L"d.flac"};
void MakeLongTones(const std::wstring& folder) {
  for (size_t i = 0; i < kLongTones.size(); ++i) {
    MakeTone(folder + kLongTones[i], 300 + 100 * static_cast<int>(i), 900);
    if (testing::Test::HasFatalFailure()) return;
  }
}

void BatchTest::PrepareLongTones(const std::wstring& name) {
  Prepare(name, {});
  if (HasFatalFailure()) return;
  MakeLongTones(source);
  if (HasFatalFailure()) return;
  UseFolders(dialog, source, target);
  ASSERT_TRUE(SelectFiles(dialog, kLongTones));
  Kind(IDC_M4A);
}

// FilesAtOnce for one test; cleared again at its end.
struct FilesAtOnceFor {
  explicit FilesAtOnceFor(DWORD count) { EXPECT_TRUE(WriteFilesAtOnce(count)); }
  ~FilesAtOnceFor() { WriteFilesAtOnce(0); }
};

// Audio-only jobs run side by side with FilesAtOnce: every output is the
// one-after-the-other batch's byte for byte, the list ends deselected.
TEST_F(BatchTest, FilesSideBySideWriteTheOutputsOfOneAfterTheOther) {
  Prepare(L"beside", {L"clip.mkv", L"tone.mp3"});
  if (HasFatalFailure()) return;
  std::vector<std::wstring> names = {L"clip.mkv", L"tone.mp3"};
  for (int i = 1; i <= 6; ++i) {
    names.push_back(L"tone" + std::to_wstring(i) + L".flac");
    MakeTone(source + names.back(), 300 + 100 * i, 2 + i);
    if (HasFatalFailure()) return;
  }
  for (int kind : {IDC_M4A, IDC_MP3}) {
    SCOPED_TRACE(kind == IDC_M4A ? "M4A" : "MP3");
    std::vector<std::vector<std::pair<std::wstring, std::string>>> outputs;
    for (DWORD atOnce : {0u, 4u}) {
      FilesAtOnceFor setting(atOnce);
      const std::wstring out = Scratch(L"beside_out" + std::to_wstring(atOnce));
      UseFolders(dialog, source, out);
      ASSERT_TRUE(SelectFiles(dialog, names));
      Kind(kind);
      EXPECT_TRUE(Batch().empty()) << atOnce;
      EXPECT_TRUE(ListSelection(dialog, IDC_FILES).empty()) << atOnce;
      outputs.emplace_back();
      for (const std::wstring& name : FilesIn(out)) outputs.back().push_back({name, Sha256HexOfFile(out + name)});
    }
    EXPECT_EQ(outputs[0].size(), names.size());
    EXPECT_EQ(outputs[1], outputs[0]);
  }
}

// A file that fails while others run beside it: they end and are judged,
// then its box comes, once, with no FFmpeg left running; no file after it
// starts once it failed, the ones that ended well lose their selection.
TEST_F(BatchTest, AFailingFileBesideOthersGetsItsBoxOnceTheyEnded) {
  Prepare(L"beside_failing", {});
  if (HasFatalFailure()) return;
  MakeTone(source + L"a_long.flac", 440, 240);
  WriteFileBytes(source + L"b_broken.flac", "this is no audio at all");
  MakeTone(source + L"c_long.flac", 550, 240);
  MakeTone(source + L"d_after.flac", 660, 2);
  MakeTone(source + L"e_after.flac", 770, 2);
  if (HasFatalFailure()) return;
  FilesAtOnceFor setting(3);
  UseFolders(dialog, source, target);
  ASSERT_TRUE(SelectFiles(dialog, {L"a_long.flac", L"b_broken.flac", L"c_long.flac", L"d_after.flac",
                                   L"e_after.flac"}));
  Kind(IDC_M4A);
  const auto boxes = Batch();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, FailureCaption());
  const std::wstring aborted =
      PickText(L"Aborted (wrong argument / missing file).", L"Abbruch (falscher Parameter / fehlende Datei).");
  EXPECT_EQ(boxes[0].text.rfind(aborted, 0), 0u) << Utf8(boxes[0].text);
  ExpectSystemErrorOrNone(boxes[0].text.substr(aborted.size()), L"\r\r");
  EXPECT_EQ(boxes[0].ffmpegRunning, 0u) << "the box came while FFmpeg still ran";
  for (const wchar_t* name : {L"a_long.m4a", L"c_long.m4a"})
    EXPECT_TRUE(ProbeFile(target + Prefix() + name).ok) << Utf8(name);
  EXPECT_FALSE(Exists(target + Prefix() + L"b_broken.m4a"));
  // The three started at once; the last one cannot have started before
  // the failure ended the starting.
  EXPECT_FALSE(Exists(target + Prefix() + L"e_after.m4a"));
  const std::vector<int> selected = ListSelection(dialog, IDC_FILES);
  const bool dConverted = Exists(target + Prefix() + L"d_after.m4a");
  const std::vector<int> expected = dConverted ? std::vector<int>{1, 4} : std::vector<int>{1, 3, 4};
  EXPECT_EQ(selected, expected);
  EXPECT_TRUE(IsItemEnabled(dialog, IDOK));
}

// A file FFmpeg cannot convert though it reads it (a video without sound to
// M4A): the same box one after the other and beside others, FFmpeg's
// failure, not a verdict on an output that was never written.
TEST_F(BatchTest, AFileFfmpegFailsOnGetsTheSameBoxBesideOthers) {
  Prepare(L"beside_fails_on", {L"no_audio.mp4"});
  if (HasFatalFailure()) return;
  MakeTone(source + L"a_tone.flac", 440, 2);
  MakeTone(source + L"c_tone.flac", 550, 2);
  if (HasFatalFailure()) return;
  const std::wstring aborted =
      PickText(L"Aborted (wrong argument / missing file).", L"Abbruch (falscher Parameter / fehlende Datei).");
  for (DWORD atOnce : {0u, 3u}) {
    SCOPED_TRACE(atOnce);
    FilesAtOnceFor setting(atOnce);
    UseFolders(dialog, source, target);
    ASSERT_TRUE(SelectFiles(dialog, {L"a_tone.flac", L"c_tone.flac", L"no_audio.mp4"}));
    Kind(IDC_M4A);
    const auto boxes = Batch();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, FailureCaption());
    EXPECT_EQ(boxes[0].text.rfind(aborted, 0), 0u) << Utf8(boxes[0].text);
    ExpectSystemErrorOrNone(boxes[0].text.substr(aborted.size()), L"\r\r");
    EXPECT_FALSE(Exists(target + Prefix() + L"no_audio.m4a"));
  }
}

// Cancel while files run side by side: every FFmpeg ends, no partial
// output stays, no box, the files not done stay selected, and the window is
// ready again.
TEST_F(BatchTest, CancelBesideOthersEndsEveryFfmpegAndLeavesNoPartialOutput) {
  FilesAtOnceFor setting(3);
  PrepareLongTones(L"beside_cancel");
  if (HasFatalFailure()) return;
  // Cancel, as the user clicks it, once the three outputs are being written.
  std::atomic<bool> pressed{false};
  std::thread user([&] {
    for (int i = 0; i < 6000; ++i) {
      if (FilesIn(target).size() >= 3) break;
      Sleep(20);
    }
    pressed = ClickCancel();
  });
  const auto boxes = Batch();
  user.join();
  EXPECT_TRUE(pressed) << "Cancel was not enabled while the files ran";
  ExpectCancelledLongTones(boxes);
}

// The FFmpeg runs of this process with a report of ours (probes, analyses,
// read-backs: those tavix puts into its job object), not the conversions.
size_t ReportedRunsNow() {
  size_t count = 0;
  for (DWORD id : ProcessesNamed(L"FFmpeg.exe", GetCurrentProcessId())) {
    // Wine asks for the full query right here.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id);
    BOOL inJob = FALSE;
    if (process && IsProcessInJob(process, nullptr, &inJob) && inJob) ++count;
    if (process) CloseHandle(process);
  }
  return count;
}

// -R128 beside others: the analyses of the next files run ahead side by
// side before any file is converted; Cancel then ends them too and leaves
// no output.
TEST_F(BatchTest, LoudnessAnalysesRunAheadSideBySideAndCancelEndsThem) {
  FilesAtOnceFor setting(3);
  PrepareLongTones(L"beside_r128_cancel");
  if (HasFatalFailure()) return;
  Extra(L"-R128");
  std::atomic<bool> sideBySide{false}, pressed{false};
  std::atomic<size_t> outputsThen{0};
  std::thread user([&] {
    for (const DWORD start = GetTickCount(); !sideBySide && GetTickCount() - start < 60000;) {
      sideBySide = ReportedRunsNow() >= 2;
      if (!sideBySide) Sleep(20);
    }
    outputsThen = FilesIn(target).size();
    pressed = ClickCancel();
  });
  const auto boxes = Batch();
  user.join();
  EXPECT_TRUE(sideBySide) << "the analyses never ran side by side";
  EXPECT_EQ(outputsThen, 0u) << "a file was converted before the analyses ran side by side";
  EXPECT_TRUE(pressed) << "Cancel was not enabled while the analyses ran";
  ExpectCancelledLongTones(boxes);
}

// A source made from a test clip: copied as it is, or with subtitle streams
// of its own text ("NAME K"), mov_text in MP4, SRT in Matroska.
struct Source {
  const wchar_t* media;
  const wchar_t* name;
  int subtitles = 0;
};

void MakeSource(const Source& made, const std::wstring& folder, const std::wstring& scratch) {
  if (made.subtitles == 0) {
    CopyMedia(made.media, folder, made.name);
    return;
  }
  const std::wstring from = TestMedia(made.media);
  ASSERT_FALSE(from.empty()) << Utf8(made.media);
  std::wstring inputs, maps;
  for (int k = 1; k <= made.subtitles; ++k) {
    const std::wstring srt = scratch + made.name + std::to_wstring(k) + L".srt";
    WriteFileBytes(srt, "1\r\n00:00:00,200 --> 00:00:00,900\r\n" + Utf8(made.name) + " " + std::to_string(k) +
                            "\r\n\r\n");
    inputs += L" -i " + Quoted(srt);
    maps += L" -map " + std::to_wstring(k);
  }
  const bool mp4 = EndsWithNoCase(made.name, L".mp4");
  const ProgramResult remade =
      RunFfmpegTool(L"-y -loglevel error -i " + Quoted(from) + inputs + L" -map 0:v -map 0:a" + maps +
                    L" -c:v copy -c:a copy -c:s " + (mp4 ? L"mov_text " : L"srt ") + Quoted(folder + made.name));
  ASSERT_TRUE(remade.started && remade.exitCode == 0) << remade.output;
}

// The special jobs, the subtitle follow-ups and -R128 side by side: each
// batch writes the files of the one-after-the-other batch byte for byte,
// under the same names, and shows the same boxes. The follow-up rows hold
// sources whose streams go to the same names (s.mkv and s.mp4 both write
// s.vtt, s.mp4's second stream s.2.srt meets s.2.mp4's first) and a user's
// own file that the batch writes beside; the -R128 row a source that needs
// the limiter's second measurement and one too short to measure (its box).
TEST_F(BatchTest, StreamJobsFollowUpsAndLoudnessBesideOthersWriteWhatOneAfterTheOtherWrites) {
  const struct Row {
    const char* what;
    int kind;
    bool copyAudio;
    bool subtitles;  // the "Subs" flag
    const wchar_t* extra;
    std::vector<Source> sources;
    const wchar_t* ownFile;  // in the target before the batch, or null
    size_t boxes;
  } rows[] = {
      {"-R128", IDC_M4A, false, false, L"-R128",
       {{L"r128_quiet.m4a", L"a_quiet.m4a"}, {L"r128_burst.m4a", L"b_burst.m4a"},
        {L"r128_short.m4a", L"c_short.m4a"}, {L"r128_loud.m4a", L"d_loud.m4a"},
        {L"r128_clipped.m4a", L"e_clipped.m4a"}, {L"r128_surround.m4a", L"f_surround.m4a"}},
       nullptr, 1},
      {"extract all", IDC_MP4, false, false, L"-x",
       {{L"three_audio.mkv", L"a.mkv"}, {L"with_srt.mkv", L"b.mkv"}, {L"two_srt.mkv", L"c.mkv"},
        {L"clip.mp4", L"d.mp4"}},
       nullptr, 0},
      {"audio language", IDC_MP4, false, false, L"-al",
       {{L"clip.mp4", L"a.mp4"}, {L"three_audio.mp4", L"b.mp4"}, {L"deu_fra.mp4", L"c.mp4"}}, nullptr, 0},
      {"copies with follow-ups", IDC_VIDEO_COPY, true, true, L"",
       {{L"clip.mp4", L"s.mp4", 2}, {L"clip.mp4", L"s.2.mp4", 1}, {L"clip.mp4", L"t.mp4", 2}}, L"t.srt", 0},
      {"-sx", IDC_MP4, false, false, L"-sx",
       {{L"clip.mkv", L"s.mkv", 2}, {L"clip.mp4", L"s.mp4", 1}, {L"clip.mkv", L"u.mkv", 1}}, L"u.vtt", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Prepare(L"beside_jobs", {});
    if (HasFatalFailure()) return;
    std::vector<std::wstring> names;
    for (const Source& made : row.sources) {
      MakeSource(made, source, temp);
      if (HasFatalFailure()) return;
      names.push_back(made.name);
    }
    std::vector<std::vector<std::pair<std::wstring, std::string>>> outputs;
    std::vector<std::vector<std::wstring>> boxTexts;
    for (DWORD atOnce : {0u, 4u}) {
      FilesAtOnceFor setting(atOnce);
      const std::wstring out = Scratch(L"beside_jobs_out" + std::to_wstring(atOnce));
      if (row.ownFile) WriteFileBytes(out + row.ownFile, "The user's own file\r\n");
      UseFolders(dialog, source, out);
      ASSERT_TRUE(SelectFiles(dialog, names));
      Kind(row.kind);
      AudioCopy(row.copyAudio);
      extractSubtitles = row.subtitles;
      Extra(row.extra);
      boxTexts.emplace_back();
      for (const SeenWindow& box : Batch()) boxTexts.back().push_back(box.caption + L"|" + box.text);
      EXPECT_EQ(boxTexts.back().size(), row.boxes) << atOnce;
      EXPECT_TRUE(ProcessesNamed(L"FFmpeg.exe", GetCurrentProcessId()).empty()) << atOnce;
      outputs.emplace_back();
      for (const std::wstring& name : FilesIn(out)) outputs.back().push_back({name, Sha256HexOfFile(out + name)});
    }
    EXPECT_GE(outputs[0].size(), names.size() - row.boxes) << "each file writes";
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_EQ(boxTexts[1], boxTexts[0]);
  }
}

// ------------------------------------------------------------ output check

// An 8 s MP4 whose index promises 8 s but whose data ends at 40 % of its
// bytes, as a broken download or a copy from a failing disk: FFmpeg converts
// what is there and ends with 0.
void WriteTruncatedClip(const std::wstring& path) {
  const std::wstring whole = TestMedia(L"eight.mp4");
  ASSERT_FALSE(whole.empty()) << "FFmpeg.exe could not make eight.mp4";
  const std::string bytes = ReadFileBytes(whole);
  // Multiplies before dividing, as 4 / 10 alone would be 0 in whole numbers; 100000 bytes leave
  // 40000. Keeping just the head works because the index lies in front of the media data. A cut
  // that removed the index would give an unreadable file, not a short one.
  WriteFileBytes(path, bytes.substr(0, bytes.size() * 4 / 10));
}

// The seconds the length line gives after `before`, in the UI's notation.
double SecondsAfter(const std::wstring& text, const std::wstring& before) {
  // Gives -1 when the text is not there, which no real length comes near. Eight characters are
  // enough for the number, and wcstod stops at the first one that does not belong to it: "3,2 s;
  // v" becomes "3.2 s; v" and then 3.2.
  const size_t at = text.find(before);
  if (at == std::wstring::npos) return -1;
  std::wstring number = text.substr(at + before.size(), 8);
  for (wchar_t& c : number)
    if (c == L',') c = L'.';
  return wcstod(number.c_str(), nullptr);
}

TEST_F(BatchTest, TruncatedSourceStopsTheBatchNamingBothLengths) {
  Prepare(L"truncated", {});
  if (HasFatalFailure()) return;
  CopyMedia(L"eight.mp4", source, L"a_good.mp4");
  WriteTruncatedClip(source + L"b_cut.mp4");
  CopyMedia(L"eight.mp4", source, L"c_good.mp4");
  if (HasFatalFailure()) return;
  UseFolders(dialog, source, target);
  for (const int kind : {IDC_MP4, IDC_M4A, IDC_VIDEO_COPY}) {
    SCOPED_TRACE(kind);
    for (const std::wstring& file : FilesIn(target)) DeleteFileW((target + file).c_str());
    ASSERT_TRUE(SelectFiles(dialog, {L"a_good.mp4", L"b_cut.mp4", L"c_good.mp4"}));
    Kind(kind);
    AudioCopy(kind == IDC_VIDEO_COPY);
    Choose(IDC_SIZE, 0);
    Choose(IDC_PRESET, 1);
    const std::wstring extension = kind == IDC_M4A ? L".m4a" : L".mp4";
    const auto boxes = Batch();
    ASSERT_EQ(boxes.size(), 1u) << Utf8(LastStartedCommand());
    EXPECT_EQ(boxes[0].caption, FailureCaption());
    const std::wstring name = Prefix() + L"b_cut" + extension;
    const std::wstring lasts = PickText(L"The output ", L"Die Ausgabe ") + name +
                               PickText(L" lasts ", L" dauert ");
    const std::wstring asked = PickText(L" s; the command asked for 8.0 s.",
                                        L" s; verlangt waren 8,0 s.");
    const std::wstring& text = boxes[0].text;
    EXPECT_EQ(text.rfind(PickText(L"Aborted (wrong argument / missing file).\r\r" , 
                                  L"Abbruch (falscher Parameter / fehlende Datei).\r\r") + lasts, 0), 0u)
        << Utf8(text);
    const size_t note = text.find(asked);
    ASSERT_NE(note, std::wstring::npos) << Utf8(text);
    // The program found the fault itself: no system error under it.
    EXPECT_EQ(note + asked.size(), text.size()) << Utf8(text);
    // The short output stays for the user, and its length is the one named.
    const Probe written = ProbeFile(target + name);
    ASSERT_TRUE(written.ok) << "the short output stays";
    EXPECT_LT(written.seconds, 5.0);
    EXPECT_NEAR(SecondsAfter(text, lasts), written.seconds, 0.2) << Utf8(text);
    // The good file before it stays converted; the one after is not started.
    EXPECT_NEAR(ProbeFile(target + Prefix() + L"a_good" + extension).seconds, 8, 0.2);
    EXPECT_FALSE(Exists(target + Prefix() + L"c_good" + extension));
    EXPECT_EQ(ListSelection(dialog, IDC_FILES), (std::vector<int>{1, 2}));
    EXPECT_TRUE(IsItemEnabled(dialog, IDOK));
  }
}

// The lengths a command asks for: a cut, slow motion and a test run's 15 s.
TEST_F(BatchTest, CutSlowMotionAndTestRunOfGoodFilesPassTheCheck) {
  Prepare(L"checked", {L"long.mp4"});
  if (HasFatalFailure()) return;
  CopyMedia(L"eight.mp4", source, L"eight.mp4");
  if (HasFatalFailure()) return;
  UseFolders(dialog, source, target);
  const struct {
    const wchar_t* extra;
    int kind;
    double seconds;
  } jobs[] = {
      {L"-ss 1 -t 3", IDC_MP4, 3},
      {L"-ss 00:00:02 -to 00:00:07.5", IDC_M4A, 5.5},
      {L"-vf \"setpts=2*PTS\"", IDC_MP4, 16},
      {L"-vf \"setpts=0.5*PTS\"", IDC_MP4, 4},
  };
  for (const auto& job : jobs) {
    SCOPED_TRACE(Utf8(job.extra));
    for (const std::wstring& file : FilesIn(target)) DeleteFileW((target + file).c_str());
    ASSERT_TRUE(SelectFiles(dialog, {L"eight.mp4"}));
    Kind(job.kind);
    Choose(IDC_SIZE, 0);
    Choose(IDC_PRESET, 1);
    Extra(job.extra);
    const auto boxes = Batch();
    ASSERT_TRUE(boxes.empty()) << Utf8(boxes[0].text) << "\n" << Utf8(LastStartedCommand());
    const Probe written = ProbeFile(target + Prefix() + (job.kind == IDC_M4A ? L"eight.m4a" : L"eight.mp4"));
    ASSERT_TRUE(written.ok);
    EXPECT_NEAR(written.seconds, job.seconds, 0.3);
  }
  // A test run asks for 15 s of the 20 s source.
  Extra(L"");
  const std::wstring programs = Scratch(L"checked_programs");
  ASSERT_TRUE(CopyFileW((BinFolder() + L"fake_player.exe").c_str(), (programs + L"FFplay.exe").c_str(), FALSE));
  programFolder = programs;
  ASSERT_TRUE(SelectFiles(dialog, {L"long.mp4"}));
  Kind(IDC_MP4);
  const auto boxes = Batch(true);
  EXPECT_TRUE(boxes.empty()) << Utf8(boxes[0].text);
  EXPECT_TRUE(Exists(temp + Prefix() + L"long.mp4.played.txt")) << "played";
}

// Verdicts by the file written: low frame rates (FFmpeg's last progress
// time lags behind the file: 17 s of a 20 s file at 1 fps), a stream copy
// cut before the source's only key frame (no video at all), a cut that
// starts after the end, a test run's 15 s.
TEST_F(BatchTest, LowFrameRatesCopiesAndCutsAreJudgedByTheFileWritten) {
  Prepare(L"judged", {L"fps1_20s.mp4", L"fps2_30s.mp4", L"one_key.mp4", L"half_second.mp4", L"cover.mp3"});
  if (HasFatalFailure()) return;
  const std::wstring programs = Scratch(L"judged_programs");
  ASSERT_TRUE(CopyFileW((BinFolder() + L"fake_player.exe").c_str(), (programs + L"FFplay.exe").c_str(), FALSE));
  const std::wstring keyFrame =
      PickText(L" A stream copy can only start at a key frame, and the cut from 2.0 s holds none: re-encode, or cut "
               L"at a key frame.",
               L" Eine Stream-Kopie kann nur an einem Schl\u00FCsselbild beginnen, und der Schnitt ab 2,0 s "
               L"enth\u00E4lt keines: neu kodieren oder an einem Schl\u00FCsselbild schneiden.");
  const struct {
    const wchar_t* clip;
    int kind;
    bool audioCopy, test;
    const wchar_t* extra;
    const wchar_t* output;
    double seconds;     // of the written file; -1: none is kept
    std::wstring note;  // of the failure box; empty: no box
    const char* streams;  // the kinds the file holds, in order
  } rows[] = {
      {L"fps1_20s.mp4", IDC_MP4, false, false, L"", L"fps1_20s.mp4", 20, L"", "Video"},
      {L"fps2_30s.mp4", IDC_MP4, false, false, L"", L"fps2_30s.mp4", 30, L"", "Video"},
      {L"fps1_20s.mp4", IDC_MKV, false, false, L"", L"fps1_20s.mkv", 20, L"", "Video"},
      {L"fps1_20s.mp4", IDC_MP4, false, false, L"-ss 2 -t 3", L"fps1_20s.mp4", 3, L"", "Video"},
      {L"fps2_30s.mp4", IDC_VIDEO_COPY, true, false, L"-t 00:00:10", L"fps2_30s.mp4", 10, L"", "Video"},
      {L"fps1_20s.mp4", IDC_MP4, false, true, L"", L"fps1_20s.mp4", -1, L"", ""},
      // Re-encoded, the same cut keeps its video.
      {L"one_key.mp4", IDC_MP4, false, false, L"-ss 2 -t 3", L"one_key.mp4", 3, L"", "Video Audio"},
      {L"one_key.mp4", IDC_VIDEO_COPY, true, false, L"-ss 2 -t 3", L"one_key.mp4", 3,
       PickText(L"The output ", L"Die Ausgabe ") + Prefix() + L"one_key.mp4" +
           PickText(L" holds no video.", L" enth\u00E4lt kein Video.") + keyFrame,
       "Audio"},
      // An MP3's cover is sent once, at 0: the copy's cut leaves it out, no fault.
      {L"cover.mp3", IDC_VIDEO_COPY, true, false, L"-ss 1", L"cover.mp3", 2, L"", "Audio"},
      {L"half_second.mp4", IDC_MP4, false, false, L"-ss 2", L"half_second.mp4", -1,
       PickText(L"The output ", L"Die Ausgabe ") + Prefix() + L"half_second.mp4" +
           PickText(L" is empty: the cut starts at 2.0 s, after the end of the source (0.5 s).",
                    L" ist leer: der Schnitt beginnt bei 2,0 s, nach dem Ende der Quelle (0,5 s)."),
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.clip) + " " + Utf8(row.extra) + (row.test ? " test run" : ""));
    for (const std::wstring& file : FilesIn(target)) DeleteFileW((target + file).c_str());
    for (const std::wstring& file : FilesIn(temp)) DeleteFileW((temp + file).c_str());
    programFolder = row.test ? programs : BinFolder();
    ASSERT_TRUE(SelectFiles(dialog, {row.clip}));
    Kind(row.kind);
    AudioCopy(row.audioCopy);
    Choose(IDC_SIZE, 0);
    Choose(IDC_PRESET, 1);
    Extra(row.extra);
    const auto boxes = Batch(row.test);
    if (row.note.empty()) {
      ASSERT_TRUE(boxes.empty()) << Utf8(boxes[0].text) << "\n" << Utf8(LastStartedCommand());
    } else {
      ASSERT_EQ(boxes.size(), 1u) << Utf8(LastStartedCommand());
      EXPECT_EQ(boxes[0].caption, FailureCaption());
      EXPECT_EQ(boxes[0].text, PickText(L"Aborted (wrong argument / missing file).\r\r",
                                        L"Abbruch (falscher Parameter / fehlende Datei).\r\r") + row.note)
          << Utf8(boxes[0].text);
    }
    if (row.test) {
      EXPECT_TRUE(Exists(temp + Prefix() + row.output + L".played.txt")) << "played";
      continue;
    }
    if (row.seconds < 0) continue;
    const Probe written = ProbeFile(target + Prefix() + row.output);
    ASSERT_TRUE(written.ok) << Utf8(LastStartedCommand());
    EXPECT_NEAR(written.seconds, row.seconds, 0.3) << written.raw;
    std::string kinds;
    for (const Stream& stream : written.streams) kinds += (kinds.empty() ? "" : " ") + stream.kind;
    EXPECT_EQ(kinds, row.streams);
  }
  programFolder = BinFolder();
}

// A short test output is a failed file too: not played, and deleted as every
// test output is. The log goes through a temporary folder whose name needs
// quoting for FFmpeg.
TEST_F(BatchTest, ShortTestRunOutputIsNotPlayed) {
  Prepare(L"short_test", {});
  if (HasFatalFailure()) return;
  WriteTruncatedClip(source + L"cut.mp4");
  if (HasFatalFailure()) return;
  UseFolders(dialog, source, target);
  const std::wstring programs = Scratch(L"short_test_programs");
  ASSERT_TRUE(CopyFileW((BinFolder() + L"fake_player.exe").c_str(), (programs + L"FFplay.exe").c_str(), FALSE));
  programFolder = programs;
  const std::wstring logs = Scratch(L"short_test 100% it's");
  wchar_t savedTmp[MAX_PATH] = {};
  // Changes the environment of the whole test process, so the old value is put back directly after
  // the batch. An ASSERT placed in between could return early and leave later tests with this
  // folder.
  GetEnvironmentVariableW(L"TMP", savedTmp, MAX_PATH);
  SetEnvironmentVariableW(L"TMP", logs.c_str());
  ASSERT_TRUE(SelectFiles(dialog, {L"cut.mp4"}));
  Kind(IDC_MP4);
  Choose(IDC_SIZE, 0);
  const auto boxes = Batch(true);
  SetEnvironmentVariableW(L"TMP", savedTmp);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(PickText(L" s; the command asked for 8.0 s.", L" s; verlangt waren 8,0 s.")),
            std::wstring::npos)
      << Utf8(boxes[0].text);
  // The fake player would have left its own files here, so an empty folder proves both that the
  // output was deleted and that no player was started.
  EXPECT_TRUE(FilesIn(temp).empty()) << "deleted, and never played";
  EXPECT_TRUE(FilesIn(logs).empty()) << "the log is removed once read";
  EXPECT_FALSE(testRun);
}

TEST_F(BatchTest, CleanUpDeletesTheJobsOwnEmptyOutputOnly) {
  Prepare(L"cleanup", {L"clip.mp4"});
  if (HasFatalFailure()) return;
  WriteFileBytes(target + L"dummy.m4a", "");
  ASSERT_TRUE(SelectFiles(dialog, {L"clip.mp4"}));
  Kind(IDC_MP4);
  Choose(IDC_SIZE, 0);
  // An unknown preset: FFmpeg opens the output, then fails at the encoder
  // and leaves the empty file behind.
  Extra(L"-preset nonsense");
  const auto boxes = Batch();
  ASSERT_EQ(boxes.size(), 1u) << Utf8(LastStartedCommand());
  EXPECT_FALSE(Exists(target + Prefix() + L"clip.mp4")) << "the empty output must go";
  EXPECT_EQ(SizeOf(target + L"dummy.m4a"), 0);
}

TEST_F(BatchTest, CutExtraLineIsTakenWholeOrRefusedBeforeAnythingRuns) {
  Prepare(L"long_line", {L"clip.mp4"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SelectFiles(dialog, {L"clip.mp4"}));
  // A line of the longest length taken, ending in its cut: all of it counts.
  const auto line = [](size_t length) {
    return L"-metadata comment=" + std::wstring(length - 23, L'x') + L" -t 2";
  };
  Extra(line(4096));
  ASSERT_EQ(ItemText(dialog, IDC_EXTRA).size(), 4096u);
  EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
  const Probe cut = ProbeFile(target + Prefix() + L"clip.mp4");
  EXPECT_NEAR(cut.seconds, 2.0, 0.2) << cut.raw;
  ASSERT_TRUE(DeleteFileW((target + Prefix() + L"clip.mp4").c_str()));

  // One character more, or the 4,123 of a long pasted line: a box, and
  // nothing runs, not even the first file.
  for (size_t length : {4097u, 4123u}) {
    SCOPED_TRACE(length);
    Extra(line(length));
    const std::vector<SeenWindow> seen = Batch();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, PickText(L"Cut / Extra", L"Schnitt/Extras"));
    EXPECT_EQ(seen[0].text,
              PickText(L"The Cut/Extra line has ", L"Die Schnitt/Extras-Zeile hat ") + std::to_wstring(length) +
                  PickText(L" characters; tavix takes at most 4096.\r\rNothing has been run. Please shorten the line.",
                           L" Zeichen; tavix nimmt h\u00F6chstens 4096.\r\rEs wurde nichts ausgef\u00FChrt. "
                           L"Bitte die Zeile k\u00FCrzen."));
    EXPECT_TRUE(FilesIn(target).empty());
    EXPECT_TRUE(IsItemEnabled(dialog, IDOK));
  }
}

// ------------------------------------------------------------ subtitles

TEST_F(BatchTest, SubtitleFollowUpsWriteSrtAndVttPerStream) {
  // With "CC" the job adds subtitles instead, and the follow-ups stay out.
  const struct {
    const wchar_t* extra;
    std::vector<std::wstring> written;  // behind the converted file
  } rows[] = {
      {L"", {L"two_srt.2.srt", L"two_srt.2.vtt", L"two_srt.srt", L"two_srt.vtt"}},
      {L"CC", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.extra));
    Prepare(*row.extra ? L"subs_cc" : L"subs", {L"two_srt.mkv"});
    if (HasFatalFailure()) return;
    // The file "CC" adds: the source's own .srt.
    WriteFileBytes(source + L"two_srt.srt", "1\r\n00:00:00,500 --> 00:00:01,500\r\nWhere are you?\r\n\r\n");
    ASSERT_TRUE(SelectFiles(dialog, {L"two_srt.mkv"}));
    Kind(IDC_VIDEO_COPY);
    AudioCopy(true);
    extractSubtitles = true;
    Extra(row.extra);
    EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
    std::vector<std::wstring> want = {Prefix() + L"two_srt.mkv"};
    want.insert(want.end(), row.written.begin(), row.written.end());
    EXPECT_EQ(FilesIn(target), want);
    if (!row.written.empty()) {
      const std::string srt = ReadFileBytes(target + L"two_srt.2.srt");
      EXPECT_NE(srt.find("Second line"), std::string::npos);
      EXPECT_EQ(ReadFileBytes(target + L"two_srt.vtt").rfind("WEBVTT", 0), 0u);
    }
  }
}

TEST_F(BatchTest, SxWritesOnlyTheSubtitles) {
  // "-sx" in any case skips the main run and sets the option; the
  // upper-case row starts from a copy job with it set all the same.
  const struct {
    const wchar_t* extra;
    bool copyWithOption;
  } rows[] = {{L"-sx", false}, {L"-SX", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.extra));
    Prepare(row.copyWithOption ? L"sx_upper" : L"sx", {L"with_srt.mkv"});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SelectFiles(dialog, {L"with_srt.mkv"}));
    extractSubtitles = false;
    Kind(IDC_MP4);
    AudioCopy(false);
    if (row.copyWithOption) {
      Kind(IDC_VIDEO_COPY);
      AudioCopy(true);
      extractSubtitles = true;
    }
    Extra(row.extra);
    EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
    EXPECT_EQ(FilesIn(target), (std::vector<std::wstring>{L"with_srt.srt", L"with_srt.vtt"}));
    EXPECT_TRUE(extractSubtitles);  // set by the macro or before, it stays
  }
}

TEST_F(BatchTest, SubtitleExtractionKeepsTheUsersOwnFilesBesideTheTarget) {
  // Target = source, which holds the user's own subtitles of the clip.
  source = Scratch(L"keep_subs");
  temp = Scratch(L"keep_subs_tmp");
  CopyMedia(L"two_srt.mkv", source);
  if (HasFatalFailure()) return;
  WriteFileBytes(source + L"two_srt.srt", "1\r\n00:00:00,500 --> 00:00:01,500\r\nMy own words\r\n\r\n");
  WriteFileBytes(source + L"two_srt.vtt", "WEBVTT\r\n\r\n00:00.500 --> 00:01.500\r\nMy own words\r\n");
  // The clip has two streams: the run for a third fails and writes nothing.
  WriteFileBytes(source + L"two_srt.3.srt", "3\r\n00:00:02,000 --> 00:00:03,000\r\nMine too\r\n\r\n");
  const std::string thirdHash = Sha256HexOfFile(source + L"two_srt.3.srt");
  const std::string srtHash = Sha256HexOfFile(source + L"two_srt.srt");
  const std::string vttHash = Sha256HexOfFile(source + L"two_srt.vtt");
  ASSERT_FALSE(srtHash.empty());
  UseFolders(dialog, source, source);
  tempFolder = temp;
  Extra(L"-sn");
  const std::wstring ready = PickText(L"FFmpeg ready. Existing files kept, streams written beside them: ",
                                      L"FFmpeg bereit. Vorhandene Dateien behalten, Streams daneben geschrieben: ");

  ASSERT_TRUE(SelectFiles(dialog, {L"two_srt.mkv"}));
  EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
  EXPECT_EQ(Sha256HexOfFile(source + L"two_srt.srt"), srtHash);
  EXPECT_EQ(Sha256HexOfFile(source + L"two_srt.vtt"), vttHash);
  EXPECT_EQ(Sha256HexOfFile(source + L"two_srt.3.srt"), thirdHash);
  EXPECT_EQ(FilesIn(source), (std::vector<std::wstring>{Prefix() + L"two_srt.mkv", L"two_srt (2).srt",
                                                         L"two_srt (2).vtt", L"two_srt.2.srt", L"two_srt.2.vtt",
                                                         L"two_srt.3.srt", L"two_srt.mkv", L"two_srt.srt",
                                                         L"two_srt.vtt"}));
  // The stream went beside the user's file.
  const std::string extracted = ReadFileBytes(source + L"two_srt (2).srt");
  EXPECT_NE(extracted.find("-->"), std::string::npos);
  EXPECT_EQ(extracted.find("My own words"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(source + L"two_srt (2).vtt").rfind("WEBVTT", 0), 0u);
  EXPECT_EQ(ItemText(dialog, IDC_STATUS),
            ready + L"two_srt.srt \u2192 two_srt (2).srt, two_srt.vtt \u2192 two_srt (2).vtt");

  // The next batch keeps what the last one wrote, too; its own _NEW- output
  // is written over.
  const std::string keptHash = Sha256HexOfFile(source + L"two_srt (2).srt");
  ASSERT_TRUE(SelectFiles(dialog, {L"two_srt.mkv"}));
  EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
  EXPECT_EQ(Sha256HexOfFile(source + L"two_srt.srt"), srtHash);
  EXPECT_EQ(Sha256HexOfFile(source + L"two_srt.vtt"), vttHash);
  EXPECT_EQ(Sha256HexOfFile(source + L"two_srt (2).srt"), keptHash);
  EXPECT_EQ(FilesIn(source),
            (std::vector<std::wstring>{Prefix() + L"two_srt.mkv", L"two_srt (2).srt", L"two_srt (2).vtt",
                                       L"two_srt (3).srt", L"two_srt (3).vtt", L"two_srt.2 (2).srt",
                                       L"two_srt.2 (2).vtt", L"two_srt.2.srt", L"two_srt.2.vtt", L"two_srt.3.srt",
                                       L"two_srt.mkv", L"two_srt.srt", L"two_srt.vtt"}));
  EXPECT_EQ(ItemText(dialog, IDC_STATUS),
            ready + L"two_srt.srt \u2192 two_srt (3).srt, two_srt.2.srt \u2192 two_srt.2 (2).srt, "
                    L"two_srt.vtt \u2192 two_srt (3).vtt, two_srt.2.vtt \u2192 two_srt.2 (2).vtt");
}

// ------------------------------------------------------------ special jobs

TEST_F(BatchTest, ExtractAllWritesTheNamedFiles) {
  Prepare(L"extract", {L"three_audio.mkv"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SelectFiles(dialog, {L"three_audio.mkv"}));
  Extra(L"-x");
  EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
  const std::wstring p = Prefix() + L"three_audio.";
  EXPECT_EQ(FilesIn(target), (std::vector<std::wstring>{p + L"2.m4a", p + L"chapters.txt", p + L"de.m4a",
                                                         p + L"en.m4a", p + L"mp4"}))
      << Utf8(LastStartedCommand());
  EXPECT_EQ(ReadFileBytes(target + p + L"chapters.txt").rfind(";FFMETADATA1", 0), 0u);
  const Probe video = ProbeFile(target + p + L"mp4");
  EXPECT_EQ(video.Of("Video").size(), 1u);
  EXPECT_TRUE(video.Of("Audio").empty());
  EXPECT_TRUE(IsChecked(dialog, IDC_VIDEO_COPY));
  EXPECT_FALSE(IsChecked(dialog, IDC_MP4));
}

TEST_F(BatchTest, AudioLanguageTagsTheFirstAudioStreamByUiLanguage) {
  Prepare(L"lang", {L"with_srt.mkv"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SelectFiles(dialog, {L"with_srt.mkv"}));
  Extra(L"-al");
  EXPECT_TRUE(Batch().empty()) << Utf8(LastStartedCommand());
  const Probe probe = ProbeFile(target + Prefix() + L"with_srt.mkv");
  ASSERT_TRUE(probe.ok) << Utf8(LastStartedCommand());
  ASSERT_EQ(probe.Of("Audio").size(), 1u);
  EXPECT_EQ(probe.Of("Audio")[0].language, uiGerman ? "ger" : "eng");
  EXPECT_EQ(probe.Of("Subtitle").size(), 1u);  // the rest is copied
}

TEST_F(BatchTest, MissingMkvmergeStopsTheRemuxWithTheMessage) {
  Prepare(L"remux", {L"clip.ts"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SelectFiles(dialog, {L"clip.ts"}));
  Extra(L"MKV\u2194MP4");
  const auto boxes = Batch();
  const std::wstring expected =
      L"mkvmerge.exe -v -o \"" + target + L"clip.mkv\" \"" + source + L"clip.ts\"";
  EXPECT_EQ(LastStartedCommand(), expected);
  EXPECT_EQ(ItemText(dialog, IDC_STATUS).find(L"mkvmerge.exe"), std::wstring::npos)
      << "ready again after the report";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, FailureCaption());
  EXPECT_EQ(boxes[0].text, FailureText(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(Exists(target + L"clip.mkv"));
}

// ------------------------------------------------------------ test runs

TEST_F(BatchTest, TestRunPlaysWithFfplayAndDeletesTheOutput) {
  Prepare(L"testrun", {L"long.mp4"});
  if (HasFatalFailure()) return;
  // A program folder with FFplay.exe; FFmpeg.exe is still found beside the test.
  const std::wstring programs = Scratch(L"testrun_programs");
  ASSERT_TRUE(CopyFileW((BinFolder() + L"fake_player.exe").c_str(), (programs + L"FFplay.exe").c_str(), FALSE));
  programFolder = programs;
  ASSERT_TRUE(SelectFiles(dialog, {L"long.mp4"}));
  Kind(IDC_MP4);
  Choose(IDC_SIZE, 0);
  Choose(IDC_PRESET, 1);
  EXPECT_TRUE(Batch(true).empty()) << Utf8(LastStartedCommand());
  const std::wstring out = temp + Prefix() + L"long.mp4";
  EXPECT_FALSE(Exists(out)) << "the test output is deleted";
  EXPECT_TRUE(FilesIn(target).empty());
  EXPECT_EQ(ReadFileBytes(out + L".played.txt"), Utf8(L"FFplay.exe \"" + out + L"\""));
  const Probe played = ProbeFile(out + L".played");
  ASSERT_TRUE(played.ok);
  EXPECT_LE(played.seconds, 15.1);
  EXPECT_GE(played.seconds, 14.0);
  EXPECT_EQ(played.Of("Video")[0].codec, "h264");
  EXPECT_FALSE(testRun);
}

TEST_F(BatchTest, TestRunWithoutPlayersStillDeletesTheOutput) {
  Prepare(L"noplayer", {L"tone.m4a"});
  if (HasFatalFailure()) return;
  programFolder = Scratch(L"noplayer_programs");  // no FFplay.exe there
  const std::wstring savedX64 = programFilesDir, savedX86 = programFilesX86Dir;
  programFilesDir = programFilesX86Dir = Scratch(L"noplayer_pf");
  ASSERT_TRUE(SelectFiles(dialog, {L"tone.m4a"}));
  Kind(IDC_MP3);
  EXPECT_TRUE(Batch(true).empty()) << Utf8(LastStartedCommand());
  programFilesDir = savedX64;
  programFilesX86Dir = savedX86;
  EXPECT_TRUE(FilesIn(temp).empty());
  EXPECT_EQ(LastStartedCommand(), L"\"" + Scratch(L"noplayer_pf") + L"VideoLAN\\VLC\\vlc.exe\" \"" + temp + Prefix() +
                             L"tone.mp3\"")
      << "the last player tried";
}

TEST_F(BatchTest, FailedTestRunStopsAndTheNextOkIsANormalBatch) {
  Prepare(L"failedtest", {L"tone.mp3"});
  if (HasFatalFailure()) return;
  const std::wstring programs = Scratch(L"failedtest_programs");
  ASSERT_TRUE(CopyFileW((BinFolder() + L"fake_player.exe").c_str(), (programs + L"FFplay.exe").c_str(), FALSE));
  programFolder = programs;
  const std::wstring out = temp + Prefix() + L"tone.m4a";
  // The file has to be in place before the run, as the fake player looks for it beside the output
  // it is given.
  WriteFileBytes(out + L".exitcode", "7");  // the player fails: its code is the job result
  ASSERT_TRUE(SelectFiles(dialog, {L"tone.mp3"}));
  Kind(IDC_M4A);
  const auto boxes = Batch(true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, FailureCaption());
  EXPECT_FALSE(Exists(out)) << "deleted also when the player failed";
  EXPECT_FALSE(testRun);
  // Nothing is selected again in between: the failed file has kept its selection. With testRun
  // cleared, the same button handler now writes to the target folder.
  EXPECT_TRUE(Batch(false).empty());
  const Probe probe = ProbeFile(target + Prefix() + L"tone.m4a");
  ASSERT_TRUE(probe.ok);
  EXPECT_NEAR(probe.seconds, 3.0, 0.3);
}

TEST_F(BatchTest, FailedRecordingReportsAndRestoresTheWindow) {
  Prepare(L"recfail", {});
  if (HasFatalFailure()) return;
  captureMode = true;
  // A device that is gone (unplugged; Wine has none at all): dshow fails.
  HWND devices = GetDlgItem(dialog, IDC_DEVICE);
  SendMessageW(devices, CB_RESETCONTENT, 0, 0);
  SendMessageW(devices, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Mikrofon (USB Audio)"));
  SendMessageW(devices, CB_SETCURSEL, 0, 0);
  CheckDlgButton(dialog, IDC_VIDEO_COPY, BST_CHECKED);
  AudioCopy(true);
  const auto boxes = Batch();
  captureMode = false;
  ASSERT_EQ(boxes.size(), 1u) << Utf8(LastStartedCommand());
  EXPECT_EQ(boxes[0].caption, PickText(L"FFmpeg reports:", L"FFmpeg meldet:"));
  const std::wstring aborted = PickText(L"Process aborted.", L"Abbruch.");
  EXPECT_EQ(boxes[0].text.rfind(aborted, 0), 0u) << Utf8(boxes[0].text);
  ExpectSystemErrorOrNone(boxes[0].text.substr(aborted.size()), L"\r\n\r\n");
  EXPECT_FALSE(IsIconic(dialog));
  EXPECT_EQ(ComboSelection(dialog, IDC_SIZE), 6);
  EXPECT_FALSE(IsChecked(dialog, IDC_VIDEO_COPY));
  EXPECT_FALSE(IsChecked(dialog, IDC_AUDIO_COPY));
  EXPECT_TRUE(FilesIn(target).empty());
}

TEST_F(BatchTest, RecordingWithoutSoundWritesTheCaptureFile) {
  Prepare(L"record", {});
  if (HasFatalFailure()) return;
  captureMode = true;
  HWND devices = GetDlgItem(dialog, IDC_DEVICE);
  SendMessageW(devices, CB_RESETCONTENT, 0, 0);
  SendMessageW(devices, CB_ADDSTRING, 0,
               reinterpret_cast<LPARAM>(PickText(L"<no audio recording>", L"<kein Audio-Mitschnitt>")));
  SendMessageW(devices, CB_SETCURSEL, 0, 0);
  Extra(L"-r 8 -t 1");  // the frame-rate part; one second is enough
  const auto boxes = Batch();
  captureMode = false;
  EXPECT_TRUE(boxes.empty()) << Utf8(LastStartedCommand());
  const auto files = FilesIn(target);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].find(L"-ScreenCapture.mp4"), std::wstring::npos);
  const Probe probe = ProbeFile(target + files[0]);
  ASSERT_TRUE(probe.ok);
  EXPECT_EQ(probe.Of("Video").size(), 1u);
  EXPECT_TRUE(probe.Of("Audio").empty());
  EXPECT_FALSE(IsIconic(dialog)) << "restored after the minimised recording";
}

// ------------------------------------------------------------ editing

TEST_F(BatchTest, ShiftOpensTheEditorForEveryFileAndCancelStops) {
  Prepare(L"edit", {L"clip.mp4", L"clip.mkv"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SelectFiles(dialog, {L"clip.mkv", L"clip.mp4"}));
  Kind(IDC_VIDEO_COPY);
  AudioCopy(true);
  const std::wstring editor = PickText(L"FFmpeg: Edit arguments", L"FFmpeg: Parameter bearbeiten");
  {
    ShiftHeld shift;
    WindowAnswerer answerer(IDOK, editor, IDOK);
    RunBatch(dialog, false);
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 2u) << "one editor per file, no message";
    EXPECT_EQ(seen[0].caption, editor);
  }
  EXPECT_EQ(FilesIn(target).size(), 2u);
  EXPECT_TRUE(ListSelection(dialog, IDC_FILES).empty());
  ASSERT_TRUE(SelectFiles(dialog, {L"clip.mkv", L"clip.mp4"}));
  DeleteFileW((target + Prefix() + L"clip.mkv").c_str());
  {
    ShiftHeld shift;
    WindowAnswerer answerer(IDOK, editor, IDCANCEL);
    RunBatch(dialog, false);
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 2u) << "the editor, then the message";
    EXPECT_EQ(seen[0].caption, editor);
    EXPECT_EQ(seen[1].caption, FailureCaption());
    // A cancelled edit is no system error: the box says only what happened.
    EXPECT_EQ(seen[1].text, PickText(L"Aborted (wrong argument / missing file).",
                                     L"Abbruch (falscher Parameter / fehlende Datei)."));
  }
  // Nothing ran: the first file is not written again, both stay selected.
  EXPECT_FALSE(Exists(target + Prefix() + L"clip.mkv"));
  EXPECT_EQ(ListSelection(dialog, IDC_FILES), (std::vector<int>{0, 1}));
}

// The editor's Cancel stops every kind of job that opens it, not only a
// conversion: nothing runs, nothing is written or played, and the failure
// report follows.
TEST_F(BatchTest, CancelInTheEditorStopsTestRunsAndStreamJobsToo) {
  const struct {
    const char* name;
    bool test;
    int kind;
    const wchar_t* extra;
  } rows[] = {
      {"test_run", true, IDC_MP4, L""},
      {"audio_language", false, IDC_VIDEO_COPY, L"-al"},
      {"extract_all", false, IDC_VIDEO_COPY, L"-x"},
  };
  const std::wstring editor = PickText(L"FFmpeg: Edit arguments", L"FFmpeg: Parameter bearbeiten");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare(L"cancel_" + FromUtf8(row.name), {L"with_srt.mkv"});
    if (HasFatalFailure()) return;
    const std::wstring programs = Scratch(L"cancel_" + FromUtf8(row.name) + L"_programs");
    ASSERT_TRUE(CopyFileW((BinFolder() + L"fake_player.exe").c_str(), (programs + L"FFplay.exe").c_str(), FALSE));
    programFolder = programs;
    ASSERT_TRUE(SelectFiles(dialog, {L"with_srt.mkv"}));
    Kind(row.kind);
    AudioCopy(row.kind == IDC_VIDEO_COPY);
    Choose(IDC_SIZE, 0);
    Extra(row.extra);
    std::vector<SeenWindow> seen;
    {
      ShiftHeld shift;
      WindowAnswerer answerer(IDOK, editor, IDCANCEL);
      SendCommand(dialog, row.test ? IDC_TEST : IDOK);
      seen = answerer.Seen();
    }
    ASSERT_EQ(seen.size(), 2u) << "the editor, then the message";
    EXPECT_EQ(seen[0].caption, editor);
    EXPECT_EQ(seen[1].caption, FailureCaption());
    const std::wstring aborted =
        PickText(L"Aborted (wrong argument / missing file).", L"Abbruch (falscher Parameter / fehlende Datei).");
    EXPECT_EQ(seen[1].text.rfind(aborted, 0), 0u) << Utf8(seen[1].text);
    ExpectSystemErrorOrNone(seen[1].text.substr(aborted.size()), L"\r\r");
    EXPECT_TRUE(FilesIn(target).empty());
    EXPECT_TRUE(FilesIn(temp).empty()) << "nothing written, nothing played";
    EXPECT_EQ(ListSelection(dialog, IDC_FILES), std::vector<int>{0});
    EXPECT_FALSE(testRun);
  }
}

// ------------------------------------------------------------ end actions

TEST_F(BatchTest, NothingSelectedStillRescansAndAsksAboutShutdown) {
  Prepare(L"empty", {L"clip.mp4"});
  if (HasFatalFailure()) return;
  UseFolders(dialog, source, source);  // same folder: the list is rescanned
  CopyMedia(L"tone.mp3", source);
  ASSERT_TRUE(SelectFiles(dialog, {}));
  // Set as a plain flag and left on through the batch. The question comes even though there was no
  // file to process.
  shutdownWhenDone = true;
  std::vector<SeenWindow> seen;
  {
    WindowAnswerer answerer(IDCANCEL);  // never shut anything down
    RunBatch(dialog, false);
    seen = answerer.Seen();
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, L"tavix - FFmpeg GUI");
  EXPECT_EQ(seen[0].text, PickText(L"all jobs have been executed.\r\rShut down computer in 30s?",
                                   L"Alle Aufgaben wurden ausgef\u00fchrt.\r\rComputer in 30s herunterfahren?"));
  EXPECT_EQ(ListBoxItems(dialog, IDC_FILES), (std::vector<std::wstring>{L"clip.mp4", L"tone.mp3"}));
  // Just the two sources are there, so the batch wrote nothing.
  EXPECT_EQ(FilesIn(source).size(), 2u);
  EXPECT_TRUE(IsItemEnabled(dialog, IDC_TEST));
}

TEST_F(BatchTest, TestRunNeverAsksAboutShutdown) {
  Prepare(L"noshutdown", {L"clip.mp4"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SelectFiles(dialog, {}));
  shutdownWhenDone = true;
  // Cancels here too, so that the computer stays on should the question appear after all.
  WindowAnswerer answerer(IDCANCEL);
  RunBatch(dialog, true);
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_FALSE(testRun);
}

}  // namespace

// ------------------------------------------------- job parts without a window

namespace {

class JobPartsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = FreshFolder(std::wstring(L"batch_parts") + (uiGerman ? L"_de" : L""));
    sourceFolder = L"C:\\v\\";
    targetFolder = L"D:\\out\\";
    jobFile = L"film.mkv";
  }
  std::wstring folder;
};

TEST_F(JobPartsTest, CleanUpDeletesOnlyRememberedEmptyOutputs) {
  const std::wstring mine = folder + L"_NEW-a.mp4", full = folder + L"_NEW-b.mp4";
  const std::wstring user = folder + L"dummy.mp3", before = folder + L"was_empty.srt";
  WriteFileBytes(user, "");
  WriteFileBytes(before, "");
  // The list of outputs is a global, so entries from an earlier job are dropped first. Outputs
  // must be remembered before they are written, because that is when an already empty file such as
  // `before` can be told from one that the job left empty.
  ForgetJobOutputs();
  // Passed with quotes, as paths appear in a command, while the next one has none; both forms have
  // to lead to the file.
  RememberJobOutput(L"\"" + mine + L"\"");
  RememberJobOutput(full);
  RememberJobOutput(before);  // empty before the run: not this job's doing
  // A remembered output that was never created is simply passed over.
  RememberJobOutput(folder + L"never_written.vtt");
  WriteFileBytes(mine, "");
  WriteFileBytes(full, "data");
  DeleteEmptyJobOutputs();
  EXPECT_FALSE(Exists(mine));
  EXPECT_EQ(SizeOf(full), 4);
  EXPECT_EQ(SizeOf(user), 0);
  EXPECT_EQ(SizeOf(before), 0);
  // A folder that carries an output's name is no file to delete.
  CreateDirectoryW((folder + L"_NEW-c.mp4").c_str(), nullptr);
  RememberJobOutput(folder + L"_NEW-c.mp4");
  DeleteEmptyJobOutputs();
  EXPECT_TRUE(Exists(folder + L"_NEW-c.mp4"));
}

TEST_F(JobPartsTest, AudioLanguageCommand) {
  JobBuild job;
  job.file = jobFile;
  RunAudioLanguageJob(nullptr, nullptr, job);
  EXPECT_EQ(job.command, std::wstring(L"FFmpeg.exe -y -i \"C:\\v\\film.mkv\" -map 0 -c: copy -map_metadata 0 "
                                      L"-metadata:s:a:0 language=") +
                             (uiGerman ? L"ger" : L"eng") + L" -ignore_unknown \"D:\\out\\" + Prefix() +
                             L"film.mkv\"");
}

TEST_F(JobPartsTest, RemuxCommandHasNoPrefixAlsoInATestRun) {
  jobFile = L"rec.ts";
  JobBuild job;
  job.file = jobFile;
  job.options.testRun = true;
  RunTsRemuxJob(nullptr, nullptr, job);
  EXPECT_EQ(job.command, L"mkvmerge.exe -v -o \"D:\\out\\rec.mkv\" \"C:\\v\\rec.ts\"");
  EXPECT_EQ(job.outputPath, L"\"D:\\out\\rec.mkv");
}

TEST_F(JobPartsTest, ExtractAllCommandWithoutStreams) {
  // A file FFmpeg cannot read has no streams: only the video and chapters.
  sourceFolder = folder;
  jobFile = L"nothing.mkv";
  WriteFileBytes(folder + jobFile, "no media");
  SetCurrentDirectoryW(BinFolder().c_str());
  JobBuild job;
  job.file = jobFile;
  RunExtractAllJob(nullptr, nullptr, job);
  const std::wstring base = L"\"D:\\out\\" + Prefix() + L"nothing.";
  EXPECT_EQ(job.command, L"FFmpeg.exe -y -i \"" + folder + L"nothing.mkv\" -ignore_unknown -map 0:v? -c copy " +
                             base + L"mp4\" -f ffmetadata " + base + L"chapters.txt\"");
  EXPECT_EQ(FindText(job.command, L"-c:s"), kNotFound);
}

TEST_F(JobPartsTest, ExtractAllCommandLimitsAudioToFiveAndSubtitlesToSix) {
  // Seven audio and seven subtitle streams, made once by FFmpeg.exe.
  const std::wstring many = folder + L"many.mkv";
  const std::wstring srt = folder + L"s.srt";
  WriteFileBytes(srt, "1\r\n00:00:00,100 --> 00:00:00,900\r\nx\r\n\r\n");
  std::wstring line = L"-y -hide_banner -loglevel error -f lavfi -i sine=duration=1 ";
  for (int i = 0; i < 7; ++i) line += L"-i " + Quoted(srt) + L" ";
  for (int i = 0; i < 7; ++i) line += L"-map 0:a ";
  for (int i = 1; i <= 7; ++i) line += L"-map " + std::to_wstring(i) + L":s ";
  line += L"-c:a aac -c:s srt -metadata:s:a:0 language=ger -metadata:s:s:0 language=eng " + Quoted(many);
  ASSERT_EQ(RunFfmpegTool(line).exitCode, 0u);
  SetCurrentDirectoryW(BinFolder().c_str());
  ASSERT_EQ(ProbeStreams(nullptr, "Audio: ", many).count, 7);
  sourceFolder = folder;
  jobFile = L"many.mkv";
  JobBuild job;
  job.file = jobFile;
  RunExtractAllJob(nullptr, nullptr, job);
  const std::wstring base = L"\"D:\\out\\" + Prefix() + L"many.";
  EXPECT_NE(FindText(job.command, L" -map 0:a:0? -c copy " + base + L"de.m4a\""), kNotFound) << Utf8(job.command);
  EXPECT_NE(FindText(job.command, L" -map 0:a:4? -c copy " + base + L"4.m4a\""), kNotFound);
  EXPECT_EQ(FindText(job.command, L"0:a:5?"), kNotFound);
  EXPECT_NE(FindText(job.command, L" -c:s srt -map 0:s:0? " + base + L"en.srt\" -c:s webvtt -map 0:s:0? " + base +
                                      L"en.vtt\""),
            kNotFound);
  EXPECT_NE(FindText(job.command, L" -c:s webvtt -map 0:s:5? " + base + L"5.vtt\" -f ffmetadata " + base +
                                      L"chapters.txt\""),
            kNotFound);
  EXPECT_EQ(FindText(job.command, L"0:s:6?"), kNotFound);
}

}  // namespace
