// "Save batch as script...": the script's text to the character, and the
// script run by Wine's cmd.exe against the batch itself on files whose names
// cmd.exe treats specially.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "extras_fixture.h"
#include "mainwindow/batch.h"
#include "jobs/batch_script.h"
#include "jobs/command_builder.h"
#include "batch_script_fixture.h"
#include "main_dialog_test_common.h"
#include "mainwindow/control_ids.h"
#include "support/media_check.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/window_driver.h"

namespace {

TEST(BatchScriptText, EscapesForCmdExe) {
  const struct {
    const wchar_t* command;
    const wchar_t* line;
  } commands[] = {
      {L"FFmpeg.exe -y -i \"C:\\v\\100% & (more).mkv\" \"D:\\o\\_NEW-100% & (more).mkv\"",
       L"FFmpeg.exe -y -i \"C:\\v\\100%% & (more).mkv\" \"D:\\o\\_NEW-100%% & (more).mkv\""},
      // Outside quotes cmd.exe would act on these; FFmpeg must get them as typed.
      {L"FFmpeg.exe -metadata title=A&B|C<D>E^F -vf \"drawtext=text=50%\" x",
       L"FFmpeg.exe -metadata title=A^&B^|C^<D^>E^^F -vf \"drawtext=text=50%%\" x"},
      {L"a!b(c)'d %PATH%", L"a!b(c)'d %%PATH%%"},
  };
  for (const auto& row : commands) EXPECT_EQ(ScriptCommandLine(row.command), row.line);
  // The program folder's CD line: inside its quotes only % is doubled.
  const std::wstring script = BatchScriptText({}, L"C:\\A&B^C (1) it's! 100%\\");
  EXPECT_NE(script.find(L"\r\nCD /D \"C:\\A&B^C (1) it's! 100%%\\\"\r\n"), std::wstring::npos)
      << Utf8(script);
  EXPECT_EQ(ScriptEchoText(L"a%b&c^d!e(f)g'h|<>.mkv"), L"a%%b^&c^^d!e^(f^)g'h^|^<^>.mkv");
}

TEST(BatchScriptText, ToTheCharacter) {
  const std::wstring name = L"a%b&c^d!e(f)g'h \u0416\u0443\u043A \U0001F3AC.mkv";
  const std::vector<ScriptEntry> entries = {
      {name,
       {{L"FFmpeg.exe -y -i \"C:\\v\\" + name + L"\" \"D:\\o\\_NEW-" + name + L"\"", 0},
        {L"FFmpeg.exe -y -i \"C:\\v\\" + name + L"\" -vn -an -c:s srt \"D:\\o\\x.srt\"", 1},
        {L"FFmpeg.exe -y -i \"C:\\v\\" + name + L"\" -vn -an -c:s srt -map 0:s:1 \"D:\\o\\x.2.srt\"", 1},
        {L"FFmpeg.exe -y -i \"C:\\v\\" + name + L"\" -vn -an -c:s webvtt \"D:\\o\\x.vtt\"", 2}}},
      {L"skipped.mp4", {}},
      {L"plain.mp4", {{L"FFmpeg.exe -y -i \"C:\\v\\plain.mp4\" \"D:\\o\\_NEW-plain.mp4\"", 0}}},
  };
  const std::wstring quotedName = L"a%%b&c^d!e(f)g'h \u0416\u0443\u043A \U0001F3AC.mkv";
  const std::wstring echoedName = L"a%%b^&c^^d!e^(f^)g'h \u0416\u0443\u043A \U0001F3AC.mkv";
  const std::wstring body =
      L"@ECHO OFF\r\n"
      L"CHCP 65001 >NUL\r\n"
      L"SETLOCAL DISABLEDELAYEDEXPANSION\r\n"
      L"CD /D \"C:\\Tools\\100%% tavix\\\"\r\n"
      L"ECHO [1/2] " + echoedName + L"\r\n"
      L"FFmpeg.exe -y -i \"C:\\v\\" + quotedName + L"\" \"D:\\o\\_NEW-" + quotedName + L"\"\r\n"
      L"IF ERRORLEVEL 1 GOTO failed1\r\n"
      L"IF NOT ERRORLEVEL 0 GOTO failed1\r\n"
      L"FFmpeg.exe -y -i \"C:\\v\\" + quotedName + L"\" -vn -an -c:s srt \"D:\\o\\x.srt\"\r\n"
      L"IF ERRORLEVEL 1 GOTO series1\r\n"
      L"IF NOT ERRORLEVEL 0 GOTO series1\r\n"
      L"FFmpeg.exe -y -i \"C:\\v\\" + quotedName + L"\" -vn -an -c:s srt -map 0:s:1 \"D:\\o\\x.2.srt\"\r\n"
      L":series1\r\n"
      L"FFmpeg.exe -y -i \"C:\\v\\" + quotedName + L"\" -vn -an -c:s webvtt \"D:\\o\\x.vtt\"\r\n"
      L":series2\r\n"
      L"ECHO [2/2] plain.mp4\r\n"
      L"FFmpeg.exe -y -i \"C:\\v\\plain.mp4\" \"D:\\o\\_NEW-plain.mp4\"\r\n"
      L"IF ERRORLEVEL 1 GOTO failed2\r\n"
      L"IF NOT ERRORLEVEL 0 GOTO failed2\r\n";
  const bool german = uiGerman;
  uiGerman = false;
  EXPECT_EQ(BatchScriptText(entries, L"C:\\Tools\\100% tavix\\"),
            body +
                L"ECHO tavix: 2 file(s) done.\r\n"
                L"EXIT /B 0\r\n"
                L":failed1\r\n"
                L"ECHO tavix: stopped at " + echoedName + L"\r\n"
                L"EXIT /B 1\r\n"
                L":failed2\r\n"
                L"ECHO tavix: stopped at plain.mp4\r\n"
                L"EXIT /B 1\r\n");
  uiGerman = true;
  EXPECT_EQ(BatchScriptText(entries, L"C:\\Tools\\100% tavix\\"),
            body +
                L"ECHO tavix: 2 Datei(en) erledigt.\r\n"
                L"EXIT /B 0\r\n"
                L":failed1\r\n"
                L"ECHO tavix: abgebrochen bei " + echoedName + L"\r\n"
                L"EXIT /B 1\r\n"
                L":failed2\r\n"
                L"ECHO tavix: abgebrochen bei plain.mp4\r\n"
                L"EXIT /B 1\r\n");
  uiGerman = german;
}

// Copies with the subtitle follow-ups (a series that ends at the missing
// second stream), then M4A with -R128 (its analysis runs while the script is
// written; the script holds the measured values).
TEST_F(BatchScriptTest, RunByCmdExeLeavesWhatTheBatchLeaves) {
  const std::vector<std::wstring> names = {L"%PATH% (1).mkv", L"a%b&c^d!e(f)g'h.mkv",
                                           L"x & y!.mkv"};
  CopyWithSubtitles();
  const std::vector<std::wstring> expected = CopiesWithSubtitles(names);
  CompareWithTheBatch(L"copy", names, expected);
  extractSubtitles = false;
  if (HasFatalFailure()) return;

  SetOptions = [this] {
    Kind(IDC_M4A);
    Extra(L"-R128=-16");
  };
  CompareWithTheBatch(L"r128", {L"100% & more.mkv", L"b^(2)!.mkv"},
                      {OutputPrefix() + L"100% & more.m4a", OutputPrefix() + L"b^(2)!.m4a"});
}

// tavix's own folder may be named with any character a folder takes; the
// script changes to it, so FFmpeg.exe is found there and only there (the
// script runs from a folder without one).
TEST_F(BatchScriptTest, RunsFromAProgramFolderNamedWithCmdCharacters) {
  const std::wstring programs = Folder(L"prog A&B^C (1) it's! 100%");
  const std::wstring ffmpeg = BinFolder() + L"FFmpeg.exe";
  // A copy, not a link: Wine would count a link as the FFmpeg.exe that other
  // tests run at the same time, and refuse to remove it next time.
  ASSERT_TRUE(CopyFileW(ffmpeg.c_str(), (programs + L"FFmpeg.exe").c_str(), FALSE))
      << "FFmpeg.exe into " << Utf8(programs) << ": error " << GetLastError();
  const std::wstring source = Folder(L"progdir_src");
  const std::wstring target = Folder(L"progdir_out");
  CopyMedia(L"clip.mkv", source, L"a&b.mkv");
  if (HasFatalFailure()) return;
  SetOptions = [this] {
    Kind(IDC_VIDEO_COPY);
    AudioCopy(true);
  };
  programFolder = programs;
  const std::wstring script = ExportScript(source, target, {L"a&b.mkv"});
  programFolder = BinFolder();
  const std::string text = ReadFileBytes(script);
  std::wstring quoted = programs;
  quoted.replace(quoted.find(L'%'), 1, L"%%");
  EXPECT_NE(text.find("\r\nCD /D \"" + Utf8(quoted) + "\"\r\n"), std::string::npos) << text;
  const ProgramResult run = RunScript(script, Folder(L"progdir_elsewhere"));
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0u) << run.output << text;
  EXPECT_TRUE(ProbeFile(target + OutputPrefix() + L"a&b.mkv").ok) << run.output;
}

