// The system menu's script commands in the real main dialog (in this
// process): the WebM/Opus scripts written into the source folder with their
// message box, and the YouTube script run in a console of its own with the
// list rescanned afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "jobs/batch_script.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/main_dialog.h"
#include "scripts/webm_scripts.h"
#include "scripts/youtube_script.h"
#include "support/main_dialog_host.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/window_driver.h"

namespace {

const wchar_t* Expect(const wchar_t* english, const wchar_t* german) {
  return TestRunsGerman() ? german : english;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class ScriptCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    work_ = FreshFolder(L"script_commands_" + FromUtf8(test) + (TestRunsGerman() ? L"_de" : L""));
    source_ = work_ + L"Tom & Jerry (1) 'x'\\";
    CreateDirectoryW(source_.c_str(), nullptr);
    WriteFileBytes(source_ + L"clip.mp4", "media");
    dialog_ = OpenMainDialog();
    ASSERT_NE(nullptr, dialog_);
    UseFolders(dialog_, source_, source_);
    savedTemp_ = tempFolder;
  }
  void TearDown() override {
    tempFolder = savedTemp_;
    CloseMainDialog(dialog_);
  }
  void Command(int id) { SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  std::wstring work_, source_, savedTemp_;
  HWND dialog_ = nullptr;
};

TEST_F(ScriptCommands, WebmCommandWritesBothScriptsIntoTheSourceFolder) {
  // An older script of the same name is replaced without a question.
  WriteFileBytes(source_ + L"$toWebM.cmd", std::string(20000, 'x'));
  SendDlgItemMessageW(dialog_, IDC_SIZE, CB_SETCURSEL, 3, 0);  // HD576
  std::vector<SeenWindow> seen;
  {
    WindowAnswerer answerer(IDOK);
    Command(IDM_WEBM_OPUS);
    seen = answerer.Seen();
  }
  const std::string toWebm = ReadFileBytes(source_ + L"$toWebM.cmd");
  EXPECT_EQ(ToWebmScriptText(3), toWebm);
  EXPECT_NE(std::string::npos, toWebm.find("\r\nSET VIDEOSIZE=-s 1024:576\r\nSET VIDEOSIZE=\r\n"));
  EXPECT_EQ(ConcatWebmScriptText(), ReadFileBytes(source_ + L"$concatWebM.cmd"));
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ(L"WebM/Opus-Converter", seen[0].caption);
  EXPECT_EQ(L"WebM/Opus-Converter CMDs\r\n\r\n" + source_ + L"$concatWebM.cmd\r\n... $toWebM.cmd\r\n" +
                Expect(L"have been created.", L"wurden erstellt."),
            seen[0].text);
  // Nothing else changed: no busy state, no rescan.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_, IDOK)));
}

TEST_F(ScriptCommands, WebmScriptsThatCannotBeWrittenAreReported) {
  sourceFolder = work_ + L"gone\\";
  std::vector<SeenWindow> seen;
  {
    WindowAnswerer answerer(IDOK);
    Command(IDM_WEBM_OPUS);
    seen = answerer.Seen();
  }
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ(L"WebM/Opus-Converter", seen[0].caption);
  const std::wstring start =
      std::wstring(Expect(L"WebM/Opus-Converter CMDs could not be created:",
                          L"WebM/Opus-Converter CMDs konnten nicht erstellt werden:")) +
      L"\r\n\r\n" + work_ + L"gone\\$toWebM.cmd\r\n\r\nLast System Error:\r\n";
  EXPECT_EQ(start, seen[0].text.substr(0, start.size())) << Utf8(seen[0].text);
  EXPECT_GT(seen[0].text.size(), start.size()) << "the system's error text is missing";
  EXPECT_FALSE(Exists(work_ + L"gone"));
}

// One of the two scripts cannot be written (a folder holds its name): the
// message names that one, and "created" is never said.
TEST_F(ScriptCommands, TheScriptThatCannotBeWrittenIsNamed) {
  const auto isFile = [](const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  };
  const struct {
    const wchar_t* blocked;
    bool toWebmWritten;
  } cases[] = {{L"$toWebM.cmd", false}, {L"$concatWebM.cmd", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.blocked));
    const std::wstring folder = work_ + L"blocked " + c.blocked + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(CreateDirectoryW((folder + c.blocked).c_str(), nullptr));
    sourceFolder = folder;
    std::vector<SeenWindow> seen;
    {
      WindowAnswerer answerer(IDOK);
      Command(IDM_WEBM_OPUS);
      seen = answerer.Seen();
    }
    ASSERT_EQ(1u, seen.size());
    const std::wstring start =
        std::wstring(Expect(L"WebM/Opus-Converter CMDs could not be created:",
                            L"WebM/Opus-Converter CMDs konnten nicht erstellt werden:")) +
        L"\r\n\r\n" + folder + c.blocked + L"\r\n\r\nLast System Error:\r\n";
    EXPECT_EQ(start, seen[0].text.substr(0, start.size())) << Utf8(seen[0].text);
    EXPECT_GT(seen[0].text.size(), start.size()) << "the system's error text is missing";
    // The concatenation script is only written after the first one.
    EXPECT_EQ(c.toWebmWritten, isFile(folder + L"$toWebM.cmd"));
    EXPECT_FALSE(isFile(folder + L"$concatWebM.cmd"));
  }
}

