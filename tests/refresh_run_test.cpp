// tavix.exe FOLDER as a batch file runs it, nobody watching: every run ends
// by itself with its exit code and says on standard error what it met, and
// two runs never mix their data or their pages.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/files_at_once.h"
#include "main_dialog_test_common.h"
#include "mainwindow/control_ids.h"
#include "support/ffmpeg_recorder.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/window_driver.h"

namespace {

// Far more than a small folder's refresh takes on a busy machine, well under
// the test's time-out.
constexpr DWORD kRefreshDeadline = 150000;

std::wstring WithoutBackslash(std::wstring path) {
  if (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

RunningProgram StartRefresh(const std::wstring& tavix, const std::wstring& argument) {
  return StartProgram(Quoted(tavix) + L" " + Quoted(argument), L"", L"", true);
}

struct Refresh {
  ProgramResult result;
  std::vector<std::string> lines;  // standard error, line by line
};

// Waits for the run; its standard error must be whole CR LF lines.
Refresh FinishRefresh(RunningProgram& running, const std::string& what) {
  Refresh refresh;
  refresh.result = FinishProgram(running, kRefreshDeadline);
  EXPECT_TRUE(refresh.result.started) << what;
  EXPECT_FALSE(refresh.result.timedOut) << what << ": did not end by itself within "
                                        << kRefreshDeadline / 1000 << " s";
  const std::string& text = refresh.result.output;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    refresh.lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << what << ": standard error ends without CR LF: " << text;
  for (const std::string& line : refresh.lines)
    EXPECT_EQ(line.find('\n'), std::string::npos) << what << ": a bare line feed in " << line;
  return refresh;
}

Refresh RunRefresh(const std::wstring& tavix, const std::wstring& argument) {
  RunningProgram running = StartRefresh(tavix, argument);
  return FinishRefresh(running, Utf8(argument));
}

void CopyMedia(const wchar_t* media, const std::wstring& path) {
  const std::wstring source = TestMedia(media);
  ASSERT_FALSE(source.empty()) << Utf8(media);
  ASSERT_TRUE(CopyFileW(source.c_str(), path.c_str(), FALSE)) << Utf8(path);
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::wstring ClipName(wchar_t prefix, int i, const std::wstring& extension = L".mp4") {
  wchar_t name[16];
  swprintf(name, 16, L"%c%02d", prefix, i);
  return name + extension;
}

// A folder of `count` copies of one clip, named PREFIX01 and on with the
// clip's extension.
std::wstring ClipFolder(const std::wstring& name, const std::wstring& media, wchar_t prefix,
                        int count) {
  const std::wstring folder = FreshFolder(name);
  const std::wstring extension = media.substr(media.rfind(L'.'));
  for (int i = 1; i <= count; ++i) CopyMedia(media.c_str(), folder + ClipName(prefix, i, extension));
  return folder;
}

// Waits, on the folders' change notifications, until `done` holds or the
// deadline passes; every change wakes it for a look.
bool WaitForFolders(const std::vector<std::wstring>& folders, DWORD deadlineMs,
                    const std::function<bool()>& done) {
  std::vector<HANDLE> changes;
  for (const std::wstring& folder : folders)
    changes.push_back(FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
  const DWORD start = GetTickCount();
  bool reached = done();
  while (!reached && GetTickCount() - start < deadlineMs) {
    // A short bound as well: a notification Wine drops must not stall the wait.
    const DWORD woke = WaitForMultipleObjects(static_cast<DWORD>(changes.size()), changes.data(),
                                              FALSE, 100);
    if (woke < WAIT_OBJECT_0 + changes.size()) FindNextChangeNotification(changes[woke - WAIT_OBJECT_0]);
    reached = done();
  }
  for (HANDLE change : changes)
    if (change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change);
  return reached;
}

bool Running(const RunningProgram& program) {
  return program.process && WaitForSingleObject(program.process.get(), 0) == WAIT_TIMEOUT;
}

// Every case of a refresh that can write no page: each ends by itself with
// 5 and one line naming the folder and what the window would have shown.
TEST(RefreshRun, EndsByItselfWithCodeFiveAndTheMessageWhenNoPageCanBeWritten) {
  const std::wstring noFiles = L"HTML media player: Error: No files selected.";
  struct Case {
    const char* name;
    std::function<std::wstring()> prepare;  // gives the argument
    std::wstring message;                   // after the folder and ": "
  };
  HANDLE heldPage = INVALID_HANDLE_VALUE;
  const Case cases[] = {
      {"empty folder", [] { return WithoutBackslash(FreshFolder(L"refresh_empty")); }, noFiles},
      // The line is UTF-8 whatever the system code page holds.
      {"empty folder with a name beyond the code page",
       [] { return WithoutBackslash(FreshFolder(L"refresh_empty_caf\u00E9_\u65E5\u672C")); }, noFiles},
      {"missing folder", [] { return FreshFolder(L"refresh_missing") + L"gone"; }, noFiles},
      {"a file",
       [] {
         const std::wstring folder = FreshFolder(L"refresh_file");
         CopyMedia(L"clip.mp4", folder + L"clip.mp4");
         return folder + L"clip.mp4";
       },
       noFiles},
      {"only .avi",
       [] { return WithoutBackslash(ClipFolder(L"refresh_avi", L"clip.avi", L'v', 1)); },
       L"HTML media player: Error: Process aborted. Select only MP4/WEBM (video) or "
       L"MP3/M4A/OPUS/OGG (audio) files."},
      // What a second refresh met before runs of one folder waited for each
      // other: the first one's page in the making, open for writing.
      {"page held open",
       [&heldPage] {
         const std::wstring folder = ClipFolder(L"refresh_held", L"clip.mp4", L'a', 1);
         heldPage = CreateFileW((folder + L"_video.html.new").c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
         EXPECT_NE(heldPage, INVALID_HANDLE_VALUE);
         return WithoutBackslash(folder);
       },
       L"FFmpeg reports: Process aborted. Last System Error: "},
  };
  for (const Case& c : cases) {
    const std::wstring argument = c.prepare();
    const Refresh refresh = RunRefresh(TavixExe(), argument);
    EXPECT_EQ(refresh.result.exitCode, 5u) << c.name;
    ASSERT_EQ(refresh.lines.size(), 1u) << c.name << ": " << refresh.result.output;
    const std::string start = Utf8(argument + L"\\: " + c.message);
    EXPECT_EQ(refresh.lines[0].substr(0, start.size()), start) << c.name;
    // The system's text of the error follows its heading.
    EXPECT_GE(refresh.lines[0].size(), start.size()) << c.name;
    if (c.message.back() == L' ') EXPECT_GT(refresh.lines[0].size(), start.size() + 3) << c.name;
    EXPECT_FALSE(Exists(argument + L"\\_video.html")) << c.name;
    EXPECT_FALSE(Exists(argument + L"\\_audio.html")) << c.name;
  }
  if (heldPage != INVALID_HANDLE_VALUE) CloseHandle(heldPage);
}

// From a console: a console handed over as standard error shows the line as
// its text (a folder's name beyond the OEM code page too, never UTF-8 bytes
// read as OEM); without a redirection, as a batch file starts tavix, the
// line is not written there, and the run still ends by itself.
TEST(RefreshRun, FromAConsoleTheLineGoesOnlyToAGivenStandardError) {
  const std::wstring folder = WithoutBackslash(FreshFolder(L"refresh_console_caf\u00E9"));
  const std::string line = Utf8(folder + L"\\: HTML media player: Error: No files selected.");
  const struct {
    const wchar_t* handles;
    std::vector<std::string> rows;
  } cases[] = {{L"console", {"screen=" + line}}, {L"none", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.handles));
    const std::vector<std::string> report =
        RunFromConsole(c.handles, Quoted(TavixExe()) + L" " + Quoted(folder),
                       FreshFolder(L"refresh_console_report") + L"report.txt", kRefreshDeadline);
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[0], "exit=5");
    ASSERT_EQ(report[2], "console=1") << "the helper had no console";
    EXPECT_EQ(std::vector<std::string>(report.begin() + 3, report.end()), c.rows);
  }
}

// Runs of FFmpeg that end with 0 and write nothing, as when FFmpeg never ran.
TEST(RefreshRun, ProbeThatNeverRanIsTriedOnceMoreAndWhatStaysMissingGivesCodeSix) {
  const std::wstring programs = RecordingPrograms(L"refresh_silent_programs", true);
  ASSERT_FALSE(programs.empty());
  const std::wstring folder = ClipFolder(L"refresh_silent", L"clip6s.mp4", L'a', 1);
  const std::string shown = Utf8(folder) + ": ";
  struct Case {
    const char* name;
    const char* silentRuns;  // silent_runs.txt
    DWORD exitCode;
    std::vector<std::string> lines;
    const char* duration;  // on the page, or nullptr for none
    bool poster;
  };
  const Case cases[] = {
      {"one probe never ran", "1 0 null NUL", 0, {}, "[0:00:06]", true},
      {"one probe failed to start", "1 3221225794 null NUL", 0, {}, "[0:00:06]", true},
      // Each failure once, though the page head and the item both met it.
      {"no probe runs", "1000 0 null NUL", 6,
       {shown + "Detecting Streams: ERROR (a01.mp4)", shown + "Detecting Duration: ERROR (a01.mp4)"},
       nullptr, true},
      {"no probe starts", "1000 3221225794 null NUL", 6,
       {shown + "Detecting Streams: ERROR (a01.mp4)", shown + "Detecting Duration: ERROR (a01.mp4)"},
       nullptr, true},
      {"no poster run", "1000 0 -vframes", 6, {shown + "ffmpeg - create poster: failed (a01.mp4)"},
       "[0:00:06]", false},
  };
  for (const Case& c : cases) {
    DeleteFileW((folder + L"_video.html").c_str());
    DeleteFileW((folder + L"a01.jpg").c_str());
    ForgetRecordedCommands(programs);
    WriteFileBytes(programs + L"silent_runs.txt", c.silentRuns);
    const Refresh refresh = RunRefresh(programs + L"tavix.exe", WithoutBackslash(folder));
    EXPECT_EQ(refresh.result.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(refresh.lines, c.lines) << c.name;
    const std::string page = ReadFileBytes(folder + L"_video.html");
    EXPECT_EQ(Count(page, "href=\"a01.mp4\""), 1u) << c.name << ": the page is written";
    if (c.duration)
      EXPECT_EQ(Count(page, c.duration), 1u) << c.name;
    else
      EXPECT_EQ(Count(page, "class=duration"), 0u) << c.name;
    EXPECT_EQ(Exists(folder + L"a01.jpg"), c.poster) << c.name;
  }
  // The run that never ran was tried again at once: the stream probe of the
  // page head twice, then the item's stream and duration probes.
  WriteFileBytes(programs + L"silent_runs.txt", "1 0 null NUL");
  ForgetRecordedCommands(programs);
  const Refresh retried = RunRefresh(programs + L"tavix.exe", WithoutBackslash(folder));
  EXPECT_EQ(retried.result.exitCode, 0u) << testing::PrintToString(retried.lines);
  std::vector<std::string> probes;
  for (const std::string& line : RecordedCommands(programs))
    if (line.find("null NUL") != std::string::npos) probes.push_back(line);
  const std::string probe = "-y -i \"" + Utf8(folder) + "a01.mp4\" -an -vn -sn -dn null NUL";
  EXPECT_EQ(probes, std::vector<std::string>(4, probe));
}

// No page beats missing item data: a poster that failed before the page
// could not be written still ends with 5, not with 6 ("page written").
TEST(RefreshRun, NoPageGivesCodeFiveEvenAfterAnItemLackedItsData) {
  const std::wstring programs = RecordingPrograms(L"refresh_no_page_programs", true);
  ASSERT_FALSE(programs.empty());
  const std::wstring folder = ClipFolder(L"refresh_no_page", L"clip6s.mp4", L'a', 1);
  WriteFileBytes(programs + L"silent_runs.txt", "1000 0 -vframes");
  HANDLE heldPage = CreateFileW((folder + L"_video.html.new").c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(heldPage, INVALID_HANDLE_VALUE);
  const Refresh refresh = RunRefresh(programs + L"tavix.exe", WithoutBackslash(folder));
  CloseHandle(heldPage);
  EXPECT_EQ(refresh.result.exitCode, 5u) << refresh.result.output;
  ASSERT_EQ(refresh.lines.size(), 2u) << refresh.result.output;
  EXPECT_EQ(refresh.lines[0], Utf8(folder) + ": ffmpeg - create poster: failed (a01.mp4)");
  const std::string aborted = Utf8(folder) + ": FFmpeg reports: Process aborted. Last System Error: ";
  EXPECT_EQ(refresh.lines[1].substr(0, aborted.size()), aborted);
  EXPECT_FALSE(Exists(folder + L"_video.html"));
}

// A clip with a subtitle stream whose WebVTT file FFmpeg could not write
// (an empty one held open, as by a player): its data is missing, so 6.
TEST(RefreshRun, SubtitlesThatCouldNotBeExtractedGiveCodeSix) {
  const std::wstring folder = FreshFolder(L"refresh_vtt");
  const ProgramResult made = RunFfmpegTool(L"-y -loglevel error -i " + Quoted(TestMedia(L"with_srt.mkv")) +
                                           L" -map 0 -c:v copy -c:a copy -c:s mov_text " +
                                           Quoted(folder + L"a01.mp4"));
  ASSERT_TRUE(made.started && made.exitCode == 0) << made.output;
  HANDLE heldVtt = CreateFileW((folder + L"a01.vtt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(heldVtt, INVALID_HANDLE_VALUE);
  const Refresh refresh = RunRefresh(TavixExe(), WithoutBackslash(folder));
  CloseHandle(heldVtt);
  EXPECT_EQ(refresh.result.exitCode, 6u) << refresh.result.output;
  // Tried for the player's first clip, then for its item: one failure, one line.
  const std::string failed = Utf8(folder) + ": ffmpeg - extract WebVTT: failed (a01.mp4)";
  EXPECT_EQ(refresh.lines, std::vector<std::string>(1, failed));
  EXPECT_EQ(Count(ReadFileBytes(folder + L"_video.html"), "href=\"a01.mp4\""), 1u);
}

// Files FFmpeg runs on but can read nothing of: each lacks its data (a line
// per failed probe, once, and 6) and is still listed; a sound clip beside
// them gives no line.
TEST(RefreshRun, UnreadableItemsLackTheirData) {
  const std::wstring folder = FreshFolder(L"refresh_unreadable");
  CopyMedia(L"clip.mp4", folder + L"a_good.mp4");
  WriteFileBytes(folder + L"b_empty.mp4", "");
  WriteFileBytes(folder + L"c_text.mp4", "Just a note, named like a video.\r\n");
  // A real clip whose index (the moov box) is garbage, its size kept.
  std::string clip = ReadFileBytes(TestMedia(L"clip.mp4"));
  const size_t moov = clip.find("moov");
  ASSERT_NE(moov, std::string::npos);
  ASSERT_GE(moov, 4u);
  const size_t size = (static_cast<unsigned char>(clip[moov - 4]) << 24) |
                      (static_cast<unsigned char>(clip[moov - 3]) << 16) |
                      (static_cast<unsigned char>(clip[moov - 2]) << 8) |
                      static_cast<unsigned char>(clip[moov - 1]);
  ASSERT_LE(moov - 4 + size, clip.size());
  for (size_t i = moov + 4; i < moov - 4 + size; ++i) clip[i] = static_cast<char>(i * 131 + 7);
  WriteFileBytes(folder + L"d_moov.mp4", clip);

  const Refresh refresh = RunRefresh(TavixExe(), WithoutBackslash(folder));
  EXPECT_EQ(refresh.result.exitCode, 6u) << refresh.result.output;
  std::vector<std::string> expected;
  for (const char* name : {"b_empty.mp4", "c_text.mp4", "d_moov.mp4"})
    for (const char* probe : {"Detecting Streams", "Detecting Duration"})
      expected.push_back(Utf8(folder) + ": " + probe + ": ERROR (" + name + ")");
  EXPECT_EQ(refresh.lines, expected);
  const std::string page = ReadFileBytes(folder + L"_video.html");
  for (const char* name : {"a_good.mp4", "b_empty.mp4", "c_text.mp4", "d_moov.mp4"})
    EXPECT_EQ(Count(page, std::string("href=\"") + name + "\""), 1u) << name;
  EXPECT_EQ(Count(page, "class=duration"), 1u) << "only the good clip's";
}

// What tavix says when FFmpeg.exe is not beside it in `programs`; its two
// line breaks are `lineBreak` (a box's CR LF, a refresh line's blank).
std::wstring FfmpegMissing(const std::wstring& programs, const wchar_t* lineBreak) {
  return TestRunsGerman()
             ? L"FFmpeg.exe fehlt. tavix hat es neben tavix.exe gesucht in" + std::wstring(lineBreak) +
                   programs + lineBreak +
                   L"Legen Sie FFmpeg.exe (aus dem Ordner bin einer 64-Bit-Ausgabe von FFmpeg) "
                   L"in diesen Ordner."
             : L"FFmpeg.exe is missing. tavix looked for it beside tavix.exe in" +
                   std::wstring(lineBreak) + programs + lineBreak +
                   L"Put FFmpeg.exe (from the bin folder of a 64-bit FFmpeg build) into that "
                   L"folder.";
}

// Without FFmpeg.exe beside tavix.exe: the page is written, the run says
// once where FFmpeg.exe belongs, then each clip's failures once, and ends
// with 6.
TEST(RefreshRun, WithoutFfmpegSaysSoAndEachFailureOnce) {
  const std::wstring programs = FreshFolder(L"refresh_no_ffmpeg_programs");
  ASSERT_TRUE(CopyFileW(TavixExe().c_str(), (programs + L"tavix.exe").c_str(), FALSE));
  const std::wstring folder = ClipFolder(L"refresh_no_ffmpeg", L"clip.mp4", L'a', 3);
  const Refresh refresh = RunRefresh(programs + L"tavix.exe", WithoutBackslash(folder));
  EXPECT_EQ(refresh.result.exitCode, 6u) << refresh.result.output;
  const std::string shown = Utf8(folder) + ": ";
  std::vector<std::string> expected = {shown + "tavix - FFmpeg GUI: " +
                                       Utf8(FfmpegMissing(programs, L" "))};
  const std::string failed = TestRunsGerman() ? "fehlgeschlagen" : "failed";
  for (int i = 1; i <= 3; ++i) {
    const std::string name = " (" + Utf8(ClipName(L'a', i)) + ")";
    // The page head makes the first clip's subtitles, poster and stream count.
    if (i == 1) {
      expected.push_back(shown + "ffmpeg - extract WebVTT: " + failed + name);
      expected.push_back(shown + "ffmpeg - create poster: " + failed + name);
    }
    expected.push_back(shown + "Detecting Streams: ERROR" + name);
    expected.push_back(shown + "Detecting Duration: ERROR" + name);
    if (i > 1) {
      expected.push_back(shown + "ffmpeg - extract WebVTT: " + failed + name);
      expected.push_back(shown + "ffmpeg - create poster: " + failed + name);
    }
  }
  EXPECT_EQ(refresh.lines, expected);
  const std::string page = ReadFileBytes(folder + L"_video.html");
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(Count(page, "href=\"" + Utf8(ClipName(L'a', i)) + "\""), 1u) << i;
}

// The window without FFmpeg.exe: HTML, as OK and Test, says where it belongs
// in one box before anything runs (no question, no probe boxes) and writes
// nothing into a video or an audio folder.
TEST(PageCommandInTheWindow, WithoutFfmpegSaysSoInOneBoxAndWritesNothing) {
  const std::wstring programs = FreshFolder(L"window_no_ffmpeg_programs");
  ASSERT_TRUE(CopyFileW(TavixExe().c_str(), (programs + L"tavix.exe").c_str(), FALSE));
  const std::wstring missing = FfmpegMissing(programs, L"\r\n");
  const std::wstring storedSource = ReadValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder");
  const std::wstring storedTarget = ReadValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder");
  for (const wchar_t* media : {L"clip.mp4", L"tone.m4a"}) {
    SCOPED_TRACE(Utf8(media));
    const std::wstring folder = ClipFolder(L"window_no_ffmpeg", media, L'a', 2);
    const std::vector<std::wstring> files = FilesIn(folder);
    WriteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder", folder);
    WriteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder", folder);
    RunningTavix tavix;
    ASSERT_TRUE(StartTavix(tavix, L"", L"", true, programs + L"tavix.exe"));
    ASSERT_EQ(ListBoxItems(tavix.window, IDC_FILES).size(), 2u);
    // Posted: the box the command shows would hold a sent click.
    PostMessageW(tavix.window, WM_COMMAND, MAKEWPARAM(IDC_HTML, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(tavix.window, IDC_HTML)));
    HWND box = WaitForMessageBox(tavix.process.dwProcessId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), L"tavix - FFmpeg GUI");
    EXPECT_EQ(MessageBoxText(box), missing);
    AnswerMessageBox(box, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return FindMessageBox(tavix.process.dwProcessId) == nullptr; }));
    // The command has returned once the window answers; nothing else came.
    EXPECT_EQ(ItemText(tavix.window, IDC_STATUS), missing);
    EXPECT_EQ(FindMessageBox(tavix.process.dwProcessId), nullptr);
    EXPECT_TRUE(IsItemEnabled(tavix.window, IDC_HTML));
    EXPECT_EQ(CloseTavix(tavix), 0u);
    EXPECT_EQ(FilesIn(folder), files);
  }
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder", storedSource);
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder", storedTarget);
}

// _START.cmd is tavix's, but the browser line is the user's: a choice made
// in it (another of the listed ones, or a browser of the user's own) stays
// through every later refresh; the rest of the file is written anew.
TEST(RefreshRun, StartScriptKeepsTheUsersBrowser) {
  const std::wstring folder = ClipFolder(L"refresh_start_script", L"clip.mp4", L'a', 1);
  const std::wstring script = folder + L"_START.cmd";
  const Refresh first = RunRefresh(TavixExe(), WithoutBackslash(folder));
  ASSERT_EQ(first.result.exitCode, 0u) << first.result.output;
  const std::string fresh = ReadFileBytes(script);
  const std::string ours = ":: SET BROWSER=FIREFOX\r\n:: SET BROWSER=CHROME\r\nSET BROWSER=MSEDGE\r\n";
  ASSERT_NE(fresh.find(ours), std::string::npos);
  const auto edited = [&](const std::string& lines) {
    std::string text = fresh;
    text.replace(text.find(ours), ours.size(), lines);
    return text;
  };
  const struct {
    const char* what;
    std::string edit;  // the browser lines as the user leaves them
    std::string kept;  // as every refresh after it writes them
  } cases[] = {
      {"another listed browser", "SET BROWSER=FIREFOX\r\n:: SET BROWSER=CHROME\r\n:: SET BROWSER=MSEDGE\r\n",
       "SET BROWSER=FIREFOX\r\n:: SET BROWSER=CHROME\r\n:: SET BROWSER=MSEDGE\r\n"},
      {"a browser of the user's own", ":: SET BROWSER=FIREFOX\r\n:: SET BROWSER=CHROME\r\n:: SET BROWSER=MSEDGE\r\nset browser=brave\r\n",
       ":: SET BROWSER=FIREFOX\r\n:: SET BROWSER=CHROME\r\n:: SET BROWSER=MSEDGE\r\nSET BROWSER=brave\r\n"},
      {"every line commented out: the default program",
       ":: SET BROWSER=FIREFOX\r\n:: SET BROWSER=CHROME\r\n:: SET BROWSER=MSEDGE\r\n",
       ":: SET BROWSER=FIREFOX\r\n:: SET BROWSER=CHROME\r\n:: SET BROWSER=MSEDGE\r\n"},
      {"two set: the later counts", "SET BROWSER=CHROME\r\n:: SET BROWSER=CHROME\r\nSET BROWSER=Firefox\r\n",
       "SET BROWSER=Firefox\r\n:: SET BROWSER=CHROME\r\n:: SET BROWSER=MSEDGE\r\n"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(script, edited(c.edit));
    for (int run = 1; run <= 2; ++run) {
      const Refresh refresh = RunRefresh(TavixExe(), WithoutBackslash(folder));
      EXPECT_EQ(refresh.result.exitCode, 0u) << c.what << ": " << refresh.result.output;
      EXPECT_EQ(ReadFileBytes(script), edited(c.kept)) << c.what << ", refresh " << run;
    }
  }
  // A file of the user's that is gone is tavix's own again.
  DeleteFileW(script.c_str());
  EXPECT_EQ(RunRefresh(TavixExe(), WithoutBackslash(folder)).result.exitCode, 0u);
  EXPECT_EQ(ReadFileBytes(script), fresh);
}

// Two folders whose clips differ in length, refreshed at the same time over
// a few rounds: each page carries its own durations, and the two runs write
// side by side (the wait of one refresh for another is per folder).
TEST(RefreshRun, TwoFoldersAtOnceKeepTheirOwnDurations) {
  constexpr int kClips = 16;
  const std::wstring shortFolder = ClipFolder(L"refresh_pair_3s", L"clip.mp4", L'a', kClips);
  const std::wstring longFolder = ClipFolder(L"refresh_pair_6s", L"clip6s.mp4", L'b', kClips);
  for (int round = 1; round <= 3; ++round) {
    RunningProgram first = StartRefresh(TavixExe(), WithoutBackslash(shortFolder));
    RunningProgram second = StartRefresh(TavixExe(), WithoutBackslash(longFolder));
    if (round == 1) {
      const bool together = WaitForFolders({shortFolder, longFolder}, kRefreshDeadline, [&] {
        return (Exists(shortFolder + L"_video.html.new") && Exists(longFolder + L"_video.html.new")) ||
               !Running(first) || !Running(second);
      });
      EXPECT_TRUE(together && Exists(shortFolder + L"_video.html.new") &&
                  Exists(longFolder + L"_video.html.new"))
          << "awaited: both pages in the making at once";
    }
    const Refresh shortRun = FinishRefresh(first, "3 s clips");
    const Refresh longRun = FinishRefresh(second, "6 s clips");
    EXPECT_EQ(shortRun.result.exitCode, 0u) << "round " << round << ": " << shortRun.result.output;
    EXPECT_EQ(longRun.result.exitCode, 0u) << "round " << round << ": " << longRun.result.output;
    const std::string shortPage = ReadFileBytes(shortFolder + L"_video.html");
    const std::string longPage = ReadFileBytes(longFolder + L"_video.html");
    EXPECT_EQ(Count(shortPage, "<span class=duration>[0:00:03]</span>"), size_t{kClips}) << "round " << round;
    EXPECT_EQ(Count(shortPage, "class=duration"), size_t{kClips}) << "round " << round;
    EXPECT_EQ(Count(longPage, "<span class=duration>[0:00:06]</span>"), size_t{kClips}) << "round " << round;
    EXPECT_EQ(Count(longPage, "class=duration"), size_t{kClips}) << "round " << round;
  }
}

// A second refresh of a folder started while the first writes its page waits
// for it, then writes the page again: both end with 0, the page is whole.
TEST(RefreshRun, SecondRefreshOfAFolderWaitsForTheFirst) {
  constexpr int kClips = 16;
  const std::wstring folder = ClipFolder(L"refresh_twice", L"clip.mp4", L'a', kClips);
  const std::wstring argument = WithoutBackslash(folder);
  RunningProgram first = StartRefresh(TavixExe(), argument);
  const bool writing = WaitForFolders({folder}, kRefreshDeadline, [&] {
    return Exists(folder + L"_video.html.new") || !Running(first);
  });
  ASSERT_TRUE(writing && Running(first)) << "awaited: the first refresh writing its page";
  RunningProgram second = StartRefresh(TavixExe(), argument);
  // Started while the first one still works: the second meets its page.
  EXPECT_TRUE(Running(first)) << "the first refresh ended before the second started";
  const Refresh firstRun = FinishRefresh(first, "first refresh");
  const Refresh secondRun = FinishRefresh(second, "second refresh");
  EXPECT_EQ(firstRun.result.exitCode, 0u) << firstRun.result.output;
  EXPECT_EQ(secondRun.result.exitCode, 0u) << secondRun.result.output;
  EXPECT_TRUE(firstRun.lines.empty());
  EXPECT_TRUE(secondRun.lines.empty());
  const std::string page = ReadFileBytes(folder + L"_video.html");
  EXPECT_EQ(Count(page, "<li>"), size_t{kClips});
  for (int i = 1; i <= kClips; ++i)
    EXPECT_EQ(Count(page, "href=\"" + Utf8(ClipName(L'a', i)) + "\""), 1u) << i;
  EXPECT_EQ(Count(page, "</body></html>"), 1u);
  EXPECT_FALSE(Exists(folder + L"_video.html.new"));
}

// The temporary folder's entries (files and folders) whose names begin with
// `stem`; tavix.exe inherits the test's own temporary folder.
std::vector<std::wstring> TempEntries(const std::wstring& stem) {
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  std::vector<std::wstring> names;
  if (length == 0 || length > MAX_PATH) return names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((std::wstring(temp) + stem + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.push_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// A refresh killed while its FFmpeg runs work (several at once): none of
// them stays running, the old page is as it was, and the next refresh
// removes what the killed one left in the temporary folder and leaves
// nothing of its own there.
TEST(RefreshRun, KilledMidWayLeavesNoFfmpegAndTheNextRunRemovesItsReports) {
  // The recording FFmpeg holds every run for two minutes: whatever the
  // killed refresh started would outlive it by far.
  const std::wstring programs = RecordingPrograms(L"refresh_killed_programs", true);
  ASSERT_FALSE(programs.empty());
  constexpr int kClips = 12;
  const std::wstring folder = ClipFolder(L"refresh_killed", L"clip.mp4", L'k', kClips);
  const std::string oldPage = "var title=\"Old\";\r\n";
  WriteFileBytes(folder + L"_video.html", oldPage);
  WriteFileBytes(programs + L"delayed_runs.txt", "120000");
  RunningProgram killed = StartRefresh(programs + L"tavix.exe", WithoutBackslash(folder));
  ASSERT_TRUE(killed.process);
  const DWORD killedId = killed.processId;
  ASSERT_TRUE(WaitUntil([&] { return !ProcessesNamed(L"FFmpeg.exe", killedId).empty() || !Running(killed); },
                        kRefreshDeadline));
  ASSERT_TRUE(Running(killed)) << "the refresh ended before it could be killed";
  const std::wstring ownFolder = L"tavix-runs-" + std::to_wstring(killedId) + L"-";
  EXPECT_EQ(TempEntries(ownFolder).size(), 1u) << "the run keeps its reports in a folder of its own";
  ASSERT_TRUE(TerminateProcess(killed.process.get(), 1));
  ASSERT_EQ(WaitForSingleObject(killed.process.get(), 20000), WAIT_OBJECT_0);
  EXPECT_TRUE(WaitUntil([&] { return ProcessesNamed(L"FFmpeg.exe", killedId).empty(); }, 30000))
      << "FFmpeg runs of the killed refresh still run";
  for (DWORD left : ProcessesNamed(L"FFmpeg.exe", killedId)) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, left);
    if (process) TerminateProcess(process, 1), CloseHandle(process);
  }
  EXPECT_EQ(ReadFileBytes(folder + L"_video.html"), oldPage);

  DeleteFileW((programs + L"delayed_runs.txt").c_str());
  const Refresh next = RunRefresh(programs + L"tavix.exe", WithoutBackslash(folder));
  EXPECT_EQ(next.result.exitCode, 0u) << next.result.output;
  EXPECT_EQ(Count(ReadFileBytes(folder + L"_video.html"), "<li>"), size_t{kClips});
  EXPECT_TRUE(WaitUntil([] { return TempEntries(L"tavix-runs-").empty(); }, 20000))
      << TempEntries(L"tavix-runs-").size() << " report folders left";
  EXPECT_TRUE(TempEntries(L"tavix" + std::to_wstring(killedId) + L"-").empty());
}

// Every occurrence of `from` in the text replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// What a refresh left: the page, its standard error and exit code with the
// folder's path taken out, every file of the folder, and the FFmpeg runs.
struct RefreshOutcome {
  DWORD exitCode = 0;
  std::vector<std::string> lines;
  std::vector<std::pair<std::wstring, std::string>> files;  // name, bytes
  std::vector<std::string> runs;                            // sorted
  size_t mostAtOnce = 0;  // FFmpeg runs under way at once
};

// The folder's media refreshed with FilesAtOnce = filesAtOnce, through the
// recording FFmpeg: runs whose arguments hold `silent` never run FFmpeg
// (so they fail), and the WebVTT file of `heldVtt` is held open, empty, as
// a player holds it.
// The first `hold` poster runs wait until that many runs are under way.
RefreshOutcome RefreshWith(DWORD filesAtOnce, const std::wstring& programs, const std::wstring& folder,
                           const char* silent, const std::wstring& heldVtt, size_t hold) {
  RefreshOutcome outcome;
  EXPECT_TRUE(WriteFilesAtOnce(filesAtOnce));
  ForgetRecordedCommands(programs);
  CountRunsAtOnce(programs, hold, "-vframes 1");
  WriteFileBytes(programs + L"silent_runs.txt", std::string("100000 0 ") + silent);
  HANDLE held = INVALID_HANDLE_VALUE;
  if (!heldVtt.empty())
    held = CreateFileW((folder + heldVtt).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  const Refresh refresh = RunRefresh(programs + L"tavix.exe", WithoutBackslash(folder));
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  outcome.exitCode = refresh.result.exitCode;
  for (const std::string& line : refresh.lines) outcome.lines.push_back(Replaced(line, Utf8(folder), "FOLDER\\"));
  for (const std::wstring& name : FilesIn(folder)) outcome.files.push_back({name, ReadFileBytes(folder + name)});
  for (const std::string& run : RecordedCommands(programs)) outcome.runs.push_back(Replaced(run, Utf8(folder), "FOLDER\\"));
  outcome.runs = Sorted(outcome.runs);
  outcome.mostAtOnce = MostRunsAtOnce(programs);
  StopCountingRunsAtOnce(programs);
  return outcome;
}

// Two copies of one folder, refreshed one run after the other (FilesAtOnce
// 1) and several at once (the default: one per logical processor; and 3):
// the same page byte for byte, the same companion files, the same lines on
// standard error in the same order, the same exit code and the same FFmpeg
// runs, also where items lack their data: a clip whose every run fails, a
// WebVTT file FFmpeg cannot write, a cover that cannot be made. As many
// runs are under way at once as the setting asks for, and never more.
TEST(RefreshRun, SeveralRunsAtOnceGiveThePageOfOneAfterTheOther) {
  const std::wstring programs = RecordingPrograms(L"refresh_at_once_programs", true);
  ASSERT_FALSE(programs.empty());
  struct Folder {
    const char* what;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> media;  // test media, name
    bool subtitled;   // a01.mp4 and a03.mp4 are made with a subtitle stream
    const char* silent;
    const wchar_t* heldVtt;
    size_t failures;  // lines on standard error
  };
  const Folder folders[] = {
      {"video page",
       {{L"clip6s.mp4", L"a02.mp4"}, {L"clip.webm", L"a02.webm"}, {L"clip.mp4", L"a04.mp4"},
        {L"clip6s.mp4", L"a05.mp4"}, {L"clip.mp4", L"a06.mp4"}, {L"clip.webm", L"a07.webm"}},
       true, "a04.mp4\"", L"a03.vtt", 5},
      {"audio page",
       {{L"tone.m4a", L"b01.m4a"}, {L"cover.mp3", L"b02.mp3"}, {L"tone.mp3", L"b03.mp3"},
        {L"cover.mp3", L"b04.mp3"}, {L"tone.m4a", L"b05.m4a"}, {L"cover.mp3", L"b06.mp3"}},
       false, "b04.mp3\"", L"", 2},
  };
  for (const Folder& f : folders) {
    SCOPED_TRACE(f.what);
    std::vector<RefreshOutcome> outcomes;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const size_t processors = system.dwNumberOfProcessors < 63 ? system.dwNumberOfProcessors : 63;
    for (DWORD atOnce : {1u, 0u, 3u}) {
      const std::wstring folder = FreshFolder(L"refresh_at_once_" + std::to_wstring(atOnce));
      for (const auto& [media, name] : f.media) CopyMedia(media, folder + name);
      if (f.subtitled)
        for (const wchar_t* name : {L"a01.mp4", L"a03.mp4"}) {
          const ProgramResult made = RunFfmpegTool(L"-y -loglevel error -i " + Quoted(TestMedia(L"with_srt.mkv")) +
                                                   L" -map 0 -c:v copy -c:a copy -c:s mov_text " +
                                                   Quoted(folder + name));
          ASSERT_TRUE(made.started && made.exitCode == 0) << made.output;
        }
      WriteFileBytes(folder + (f.subtitled ? L"_video.html" : L"_audio.html"), "var title=\"Kept\";\r\n");
      // The video page's posters are held until as many runs as asked for
      // are under way (two of one per logical processor).
      const size_t asked = atOnce == 0 ? processors : atOnce;
      const size_t held = f.subtitled ? (asked < 2 ? asked : atOnce == 0 ? 2 : asked) : 0;
      outcomes.push_back(RefreshWith(atOnce, programs, folder, f.silent, f.heldVtt, held));
      SCOPED_TRACE(testing::Message() << "FilesAtOnce " << atOnce);
      EXPECT_LE(outcomes.back().mostAtOnce, asked);
      EXPECT_GE(outcomes.back().mostAtOnce, held);
      EXPECT_GE(outcomes.back().mostAtOnce, 1u);
    }
    WriteFilesAtOnce(0);
    const RefreshOutcome& one = outcomes[0];
    EXPECT_EQ(one.exitCode, 6u);
    EXPECT_EQ(one.lines.size(), f.failures) << testing::PrintToString(one.lines);
    for (size_t i = 1; i < outcomes.size(); ++i) {
      SCOPED_TRACE(i == 1 ? "one per logical processor" : "three at once");
      EXPECT_EQ(outcomes[i].exitCode, one.exitCode);
      EXPECT_EQ(outcomes[i].lines, one.lines);
      EXPECT_EQ(outcomes[i].runs, one.runs);
      EXPECT_EQ(outcomes[i].files.size(), one.files.size());
      for (size_t k = 0; k < one.files.size() && k < outcomes[i].files.size(); ++k) {
        EXPECT_EQ(outcomes[i].files[k].first, one.files[k].first);
        EXPECT_TRUE(outcomes[i].files[k].second == one.files[k].second) << Utf8(one.files[k].first) << " differs";
      }
    }
  }
}

// The window, where someone watches, keeps the probe's "ERROR" box; it too
// tries a probe that never ran once more first.
TEST(ProbeFailureInTheWindow, ShowsTheErrorBoxAfterTheRetry) {
  const std::wstring programs = RecordingPrograms(L"window_silent_programs", true);
  ASSERT_FALSE(programs.empty());
  const std::wstring folder = ClipFolder(L"window_silent", L"clip.mp4", L'a', 1);
  // A page title of the owner's: no title dialog.
  WriteFileBytes(folder + L"_video.html", "\xEF\xBB\xBF<script>\r\nvar title=\"Ferien\";\r\n");
  WriteFileBytes(programs + L"silent_runs.txt", "1000 0 null NUL");
  const std::wstring storedSource = ReadValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder");
  const std::wstring storedTarget = ReadValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder");
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder", folder);
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder", folder);
  CloseStrayExplorerWindows();

  RunningTavix tavix;
  ASSERT_TRUE(StartTavix(tavix, L"", L"", true, programs + L"tavix.exe"));
  PostMessageW(tavix.window, WM_COMMAND, MAKEWPARAM(IDC_HTML, BN_CLICKED), 0);
  // The question, then one box per failed probe: the page head's stream
  // probe, the item's stream and duration probes.
  std::vector<std::wstring> seen;
  for (int i = 0; i < 4; ++i) {
    HWND box = WaitForMessageBox(tavix.process.dwProcessId, 60000);
    if (!box) break;
    seen.push_back(TextOf(box) + L" | " + MessageBoxText(box));
    AnswerMessageBox(box, i == 0 ? IDYES : IDOK);
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < 20000) WaitForSingleObject(tavix.process.hProcess, 20);
  }
  if (HWND explorer = WaitForExplorerWindow()) CloseExplorerWindow(explorer);
  EXPECT_EQ(CloseTavix(tavix, 30000), 0u);
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"SourceFolder", storedSource);
  WriteValue(HKEY_CURRENT_USER, kTavixKey, L"TargetFolder", storedTarget);
  const std::vector<std::wstring> expected = {
      L"HTML media player | Create a HTML media player in the source folder?\r\r(Will modify the "
      L"files in the SOURCE folder!)",
      L"Detecting Streams | ERROR", L"Detecting Streams | ERROR", L"Detecting Duration | ERROR"};
  EXPECT_EQ(seen, expected);
  size_t probes = 0;
  for (const std::string& line : RecordedCommands(programs))
    if (line.find("null NUL") != std::string::npos) ++probes;
  EXPECT_EQ(probes, 6u) << "each of the three probes twice";
  EXPECT_EQ(Count(ReadFileBytes(folder + L"_video.html"), "href=\"a01.mp4\""), 1u);
}

}  // namespace
