// Installing and removing tavix for real. Every case runs in a Wine prefix
// of its own (tests/setup.cmake), so the program folder, the machine's
// registry and the start menu are the case's own.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

#include "core/files.h"
#include "main_dialog_test_common.h"
#include "setup_test_common.h"
#include "mainwindow/control_ids.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/window_driver.h"

namespace {

// Beside the setup program; the blank checks every path is quoted.
const wchar_t* const kSourceFolder = L"C:\\setup source\\";
const wchar_t* const kSetupProgram = L"C:\\setup source\\tavixSetup.exe";

const char kFfmpegBytes[] = "ffmpeg stand-in";
const char kMkvmergeBytes[] = "mkvmerge stand-in";
const char kManualBytes[] = "%PDF-1.4 manual stand-in";

// The three files setup takes from beside itself.
const struct {
  const wchar_t* name;
  const char* bytes;
} kSourceFiles[] = {{L"ffmpeg.exe", kFfmpegBytes},
                    {L"mkvmerge.exe", kMkvmergeBytes},
                    {L"kestrum.pdf", kManualBytes}};

// The setup program beside its three files, less the one named.
void MakeSetupSource(const std::wstring& leaveOut = L"") {
  RemoveTree(L"C:\\setup source");
  CreateDirectoryW(L"C:\\setup source", nullptr);
  ASSERT_TRUE(CopyFileW(TavixExe().c_str(), kSetupProgram, FALSE));
  for (const auto& file : kSourceFiles)
    if (leaveOut != file.name) WriteFileBytes(std::wstring(kSourceFolder) + file.name, file.bytes);
}

bool StartCommandLine(RunningTavix& run, std::wstring line) {
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        BinFolder().c_str(), &si, &run.process) != 0;
}

bool StartSetup(RunningTavix& run, const std::wstring& arguments,
                const std::wstring& program = kSetupProgram) {
  return StartTavix(run, arguments, L"", false, program);
}


// Waits for the box, checks its text and caption, answers it and gives
// the exit code.
DWORD AnswerSetup(RunningTavix& run, const std::wstring& text, const std::wstring& caption,
                  int answer) {
  HWND box = WaitForMessageBox(run.process.dwProcessId, 30000);
  EXPECT_NE(box, nullptr) << "no question";
  if (!box) return STILL_ACTIVE;
  EXPECT_EQ(MessageBoxText(box), text);
  EXPECT_EQ(TextOf(box), caption);
  AnswerMessageBox(box, answer);
  return WaitForExit(run, 60000);
}

void ExpectInstalledFiles() {
  EXPECT_EQ(Installed(L"tavix.exe"), ReadFileBytes(TavixExe()));
  EXPECT_EQ(Installed(L"ffmpeg.exe"), kFfmpegBytes);
  EXPECT_EQ(Installed(L"mkvmerge.exe"), kMkvmergeBytes);
  EXPECT_EQ(Installed(L"kestrum.pdf"), kManualBytes);
}

void ExpectNothingInstalled() {
  EXPECT_FALSE(PathExists(kInstallFolder));
  EXPECT_FALSE(KeyExists(kEntryKey));
  EXPECT_FALSE(PathExists(kShortcut));
}

// What earlier releases left: the 32-bit folder and the other entry.
void MakeOldInstallation() {
  CreateDirectoryW(L"C:\\Program Files (x86)\\Orvane", nullptr);
  CreateDirectoryW(kOldFolder, nullptr);
  WriteFileBytes(std::wstring(kOldFolder) + L"tavix.exe", "old");
  WriteValue(HKEY_LOCAL_MACHINE, kOldEntryKey, L"DisplayName", L"tavix - FFmpeg GUI");
  ASSERT_TRUE(KeyExists(kOldEntryKey));
}

void InstallSilently() {
  MakeSetupSource();
  ASSERT_EQ(RunUnattended(L"/S", kSetupProgram), 0u);
  ASSERT_TRUE(PathExists(kInstalledProgram));
  ASSERT_TRUE(KeyExists(kEntryKey));
}