// Environment values for the children of this process while a test runs.
class EnvironmentFor {
 public:
  void Set(const wchar_t* name, const std::wstring& value) {
    wchar_t old[32767] = {};
    const DWORD length = GetEnvironmentVariableW(name, old, 32767);
    saved_.push_back({name, length ? std::wstring(old) : std::wstring(), length != 0});
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~EnvironmentFor() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      SetEnvironmentVariableW(it->name.c_str(), it->had ? it->value.c_str() : nullptr);
  }

 private:
  struct Saved {
    std::wstring name, value;
    bool had;
  };
  std::vector<Saved> saved_;
};

// Types into the script's console once it shows, as the user would: an
// address at the prompt, then Enter for each "press a key".
std::wstring typed;
HWND typedInto = nullptr;

BOOL CALLBACK FindScriptConsole(HWND window, LPARAM found) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  if (std::wstring(title).rfind(L"YouTube-D", 0) == 0 && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void PostKey(HWND console, wchar_t c) {
  const WORD key = c == L'\r' ? VK_RETURN : static_cast<WORD>(VkKeyScanW(c) & 0xFF);
  PostMessageW(console, WM_KEYDOWN, key, 0x00000001);
  PostMessageW(console, WM_CHAR, c, 0x00000001);
  PostMessageW(console, WM_KEYUP, key, 0xC0000001);
}

void CALLBACK TypeIntoConsole(HWND, UINT, UINT_PTR, DWORD) {
  HWND console = nullptr;
  EnumWindows(FindScriptConsole, reinterpret_cast<LPARAM>(&console));
  if (!console) return;
  if (typedInto != console) {
    typedInto = console;
    for (wchar_t c : typed) PostKey(console, c);
  } else {
    PostKey(console, L'\r');
  }
}

TEST_F(ScriptCommands, YouTubeCommandRunsTheScriptAndRescans) {
  // A downloader in place (a stand-in that saves "downloaded video.mp4" in
  // the folder it runs in) and Deno found, so nothing is fetched.
  const std::wstring profile = work_ + L"profile\\";
  CreateDirectoryW(profile.c_str(), nullptr);
  CreateDirectoryW((profile + L"youtube-dl").c_str(), nullptr);
  const std::wstring standIn = BinFolder() + L"script_standin.exe";
  ASSERT_TRUE(CopyFileW(standIn.c_str(), (profile + L"youtube-dl\\youtube-dl.exe").c_str(), FALSE));
  const std::wstring bin = work_ + L"bin\\";
  CreateDirectoryW(bin.c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(standIn.c_str(), (bin + L"where.exe").c_str(), FALSE));
  wchar_t path[32767] = {};
  GetEnvironmentVariableW(L"PATH", path, 32767);
  EnvironmentFor environment;
  environment.Set(L"PATH", bin + L";" + path);
  environment.Set(L"USERPROFILE", profile.substr(0, profile.size() - 1));
  environment.Set(L"STANDIN_LOG", work_ + L"log.txt");
  environment.Set(L"STANDIN_WHERE_EXIT", L"0");
  const std::wstring temp = work_ + L"temp & (x) ^y\\";  // a user name may hold these
  CreateDirectoryW(temp.c_str(), nullptr);
  tempFolder = temp;
  // A target folder of its own: the download goes into the source folder.
  const std::wstring target = work_ + L"target\\";
  CreateDirectoryW(target.c_str(), nullptr);
  UseFolders(dialog_, source_, target);

  typed = L"abc123\r";  // letters and digits type alike on every keyboard layout
  typedInto = nullptr;
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, TypeIntoConsole);
  Command(IDM_YOUTUBE);
  KillTimer(nullptr, timer);
  EXPECT_NE(nullptr, typedInto) << "the script's console was not seen";

  // The window was opened by this program, so its folder is the program folder.
  EXPECT_EQ(YouTubeScriptText(source_, programFolder), ReadFileBytes(temp + L"YD.cmd"));
  EXPECT_FALSE(Exists(target + L"downloaded video.mp4"));
  const std::string log = ReadFileBytes(work_ + L"log.txt");
  EXPECT_NE(std::string::npos,
            log.find("youtube-dl\t" + Utf8(source_.substr(0, source_.size() - 1)) + "\t-f\t"))
      << log;
  EXPECT_NE(std::string::npos, log.find("\tabc123\n")) << log;
  // The new file shows in the list; the window is ready again.
  EXPECT_EQ((std::vector<std::wstring>{L"clip.mp4", L"downloaded video.mp4"}),
            ListBoxItems(dialog_, IDC_FILES));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_, IDOK)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_, IDC_HTML)));
}

