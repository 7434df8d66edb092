// Start-up: UI language, the "en" switch, the folder form and its syntax
// message, the template size, and the main window of the real tavix.exe.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "core/startup.h"
#include "mainwindow/control_ids.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/text_lines.h"
#include "support/window_driver.h"

namespace {

// Runs the start-up probe (tavix's own start-up steps, up to the dialog)
// and returns what it decided.
std::map<std::string, std::string> Probe(const std::wstring& arguments) {
  ProgramResult run = RunProgram(Quoted(BinFolder() + L"startup_probe.exe") + L" " + arguments,
                                 30000);
  std::map<std::string, std::string> values;
  EXPECT_TRUE(run.started);
  size_t start = 0;
  while (start < run.output.size()) {
    size_t end = run.output.find('\n', start);
    if (end == std::string::npos) end = run.output.size();
    const std::string line = run.output.substr(start, end - start);
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    start = end + 1;
  }
  values["exit"] = std::to_string(run.exitCode);
  return values;
}

TEST(StartArguments, LanguageSwitchAndFolderForm) {
  const std::wstring media = FreshFolder(L"startup_media");
  CreateDirectoryW((media + L"Holiday").c_str(), nullptr);
  const std::string mediaUtf8 = Utf8(media);

  // This program runs once under an English and once under a German locale.
  const char* system = TestRunsGerman() ? "1" : "0";
  struct Case {
    const char* name;
    std::wstring arguments;
    const char* uiGerman;
    const char* htmlRefreshMode;
    std::string sourceFolder;
  } cases[] = {
      {"no argument", L"", system, "0", ""},
      {"en", L"en", "0", "0", ""},
      // Upper-case EN is a folder; its parent is the root of the drive.
      {"EN is a folder", L"EN", system, "1", "EN"},
      // The switch needs exactly one argument.
      {"en with a second argument", L"en second", system, "1", "en"},
      // "...\Holiday\" in quotes arrives as ...\Holiday" (trailing quote).
      {"quoted folder with trailing backslash", L"\"" + media + L"Holiday\\\"", system, "1",
       mediaUtf8 + "Holiday"},
      // A batch line "... \"%%~dpi\" 2>>log": cmd.exe takes the redirection
      // away and leaves the blank before it inside the open quote.
      {"quoted folder with trailing backslash, then a blank", L"\"" + media + L"Holiday\\\" ",
       system, "1", mediaUtf8 + "Holiday"},
      {"folder without quotes", media + L"Holiday", system, "1", mediaUtf8 + "Holiday"},
  };
  for (const Case& c : cases) {
    auto values = Probe(c.arguments);
    EXPECT_EQ(values["go"], "1") << c.name;
    EXPECT_EQ(values["uiGerman"], c.uiGerman) << c.name;
    EXPECT_EQ(values["htmlRefreshMode"], c.htmlRefreshMode) << c.name;
    EXPECT_EQ(values["sourceFolder"], c.sourceFolder) << c.name;
  }
}

TEST(StartArguments, GridUnitAndProgramFilesFolders) {
  auto values = Probe(L"");
  const int expectedUnit = MulDiv(HIWORD(GetDialogBaseUnits()), 5, 16);
  EXPECT_EQ(values["dialogUnit"], std::to_string(expectedUnit));
  wchar_t programFiles[MAX_PATH] = {}, programFilesX86[MAX_PATH] = {};
  ExpandEnvironmentStringsW(L"%ProgramW6432%\\", programFiles, MAX_PATH);
  ExpandEnvironmentStringsW(L"%ProgramFiles(x86)%\\", programFilesX86, MAX_PATH);
  EXPECT_EQ(values["programFilesDir"], Utf8(programFiles));
  EXPECT_EQ(values["programFilesX86Dir"], Utf8(programFilesX86));
  EXPECT_NE(values["programFilesDir"].find('\\'), std::string::npos);
  EXPECT_EQ(values["programFilesDir"].find('%'), std::string::npos);
}

std::wstring ExpectedSyntaxMessage() {
  return L"Syntax (HTML page):\r\r"
         L"  tavix.exe [SourceFolder]\r\r\r"
         L"BAT for recursive media-HTML updates\r"
         L":: -=-=-C-U-T-=-=-=-=-=-=-=-=-=-=-=-=-=-C-U-T-=-=-\r"
         L"@echo off\r"
         L"set HTML=_video.html\r"
         L":: set HTML=_audio.html\r"
         L"set StartFolder=%~dp0\r"
         L"\r"
         L"echo Update recursively all %HTML% pages using tavix\r"
         L"echo Start folder^: \"%StartFolder%\"\r"
         L"echo.\r"
         L"pause\r"
         L"echo.\r"
         L"\r"
         L"set tavix=%ProgramFiles%\\Orvane\\tavix\\tavix.exe\r"
         L"for /d /r \"%StartFolder%\" %%i in (%HTML%) do (\r"
         L"  if exist \"%%~fxi\" echo Processing %HTML% in \"%%~fxi\"\r"
         L"  if exist \"%%~fxi\" \"%tavix%\" \"%%~dpi\"\r"
         L")\r"
         L"echo DONE.\r"
         L"echo.\r"
         L"pause\r"
         L":: -=-=-C-U-T-=-=-=-=-=-=-=-=-=-=-=-=-=-C-U-T-=-=-";
}

// The folder form whose parent is missing: a run that has a standard error
// (a batch file's, a pipe, NUL) gets the syntax help there, line by line with
// CR LF, shows no box and ends with 1 by itself; so does one started from a
// console without a redirection, which gets it in that console; one started
// with neither (from Explorer) shows the box.
TEST(Tavix, MissingFolderShowsTheSyntaxMessageAndExitsWithOne) {
  EXPECT_EQ(SyntaxMessageText(), ExpectedSyntaxMessage());
  {
    std::string lines;
    for (wchar_t c : ExpectedSyntaxMessage()) lines += c == L'\r' ? std::string("\r\n") : std::string(1, static_cast<char>(c));
    lines += "\r\n";
    for (const wchar_t* argument : {L"Z:\\nope\\child", L"\"Z:\\no such place\\Holiday\\\""}) {
      RunningProgram run = StartProgram(Quoted(TavixExe()) + L" " + argument, L"", L"", true);
      const ProgramResult result = FinishProgram(run, 60000);
      EXPECT_FALSE(result.timedOut) << "waits for someone: " << Utf8(argument);
      EXPECT_EQ(result.exitCode, 1u) << Utf8(argument);
      EXPECT_EQ(result.output, lines) << Utf8(argument);
    }
  }
  for (const wchar_t* argument : {L"Z:\\nope\\child", L"\"Z:\\no such place\\Holiday\\\""}) {
    // As a batch file without "2>>log" starts a program of the GUI
    // subsystem: no standard handles, a console to attach to.
    const std::vector<std::string> lines =
        RunFromConsole(L"none", Quoted(TavixExe()) + L" " + argument,
                       FreshFolder(L"startup_console") + L"report.txt");
    ASSERT_GE(lines.size(), 3u) << Utf8(argument);
    ASSERT_EQ(lines[0], "exit=1") << "timeout: it waited for someone; " << Utf8(argument);
    EXPECT_EQ(lines[1], "windows=0") << Utf8(argument);
    ASSERT_EQ(lines[2], "console=1") << "the helper had no console";
    std::vector<std::string> rows;
    for (const std::string& row : SplitLines(Utf8(ExpectedSyntaxMessage()), "\r"))
      rows.push_back("screen=" + row);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), rows) << Utf8(argument);
  }
  {
    // As Explorer starts a program: no standard handles at all.
    RunningTavix tavix;
    std::wstring line = Quoted(TavixExe()) + L" \"Z:\\no such place\\really not\\Holiday\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               BinFolder().c_str(), &si, &tavix.process));
    HWND box = WaitForMessageBox(tavix.process.dwProcessId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), L"tavix - FFmpeg GUI");
    EXPECT_EQ(MessageBoxText(box), ExpectedSyntaxMessage());  // English in both languages
    EXPECT_EQ(WaitForMainWindow(tavix.process.dwProcessId, 300), nullptr);
    AnswerMessageBox(box, IDOK);
    EXPECT_EQ(WaitForExit(tavix), 1u);
  }
}