// Answers the question Yes, checks the error box that follows, confirms it
// and gives the exit code.
DWORD YesThenError(RunningTavix& run, const std::wstring& text, const std::wstring& caption) {
  HWND question = WaitForMessageBox(run.process.dwProcessId, 30000);
  EXPECT_NE(question, nullptr) << "no question";
  if (!question) return STILL_ACTIVE;
  AnswerMessageBox(question, IDYES);
  HWND error = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    error = FindMessageBox(run.process.dwProcessId);
    return error && error != question;
  })) << "no error box";
  if (!error || error == question) return STILL_ACTIVE;
  EXPECT_EQ(MessageBoxText(error), text);
  EXPECT_EQ(TextOf(error), caption);
  AnswerMessageBox(error, IDOK);
  return WaitForExit(run, 60000);
}

bool Gone(const wchar_t* path) { return !PathExists(path); }

void ExpectAllRemoved() {
  EXPECT_FALSE(KeyExists(kEntryKey));
  EXPECT_TRUE(WaitUntil([] { return Gone(kInstallFolder); })) << "install folder stays";
  EXPECT_TRUE(WaitUntil([] { return Gone(kStartMenuFolder); })) << "start-menu folder stays";
}

// The removal's delayed step (for the program file it ran from) has ended.
bool RemovalCommandsEnded() {
  return ProcessesNamed(L"cmd.exe").empty() && ProcessesNamed(L"ping.exe").empty();
}

std::vector<std::wstring> NamesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found = {};
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// Entry, shortcut and every file an install made are gone (and nothing the
// removal set aside is left), once the removal's commands have ended;
// folders that hold another program's files may stay.
void ExpectTavixFilesRemoved() {
  EXPECT_FALSE(KeyExists(kEntryKey));
  EXPECT_TRUE(WaitUntil(RemovalCommandsEnded, 60000)) << "the removal's commands still run";
  EXPECT_FALSE(PathExists(kShortcut));
  for (const wchar_t* name : {L"tavix.exe", L"ffmpeg.exe", L"mkvmerge.exe", L"kestrum.pdf"})
    EXPECT_FALSE(PathExists(std::wstring(kInstallFolder) + name)) << Utf8(name);
  for (const std::wstring& name : NamesIn(kInstallFolder))
    EXPECT_EQ(name.find(L"tavix"), std::wstring::npos) << "left: " << Utf8(name);
}

// Files of another program of the publisher, beside tavix's folders: the
// removal takes tavix's folders only.
const wchar_t* const kNeighbours[] = {
    L"C:\\Program Files\\Orvane\\other\\settings.ini",
    L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Orvane\\other.lnk",
};

void MakeNeighbours() {
  CreateDirectoryW(L"C:\\Program Files\\Orvane", nullptr);
  CreateDirectoryW(L"C:\\Program Files\\Orvane\\other", nullptr);
  CreateDirectoryW(L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Orvane", nullptr);
  for (const wchar_t* path : kNeighbours) WriteFileBytes(path, "not tavix's");
}

// Once the removal's hidden commands have ended.
void ExpectNeighboursKept() {
  EXPECT_TRUE(WaitUntil([] { return ProcessesNamed(L"cmd.exe").empty(); }, 30000))
      << "the removal's commands still run";
  for (const wchar_t* path : kNeighbours)
    EXPECT_EQ(ReadFileBytes(path), "not tavix's") << testing::PrintToString(Utf8(path));
}

const wchar_t* InstallQuestion() {
  return Expect(L"tavix - FFmpeg GUI\u00A01.9.0.0 (x64)\rInstall for all users?",
                L"tavix - FFmpeg GUI\u00A01.9.0.0 (x64)\rF\u00FCr alle Benutzer installieren?");
}

const wchar_t* UninstallQuestion() {
  return Expect(L"Remove tavix - FFmpeg GUI\rfrom this computer?",
                L"tavix - FFmpeg GUI\rvon diesem Computer entfernen?");
}

// The removal runs in command interpreters of its own, started without a
// wait: once none of them is left working, what is there stays.
void ExpectStillInstalled() {
  EXPECT_TRUE(WaitUntil([] {
    return ProcessesNamed(L"cmd.exe").empty() && ProcessesNamed(L"ping.exe").empty();
  })) << "a command interpreter is still running";
  ExpectInstalledFiles();
  ExpectEntry();
  ExpectShortcut();
}

// An uninstall that cannot go ahead: quiet, it ends with 4 and shows
// nothing; asked (askedSwitch), Yes brings the error box and 4. Nothing is
// removed either way.
void ExpectUninstallRefused(const wchar_t* askedSwitch, const std::wstring& text,
                            const std::wstring& caption) {
  RunningTavix quiet;
  ASSERT_TRUE(StartSetup(quiet, L"/Uninstall /Quiet", kInstalledProgram));
  EXPECT_EQ(WaitForExit(quiet, 60000), 4u);
  EXPECT_EQ(FindMessageBox(quiet.process.dwProcessId), nullptr);

  RunningTavix asked;
  ASSERT_TRUE(StartSetup(asked, askedSwitch, kInstalledProgram));
  EXPECT_EQ(YesThenError(asked, text, caption), 4u);
  ExpectStillInstalled();
}

}  // namespace