TEST_F(BatchScriptTest, FailingFileStopsTheScriptWithItsName) {
  const std::wstring source = Folder(L"fail_src");
  const std::wstring target = Folder(L"fail_out");
  CopyMedia(L"clip.mkv", source, L"a.mkv");
  WriteFileBytes(source + L"b&(1)%.mkv", "not a video");
  CopyMedia(L"clip.mkv", source, L"c.mkv");
  if (HasFatalFailure()) return;
  SetOptions = [this] {
    Kind(IDC_VIDEO_COPY);
    AudioCopy(true);
  };
  const std::wstring script = ExportScript(source, target, {L"a.mkv", L"b&(1)%.mkv", L"c.mkv"});
  const ProgramResult run = RunScript(script);
  ASSERT_TRUE(run.started);
  EXPECT_NE(run.exitCode, 0u);
  EXPECT_NE(run.output.find("tavix: stopped at b&(1)%.mkv"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("file(s) done"), std::string::npos) << run.output;
  EXPECT_EQ(FilesIn(target), (std::vector<std::wstring>{OutputPrefix() + L"a.mkv", kBatchScriptName}));
}

// The two checks the script writes after each command, run by cmd.exe: a
// crash (a negative exit code) stops it as an error code of 1 and more does.
TEST_F(BatchScriptTest, FailureChecksSeeNegativeAndPositiveCodes) {
  const std::wstring folder = Folder(L"failure_checks");
  const struct {
    const wchar_t* code;
    bool stops;
  } cases[] = {{L"0", false}, {L"1", true}, {L"255", true}, {L"-1", true}, {L"-1073741819", true}};
  for (const auto& c : cases) {
    const std::wstring script = folder + L"check.cmd";
    const std::string probe = "\"" + Utf8(BinFolder()) + "console_probe.exe\" \"" + Utf8(folder) +
                              "report.txt\" " + Utf8(c.code);
    WriteFileBytes(script, "@ECHO OFF\r\n" + probe + "\r\n" +
                               WideToUtf8(OnFailureGoTo(L"failed1")) +
                               "ECHO went on\r\nEXIT /B 0\r\n:failed1\r\nECHO stopped\r\nEXIT /B 1\r\n");
    const ProgramResult run = RunScript(script);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, c.stops ? 1u : 0u) << Utf8(c.code) << run.output;
    EXPECT_NE(run.output.find(c.stops ? "stopped" : "went on"), std::string::npos) << run.output;
  }
}