TEST_F(ScriptCommands, AYouTubeScriptThatCannotBeWrittenRunsNothing) {
  tempFolder = work_ + L"no temp\\";
  WriteFileBytes(source_ + L"later.mp4", "media");  // shows only after a rescan
  EnvironmentFor environment;
  environment.Set(L"STANDIN_LOG", work_ + L"log.txt");
  Command(IDM_YOUTUBE);
  EXPECT_FALSE(Exists(work_ + L"no temp"));
  EXPECT_FALSE(Exists(work_ + L"log.txt"));
  EXPECT_EQ((std::vector<std::wstring>{L"clip.mp4"}), ListBoxItems(dialog_, IDC_FILES));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog_, IDOK)));
}

// The system menu stays open to the keys while a job runs; the two items
// that would run a job of their own (or end the busy state with the job
// still in work) are greyed and do nothing until it has ended.
TEST_F(ScriptCommands, JobItemsOfTheSystemMenuWaitWhileAJobRuns) {
  tempFolder = work_ + L"no temp\\";  // a YouTube run would end at once
  HMENU menu = GetSystemMenu(dialog_, FALSE);
  const auto greyed = [&](int id) {
    SendMessageW(dialog_, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    return (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0;
  };
  SetControlsReady(dialog_, false);
  for (int id : {IDM_YOUTUBE, IDM_SAVE_SCRIPT}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(greyed(id));
    SendMessageW(dialog_, WM_SYSCOMMAND, static_cast<WPARAM>(id), 0);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog_, IDOK))) << "the busy state ended";
  }
  EXPECT_FALSE(Exists(source_ + kBatchScriptName));
  EXPECT_FALSE(greyed(IDM_WEBM_OPUS));  // writes scripts, runs nothing

  SetControlsReady(dialog_, true);
  EXPECT_FALSE(greyed(IDM_YOUTUBE));
  EXPECT_FALSE(greyed(IDM_SAVE_SCRIPT));
}

}  // namespace