TEST(SilentInstall, FilesEntryShortcutAndOldInstallationRemoved) {
  MakeOldInstallation();
  MakeSetupSource();
  EXPECT_EQ(RunUnattended(L"/S", kSetupProgram), 0u);
  ExpectInstalledFiles();
  ExpectEntry();
  ExpectShortcut();
  EXPECT_FALSE(KeyExists(kOldEntryKey));
  EXPECT_TRUE(WaitUntil([] { return Gone(kOldFolder); })) << "the 32-bit folder stays";

  // Once more over the first one, "-silent" being silent too: every file
  // and value is written anew.
  // A shortcut already there (here one the shell cannot read) is made anew.
  WriteFileBytes(std::wstring(kSourceFolder) + L"ffmpeg.exe", "newer ffmpeg");
  WriteValue(HKEY_LOCAL_MACHINE, kEntryKey, L"DisplayVersion", L"0.1");
  WriteFileBytes(kShortcut, "an older shortcut");
  EXPECT_EQ(RunUnattended(L"-silent", kSetupProgram), 0u);
  EXPECT_EQ(Installed(L"ffmpeg.exe"), "newer ffmpeg");
  EXPECT_EQ(ReadTyped(kEntryKey, L"DisplayVersion").text, L"1.9.0.0");
  ExpectShortcut();
}

TEST(AskedInstall, YesInstalls) {
  MakeSetupSource();
  RunningTavix run;
  ASSERT_TRUE(StartSetup(run, L""));
  EXPECT_EQ(AnswerSetup(run, InstallQuestion(), L"Installation", IDYES), 0u);
  ExpectInstalledFiles();
  ExpectEntry();
  ExpectShortcut();
}

TEST(AskedInstall, NoAndCancelInstallNothing) {
  MakeSetupSource();
  for (int answer : {IDNO, IDCANCEL}) {
    RunningTavix run;
    ASSERT_TRUE(StartSetup(run, L""));
    EXPECT_EQ(AnswerSetup(run, InstallQuestion(), L"Installation", answer), 0u) << answer;
    ExpectNothingInstalled();
  }
}

// Each file left out on its own: the others are installed all the same.
// Only mkvmerge.exe (MPEG-TS remuxing) may be missing without a failure.
TEST(MissingFile, SilentInstallEndsWithFailureCodeUnlessOnlyMkvmergeIsMissing) {
  const struct {
    const wchar_t* name;
    DWORD code;
  } cases[] = {{L"ffmpeg.exe", 4}, {L"mkvmerge.exe", 0}, {L"kestrum.pdf", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.name));
    RemoveTree(L"C:\\Program Files\\Orvane\\tavix");
    MakeSetupSource(c.name);
    EXPECT_EQ(RunUnattended(L"/S", kSetupProgram), c.code);
    EXPECT_FALSE(PathExists(std::wstring(kInstallFolder) + c.name));
    EXPECT_EQ(Installed(L"tavix.exe"), ReadFileBytes(TavixExe()));
    for (const auto& other : kSourceFiles)
      if (std::wstring(other.name) != c.name) {
        EXPECT_EQ(Installed(other.name), other.bytes);
      }
    ExpectEntry();
    ExpectShortcut();
  }
}