// Shift held opens a command for editing before it runs; while the script
// is written nothing runs, so no editor opens.
TEST_F(BatchScriptTest, HeldShiftOpensNoEditorWhileTheScriptIsWritten) {
  const std::wstring source = Folder(L"shift_src");
  const std::wstring target = Folder(L"shift_out");
  CopyMedia(L"clip.mkv", source);
  if (HasFatalFailure()) return;
  SetOptions = [this] {
    Kind(IDC_VIDEO_COPY);
    AudioCopy(true);
  };
  UseFiles(source, target, {L"clip.mkv"});
  SetOptions();
  std::wstring script;
  std::vector<SeenWindow> seen;
  {
    // An editor that did open is cancelled, so the test ends at once.
    WindowAnswerer answerer(IDOK, Expect(L"FFmpeg: Edit arguments", L"FFmpeg: Parameter bearbeiten"),
                            IDCANCEL);
    ShiftHeld shift;
    script = WriteBatchScript(dialog);
    seen = answerer.Seen();
  }
  EXPECT_TRUE(seen.empty()) << Utf8(seen[0].caption);
  ASSERT_EQ(script, target + kBatchScriptName);
  EXPECT_NE(ReadFileBytes(script).find("\r\nECHO [1/1] clip.mkv\r\nFFmpeg.exe -y -i \""),
            std::string::npos)
      << ReadFileBytes(script);
}