TEST(Tavix, ShowsItsWindowInTheUserLanguage) {
  const bool german = TestRunsGerman();
  struct Case {
    const char* name;
    std::wstring arguments;
    const wchar_t* okText;
    const wchar_t* cancelText;
  } cases[] = {
      {"no argument", L"", german ? L"&OK: Kodieren..." : L"&OK: Encode...",
       german ? L"Abbrechen" : L"Cancel"},
      {"en", L"en", L"&OK: Encode...", L"Cancel"},
  };
  for (const Case& c : cases) {
    RunningTavix tavix;
    ASSERT_TRUE(StartTavix(tavix, c.arguments)) << c.name;
    EXPECT_EQ(ItemText(tavix.window, IDOK), c.okText) << c.name;
    EXPECT_EQ(ItemText(tavix.window, IDCANCEL), c.cancelText) << c.name;

    // The client area holds the 130 x 80 grid steps of the layout (650 x 400
    // at 100 %), whatever the width of the system font (Wine's is 7, not 8).
    const LONG base = GetDialogBaseUnits();
    const int unit = MulDiv(HIWORD(base), 5, 16);
    RECT client;
    GetClientRect(tavix.window, &client);
    EXPECT_GE(client.right, 130 * unit) << c.name;
    EXPECT_LT(client.right, 130 * unit + LOWORD(base) / 4 + 2) << c.name;
    EXPECT_GE(client.bottom, 80 * unit) << c.name;
    EXPECT_LT(client.bottom, 80 * unit + HIWORD(base) / 8 + 2) << c.name;
    const LONG style = GetWindowLongW(tavix.window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(GetWindowLongW(tavix.window, GWL_EXSTYLE) & WS_EX_APPWINDOW);

    EXPECT_EQ(CloseTavix(tavix), 0u) << c.name;
  }
}

// The status field says whether FFmpeg.exe is there; without it, OK and Test
// say the same in a box and run nothing.
TEST(Tavix, StatusSaysWhetherFfmpegIsThere) {
  const bool german = TestRunsGerman();
  {
    RunningTavix tavix;
    ASSERT_TRUE(StartTavix(tavix, L""));
    EXPECT_EQ(ItemText(tavix.window, IDC_STATUS), german ? L"FFmpeg bereit." : L"FFmpeg ready.");
    EXPECT_EQ(CloseTavix(tavix), 0u);
  }
  const std::wstring folder = FreshFolder(L"startup_no_ffmpeg");
  ASSERT_TRUE(CopyFileW(TavixExe().c_str(), (folder + L"tavix.exe").c_str(), FALSE));
  const std::wstring missing =
      german ? L"FFmpeg.exe fehlt. tavix hat es neben tavix.exe gesucht in\r\n" + folder +
                   L"\r\nLegen Sie FFmpeg.exe (aus dem Ordner bin einer 64-Bit-Ausgabe von FFmpeg) "
                   L"in diesen Ordner."
             : L"FFmpeg.exe is missing. tavix looked for it beside tavix.exe in\r\n" + folder +
                   L"\r\nPut FFmpeg.exe (from the bin folder of a 64-bit FFmpeg build) into that "
                   L"folder.";
  RunningTavix tavix;
  ASSERT_TRUE(StartTavix(tavix, L"", L"", true, folder + L"tavix.exe"));
  EXPECT_EQ(ItemText(tavix.window, IDC_STATUS), missing);
  for (int button : {IDOK, IDC_TEST}) {
    // Posted: the box the command shows would hold a sent click.
    PostMessageW(tavix.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(tavix.window, button)));
    HWND box = WaitForMessageBox(tavix.process.dwProcessId);
    ASSERT_NE(box, nullptr) << button;
    EXPECT_EQ(MessageBoxText(box), missing) << button;
    EXPECT_EQ(TextOf(box), L"tavix - FFmpeg GUI") << button;
    AnswerMessageBox(box, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return FindMessageBox(tavix.process.dwProcessId) == nullptr; }));
    // The command has returned once the window answers; nothing else came.
    EXPECT_EQ(ItemText(tavix.window, IDC_STATUS), missing) << button;
    EXPECT_EQ(FindMessageBox(tavix.process.dwProcessId), nullptr) << button;
    EXPECT_TRUE(IsItemEnabled(tavix.window, IDOK)) << button;
  }
  EXPECT_EQ(CloseTavix(tavix), 0u);
}

}  // namespace