// tavix is in place without FFmpeg: the box says so and where ffmpeg.exe
// goes, instead of calling the install a failure.
TEST(MissingFile, AskedInstallWithoutFfmpegSaysWhereItGoes) {
  MakeSetupSource(L"ffmpeg.exe");
  RunningTavix run;
  ASSERT_TRUE(StartSetup(run, L""));
  EXPECT_EQ(YesThenError(run,
                         Expect(L"tavix - FFmpeg GUI is installed in\r"
                                L"C:\\Program Files\\Orvane\\tavix\r\r"
                                L"ffmpeg.exe was not beside the setup program, and tavix needs it "
                                L"for all its work. Put ffmpeg.exe (from the bin folder of a "
                                L"64-bit FFmpeg build) into that folder.",
                                L"tavix - FFmpeg GUI ist installiert in\r"
                                L"C:\\Program Files\\Orvane\\tavix\r\r"
                                L"ffmpeg.exe lag nicht neben dem Installationsprogramm, und tavix "
                                L"braucht es f\u00FCr alle Arbeit. Legen Sie ffmpeg.exe (aus dem "
                                L"Ordner bin einer 64-Bit-Ausgabe von FFmpeg) in diesen Ordner."),
                         Expect(L"Setup tavix", L"tavix Installation")),
            4u);
  EXPECT_EQ(Installed(L"tavix.exe"), ReadFileBytes(TavixExe()));
  EXPECT_EQ(Installed(L"mkvmerge.exe"), kMkvmergeBytes);
  EXPECT_EQ(Installed(L"kestrum.pdf"), kManualBytes);
  ExpectEntry();
  ExpectShortcut();
}

TEST(MissingFile, AskedInstallWithoutMkvmergeReportsNothing) {
  MakeSetupSource(L"mkvmerge.exe");
  RunningTavix run;
  ASSERT_TRUE(StartSetup(run, L""));
  EXPECT_EQ(AnswerSetup(run, InstallQuestion(), L"Installation", IDYES), 0u);
  EXPECT_EQ(FindMessageBox(run.process.dwProcessId), nullptr);
  EXPECT_EQ(Installed(L"ffmpeg.exe"), kFfmpegBytes);
  EXPECT_EQ(Installed(L"kestrum.pdf"), kManualBytes);
  EXPECT_FALSE(PathExists(std::wstring(kInstallFolder) + L"mkvmerge.exe"));
  ExpectEntry();
  ExpectShortcut();

  // The manual is no tool, but the package holds it: its absence is still
  // an incomplete install.
  RemoveTree(L"C:\\Program Files\\Orvane\\tavix");
  MakeSetupSource(L"kestrum.pdf");
  RunningTavix again;
  ASSERT_TRUE(StartSetup(again, L""));
  EXPECT_EQ(YesThenError(again,
                         Expect(L"tavix - FFmpeg GUI\rcould not be installed.",
                                L"tavix - FFmpeg GUI\rkonnte nicht installiert werden."),
                         Expect(L"Setup tavix", L"tavix Installation")),
            4u);
  EXPECT_EQ(Installed(L"ffmpeg.exe"), kFfmpegBytes);
}

// The copy that setup starts with administrator rights carries the answer
// (see the arguments in setup_switches_test): it asks nothing, but shows
// what goes wrong, as the asked setup would.
TEST(ConfirmedRestart, NeitherInstallNorRemovalAsksAgain) {
  MakeSetupSource(L"ffmpeg.exe");
  RunningTavix install;
  ASSERT_TRUE(StartSetup(install, L"/Confirmed"));
  HWND box = WaitForMessageBox(install.process.dwProcessId, 30000);
  ASSERT_NE(box, nullptr) << "no box at all";
  EXPECT_EQ(MessageBoxText(box).rfind(L"tavix - FFmpeg GUI is installed in\r", 0), 0u)
      << Utf8(MessageBoxText(box));
  AnswerMessageBox(box, IDOK);
  EXPECT_EQ(WaitForExit(install, 60000), 4u);
  EXPECT_EQ(Installed(L"tavix.exe"), ReadFileBytes(TavixExe()));

  RunningTavix removal;
  ASSERT_TRUE(StartSetup(removal, L"/Uninstall /confirmed", kInstalledProgram));
  EXPECT_EQ(WaitForExit(removal, 60000), 3u);
  EXPECT_EQ(FindMessageBox(removal.process.dwProcessId), nullptr);
  ExpectAllRemoved();
}