TEST_F(BatchScriptTest, SystemMenuItemAfterYouTubeWritesTheFileAndShowsIt) {
  HMENU menu = GetSystemMenu(dialog, FALSE);
  const int count = GetMenuItemCount(menu);
  int youtube = -1;
  for (int i = 0; i < count; ++i)
    if (GetMenuItemID(menu, i) == static_cast<UINT>(IDM_YOUTUBE)) youtube = i;
  ASSERT_GE(youtube, 0);
  ASSERT_LT(youtube + 1, count);
  EXPECT_EQ(GetMenuItemID(menu, youtube + 1), static_cast<UINT>(IDM_SAVE_SCRIPT));
  wchar_t text[100] = {};
  GetMenuStringW(menu, IDM_SAVE_SCRIPT, text, 100, MF_BYCOMMAND);
  EXPECT_STREQ(text, Expect(L"Save batch as script...", L"Stapel als Skript speichern..."));

  const std::wstring source = Folder(L"menu_src");
  const std::wstring target = Folder(L"menu_out");
  CopyMedia(L"clip.mkv", source);
  if (HasFatalFailure()) return;
  UseFiles(source, target, {L"clip.mkv"});
  Kind(IDC_VIDEO_COPY);
  AudioCopy(true);
  // As the system menu sends it: posted on as WM_COMMAND.
  SendMessageW(dialog, WM_SYSCOMMAND, IDM_SAVE_SCRIPT, 0);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  HWND explorer = WaitForExplorerWindow();
  EXPECT_NE(explorer, nullptr);
  if (explorer) CloseExplorerWindow(explorer);
  EXPECT_EQ(FilesIn(target), std::vector<std::wstring>{kBatchScriptName});
  const std::string script = ReadFileBytes(target + kBatchScriptName);
  // Plain UTF-8: cmd.exe would read a byte-order mark as part of the first command.
  EXPECT_EQ(script.rfind("@ECHO OFF\r\nCHCP 65001 >NUL\r\n", 0), 0u) << script;
  EXPECT_NE(script.find("FFmpeg.exe -y -i \"" + Utf8(source) + "clip.mkv\"  -c:v copy -map 0 -c copy "
                        "-ignore_unknown \"" + Utf8(target) + Utf8(OutputPrefix()) + "clip.mkv\"\r\n"
                        "IF ERRORLEVEL 1 GOTO failed1\r\nIF NOT ERRORLEVEL 0 GOTO failed1\r\n"),
            std::string::npos)
      << script;
  // Nothing ran and the window is ready again.
  EXPECT_TRUE(IsItemEnabled(dialog, IDOK));
}

}  // namespace

namespace {

// Every file's chapters come from the same temporary file, which the next
// file overwrites: the script keeps a copy per file beside itself.
TEST_F(BatchScriptTest, ChapterFilesKeptPerEntry) {
  const std::wstring source = Folder(L"chapters_src");
  const std::wstring target = Folder(L"chapters_out");
  CopyMedia(L"clip.mkv", source, L"a.mkv");
  CopyMedia(L"long.mp4", source, L"b.mkv");
  if (HasFatalFailure()) return;
  // The copy of a script saved here before is replaced.
  WriteFileBytes(target + L"_tavixBatch-chapters1.txt", "stale");
  SetOptions = [this] { Extra(L"-chapters"); };
  const std::wstring script = ExportScript(source, target, {L"a.mkv", L"b.mkv"});
  EXPECT_EQ(FilesIn(target), (std::vector<std::wstring>{L"_tavixBatch-chapters1.txt",
                                                        L"_tavixBatch-chapters2.txt",
                                                        kBatchScriptName}));
  const std::string text = ReadFileBytes(script);
  for (const char* n : {"1", "2"})
    EXPECT_NE(text.find(" -i \"" + Utf8(target) + "_tavixBatch-chapters" + n +
                        ".txt\" -map_metadata 1 "),
              std::string::npos)
        << text;
  EXPECT_NE(ReadFileBytes(target + L"_tavixBatch-chapters1.txt").find("END=3000"), std::string::npos);
  EXPECT_NE(ReadFileBytes(target + L"_tavixBatch-chapters2.txt").find("END=20000"), std::string::npos);
}

}  // namespace

namespace {

// In capture mode the script holds the recording, and the window stays as
// it is (a recording would minimise it).
TEST_F(BatchScriptTest, CaptureModeWritesTheRecording) {
  const std::wstring target = Folder(L"capture_out");
  UseFolders(dialog, Folder(L"capture_src"), target);
  SendCommand(dialog, IDC_MONITOR);
  ASSERT_TRUE(captureMode);
  // Under Wine no capture device exists: the no-audio entry is chosen.
  const std::wstring script = ExportScript(Folder(L"capture_src"), target, {});
  SendCommand(dialog, IDC_MONITOR);
  EXPECT_FALSE(captureMode);
  EXPECT_FALSE(IsIconic(dialog));
  const std::string text = ReadFileBytes(script);
  const std::string head = "ECHO [1/1] ScreenCapture\r\nFFmpeg.exe -y -f gdigrab -i desktop  -an -r 16  "
                           "-f mp4 \"" + Utf8(target) + "\\";
  EXPECT_NE(text.find(head), std::string::npos) << text;
  EXPECT_NE(text.find("-ScreenCapture.mp4\"\r\nIF ERRORLEVEL 1 GOTO failed1\r\n"
                      "IF NOT ERRORLEVEL 0 GOTO failed1\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(FilesIn(target), std::vector<std::wstring>{kBatchScriptName});
}

}  // namespace