// The copy of the program itself fails because the installed tavix.exe is
// running: an elevated copy would fail the same way, so setup reports it
// and ends instead of starting itself again.
TEST(ProgramCopyFails, EndsWithFailureCodeWithoutRestart) {
  InstallSilently();
  RunningTavix running;
  ASSERT_TRUE(StartTavix(running, L"en", L"", true, kInstalledProgram));
  const std::string before = Installed(L"tavix.exe");
  WriteFileBytes(std::wstring(kSourceFolder) + L"tavixSetup.exe",
                 ReadFileBytes(kSetupProgram) + "newer");
  WriteFileBytes(std::wstring(kSourceFolder) + L"mkvmerge.exe", "newer mkvmerge");
  EXPECT_EQ(RunUnattended(L"/S", kSetupProgram), 4u);
  EXPECT_EQ(Installed(L"mkvmerge.exe"), kMkvmergeBytes) << "went on after the failed copy";

  RunningTavix asked;
  ASSERT_TRUE(StartSetup(asked, L""));
  EXPECT_EQ(YesThenError(asked, L"tavix - FFmpeg GUI\rcould not be installed.\r\rSharing violation",
                         L"Setup tavix"),
            4u);
  EXPECT_EQ(Installed(L"tavix.exe"), before);
  EXPECT_EQ(CloseTavix(running), 0u);
}

// The system runs the entry's command line as it stands. (Wine's
// CreateProcessW quotes an unquoted program path with blanks itself, Windows
// does not: hence the literal lines.)
TEST(Uninstall, YesThroughTheEntryRemovesEverything) {
  MakeOldInstallation();
  InstallSilently();
  const std::wstring line = ReadTyped(kEntryKey, L"UninstallString").text;
  ASSERT_EQ(line, L"\"C:\\Program Files\\Orvane\\tavix\\tavix.exe\" /Uninstall");
  RunningTavix run;
  ASSERT_TRUE(StartCommandLine(run, line));
  HWND box = WaitForMessageBox(run.process.dwProcessId, 30000);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(GetWindowLongW(GetDlgItem(box, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON)
      << "No is the default";
  EXPECT_EQ(AnswerSetup(run, UninstallQuestion(), Expect(L"Uninstall", L"Deinstallation"), IDYES),
            3u);
  ExpectAllRemoved();
  EXPECT_TRUE(WaitUntil([] { return Gone(kOldFolder); }));
}

TEST(Uninstall, NoAndCancelChangeNothing) {
  InstallSilently();
  for (int answer : {IDNO, IDCANCEL}) {
    RunningTavix run;
    ASSERT_TRUE(StartSetup(run, L"/Uninstall", kInstalledProgram));
    EXPECT_EQ(
        AnswerSetup(run, UninstallQuestion(), Expect(L"Uninstall", L"Deinstallation"), answer),
        2u);
  }
  ExpectStillInstalled();
}

TEST(Uninstall, QuietThroughTheEntryAsksNothing) {
  InstallSilently();
  const std::wstring line = ReadTyped(kEntryKey, L"QuietUninstallString").text;
  ASSERT_EQ(line, L"\"C:\\Program Files\\Orvane\\tavix\\tavix.exe\" /Uninstall /Quiet");
  MakeNeighbours();
  RunningTavix run;
  ASSERT_TRUE(StartCommandLine(run, line));
  EXPECT_EQ(WaitForExit(run, 60000), 3u);
  EXPECT_EQ(FindMessageBox(run.process.dwProcessId), nullptr);
  ExpectAllRemoved();
  ExpectNeighboursKept();
}

// Only the program's own name makes it a setup program, and only the
// whole switch uninstalls; anything else is an ordinary start.
TEST(OrdinaryStart, FolderNamesNeverInstallOrUninstall) {
  CreateDirectoryW(L"C:\\Setup.exe files", nullptr);
  ASSERT_TRUE(CopyFileW(TavixExe().c_str(), L"C:\\Setup.exe files\\tavix.exe", FALSE));
  {
    RunningTavix run;
    ASSERT_TRUE(StartTavix(run, L"en", L"", true, L"C:\\Setup.exe files\\tavix.exe"));
    EXPECT_EQ(CloseTavix(run), 0u);
  }
  ExpectNothingInstalled();

  InstallSilently();
  CreateDirectoryW(L"C:\\How to uninstall apps", nullptr);
  RunningTavix run;
  ASSERT_TRUE(StartTavix(run, L"\"C:\\How to uninstall apps\\\"", L"", false, kInstalledProgram));
  // The page refresh shows the main window with the folder, or has already
  // finished with it; it never asks to uninstall.
  std::vector<std::wstring> boxes;
  const bool ended = WaitUntil([&] {
    if (HWND box = FindMessageBox(run.process.dwProcessId)) {
      boxes.push_back(MessageBoxText(box));
      AnswerMessageBox(box, IDCANCEL);
      Sleep(200);
    }
    if (HWND window = WaitForMainWindow(run.process.dwProcessId, 0)) {
      const std::wstring target = ItemText(window, IDC_TARGET_PATH);
      if (!target.empty()) {
        EXPECT_EQ(target, L"C:\\How to uninstall apps\\");
      }
      PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }
    return WaitForSingleObject(run.process.hProcess, 0) == WAIT_OBJECT_0;
  });
  ASSERT_TRUE(ended);
  // The refresh of the empty folder writes no page (5), unless the close
  // above came first (0); an uninstall would end with 3.
  const DWORD code = WaitForExit(run);
  EXPECT_TRUE(code == 5u || code == 0u) << code;
  for (const std::wstring& text : boxes)
    EXPECT_EQ(text.find(L"from this computer"), std::wstring::npos) << Utf8(text);
  ExpectInstalledFiles();
  ExpectEntry();
}

// An entry the uninstaller cannot delete (a key with a subkey cannot go
// with RegDeleteKeyW): no success, and the files stay with the entry so the
// removal can be tried again.
TEST(Uninstall, EntryThatCannotGoIsNoSuccess) {
  InstallSilently();
  WriteValue(HKEY_LOCAL_MACHINE, std::wstring(kEntryKey) + L"\\Blocker", L"x", L"y");
  ExpectUninstallRefused(L"-uninstall",
                         L"tavix - FFmpeg GUI\rcould not be removed.\r\rAccess denied",
                         L"Uninstall");
}

// A program of the install folder keeps its file while it runs, so removing
// the folder would leave it behind: as long as one runs (tavix itself or any
// other), uninstall changes nothing and says so; once it has ended, the same
// command removes everything.
TEST(Uninstall, WhileTheProgramRunsNothingChanges) {
  const std::wstring helper = std::wstring(kInstallFolder) + L"helper.exe";
  std::wstring lowerHelper = helper;
  CharLowerBuffW(lowerHelper.data(), static_cast<DWORD>(lowerHelper.size()));
  // Another program of the folder, copied in and started through `path`.
  const auto startHelper = [&](RunningTavix& run, const std::wstring& path) {
    return CopyFileW((BinFolder() + L"console_probe.exe").c_str(), helper.c_str(), FALSE) &&
           StartCommandLine(run, L"\"" + path + L"\" \"" + std::wstring(kInstallFolder) + L"probe.txt\" 0 120000");
  };
  const struct {
    const char* what;
    bool window;  // tavix's own, closed as a user closes it
    std::function<bool(RunningTavix&)> start;
  } cases[] = {
      {"tavix itself", true, [](RunningTavix& run) { return StartTavix(run, L"", L"", true, kInstalledProgram); }},
      {"another program of the folder", false, [&](RunningTavix& run) { return startHelper(run, helper); }},
      // File names ignore case: the same folder, whatever case the path was started in.
      {"a program of the folder started in other letter case", false,
       [&](RunningTavix& run) { return startHelper(run, lowerHelper); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InstallSilently();
    RunningTavix running;
    ASSERT_TRUE(c.start(running));

    ExpectUninstallRefused(
        L"/Uninstall",
        Expect(L"tavix - FFmpeg GUI is still running and was not removed.\r\r"
               L"Please close every tavix window, then remove tavix again.",
               L"tavix - FFmpeg GUI l\u00E4uft noch und wurde nicht entfernt.\r\r"
               L"Bitte alle tavix-Fenster schlie\u00DFen und tavix dann erneut entfernen."),
        Expect(L"Uninstall", L"Deinstallation"));
    EXPECT_EQ(WaitForSingleObject(running.process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    if (c.window) {
      EXPECT_EQ(CloseTavix(running), 0u);
    } else {
      TerminateProcess(running.process.hProcess, 0);
      EXPECT_EQ(WaitForExit(running, 60000), 0u);
    }
    RunningTavix again;
    ASSERT_TRUE(StartSetup(again, L"/Uninstall /Quiet", kInstalledProgram));
    EXPECT_EQ(WaitForExit(again, 60000), 3u);
    if (c.window) {
      ExpectAllRemoved();
    } else {
      // The other program and its file are no part of tavix: they stay.
      ExpectTavixFilesRemoved();
      EXPECT_TRUE(PathExists(helper));
      RemoveTree(kInstallFolder);
    }
  }
}

// Less may be left to remove than an install leaves, and a program running
// from a folder whose name only begins like the install folder's is none of
// it: the quiet removal ends with 3 all the same, and nothing is left.
TEST(Uninstall, QuietRemovesWhateverIsLeft) {
  const wchar_t* const lookAlike = L"C:\\Program Files\\Orvane\\tavix old\\";
  const struct {
    const char* what;
    std::function<void(RunningTavix&)> before;
  } cases[] = {
      {"the entry already gone",
       [](RunningTavix&) { ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, kEntryKey), ERROR_SUCCESS); }},
      {"the start-menu folder already gone", [](RunningTavix&) {
         RemoveTree(kStartMenuFolder);
         ASSERT_FALSE(PathExists(kShortcut));
       }},
      {"a program runs from a folder named like the install folder", [&](RunningTavix& run) {
         CreateDirectoryW(lookAlike, nullptr);
         const std::wstring probe = std::wstring(lookAlike) + L"tavix.exe";
         ASSERT_TRUE(CopyFileW((BinFolder() + L"console_probe.exe").c_str(), probe.c_str(), FALSE));
         ASSERT_TRUE(StartCommandLine(run, L"\"" + probe + L"\" \"" + lookAlike + L"probe.txt\" 0 120000"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InstallSilently();
    RunningTavix other;
    c.before(other);
    if (HasFatalFailure()) return;
    RunningTavix run;
    ASSERT_TRUE(StartSetup(run, L"/Uninstall /Quiet", kInstalledProgram));
    EXPECT_EQ(WaitForExit(run, 60000), 3u);
    EXPECT_EQ(FindMessageBox(run.process.dwProcessId), nullptr);
    ExpectAllRemoved();
    if (other.process.hProcess) {
      EXPECT_EQ(WaitForSingleObject(other.process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
      TerminateProcess(other.process.hProcess, 0);
      WaitForExit(other, 60000);
    }
  }
}

// The removal runs on for a moment after its program has ended (it deletes
// the program file it ran from): an install made at once, before that step,
// is a new installation, and no part of it goes.
TEST(Uninstall, InstallRightAfterRemovalStaysComplete) {
  InstallSilently();
  ASSERT_EQ(RunUnattended(L"/Uninstall /Quiet", kInstalledProgram), 3u);
  const DWORD installedAt = GetTickCount();
  ASSERT_EQ(RunUnattended(L"/S", kSetupProgram), 0u);
  // Long after the removal's last step could have run.
  EXPECT_TRUE(WaitUntil([&] { return RemovalCommandsEnded() && GetTickCount() - installedAt > 30000; },
                        120000));
  ExpectInstalledFiles();
  ExpectEntry();
  ExpectShortcut();
  for (const std::wstring& name : NamesIn(kInstallFolder))
    EXPECT_EQ(name.find(L"~tavix-removed-"), std::wstring::npos) << "left: " << Utf8(name);
  // And that installation in turn is removed whole.
  ASSERT_EQ(RunUnattended(L"/Uninstall /Quiet", kInstalledProgram), 3u);
  ExpectAllRemoved();
}

// With nothing installed, uninstall removes nothing, starts nothing and ends
// with 5; asked, it says so in a box instead of asking.
TEST(Uninstall, SecondRemovalFindsNothingAndSaysSo) {
  InstallSilently();
  const std::wstring copy = L"C:\\tavix copy\\tavix.exe";  // the installed one is gone
  CreateDirectoryW(L"C:\\tavix copy", nullptr);
  ASSERT_TRUE(CopyFileW(kInstalledProgram, copy.c_str(), FALSE));
  ASSERT_EQ(RunUnattended(L"/Uninstall /Quiet", kInstalledProgram), 3u);
  ExpectAllRemoved();
  ASSERT_TRUE(WaitUntil(RemovalCommandsEnded, 60000));
  // Another program's folder in the publisher's, which a removal of
  // something would have had to leave alone too.
  MakeNeighbours();

  EXPECT_EQ(RunUnattended(L"/Uninstall /Quiet", copy), 5u);
  EXPECT_TRUE(RemovalCommandsEnded()) << "a removal was started";
  RunningTavix asked;
  ASSERT_TRUE(StartSetup(asked, L"/Uninstall", copy));
  EXPECT_EQ(AnswerSetup(asked,
                        Expect(L"tavix - FFmpeg GUI is not installed on this computer.\r\r"
                               L"Nothing was removed.",
                               L"tavix - FFmpeg GUI ist auf diesem Computer nicht installiert.\r\r"
                               L"Es wurde nichts entfernt."),
                        Expect(L"Uninstall", L"Deinstallation"), IDOK),
            5u);
  EXPECT_TRUE(RemovalCommandsEnded()) << "a removal was started";
  ExpectNeighboursKept();
}

// What an earlier release left, its 32-bit folder, is an installation to
// remove on its own too: the removal ends with 3 and the folder goes, with
// its maker folder where nothing else is in it.
TEST(Uninstall, AnEarlierReleasesFolderAloneIsRemoved) {
  MakeOldInstallation();
  if (HasFatalFailure()) return;
  const std::wstring copy = L"C:\\tavix copy\\tavix.exe";
  CreateDirectoryW(L"C:\\tavix copy", nullptr);
  ASSERT_TRUE(CopyFileW(TavixExe().c_str(), copy.c_str(), FALSE));
  EXPECT_EQ(RunUnattended(L"/Uninstall /Quiet", copy), 3u);
  EXPECT_TRUE(WaitUntil([] { return Gone(kOldFolder); }, 60000)) << "the 32-bit folder stays";
  EXPECT_TRUE(WaitUntil([] { return Gone(L"C:\\Program Files (x86)\\Orvane"); }, 60000));
  EXPECT_TRUE(WaitUntil(RemovalCommandsEnded, 60000));
}

// tavix's maker folders (Orvane, in the program files and the start menu)
// go with it when nothing else is in them; another program's file keeps its
// folder, and a file in tavix's own folder that an install did not put there
// keeps that one.
TEST(Uninstall, MakerFoldersGoWhenEmpty) {
  const wchar_t* const kProgramsOrvane = L"C:\\Program Files\\Orvane\\";
  const wchar_t* const kMenuOrvane =
      L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Orvane\\";
  const std::wstring userFile = std::wstring(kInstallFolder) + L"FFplay.exe";
  // A copy elsewhere removes the files at once, with no step after its end.
  const std::wstring copy = L"C:\\tavix copy\\tavix.exe";
  const struct {
    const char* what;
    bool neighbours;       // another program of the publisher
    bool fileInOurFolder;  // a program the user put beside tavix
    bool fromCopy;         // the removal runs from a copy outside the install folder
  } cases[] = {
      {"nothing else there", false, false, false},
      {"another program in the maker folders", true, false, false},
      {"a program of the user's in tavix's folder", false, true, false},
      {"removed by a copy elsewhere", false, false, true},
      {"removed by a copy elsewhere, another program there", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InstallSilently();
    if (c.neighbours) MakeNeighbours();
    if (c.fileInOurFolder) WriteFileBytes(userFile, "the user's");
    if (c.fromCopy) {
      CreateDirectoryW(L"C:\\tavix copy", nullptr);
      ASSERT_TRUE(CopyFileW(kInstalledProgram, copy.c_str(), FALSE));
    }
    ASSERT_EQ(RunUnattended(L"/Uninstall /Quiet", c.fromCopy ? copy.c_str() : kInstalledProgram), 3u);
    ExpectTavixFilesRemoved();
    EXPECT_FALSE(PathExists(kStartMenuFolder));
    EXPECT_EQ(PathExists(kMenuOrvane), c.neighbours);
    EXPECT_EQ(PathExists(kProgramsOrvane), c.neighbours || c.fileInOurFolder);
    EXPECT_EQ(PathExists(kInstallFolder), c.fileInOurFolder);
    if (c.neighbours) ExpectNeighboursKept();
    if (c.fileInOurFolder) {
      EXPECT_EQ(ReadFileBytes(userFile), "the user's");
    }
    RemoveTree(kProgramsOrvane);
    RemoveTree(kMenuOrvane);
  }
}
