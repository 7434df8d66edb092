// The helper scripts run by Wine's cmd.exe, with stand-ins for the programs
// they start (support/script_standin_main.cpp): what runs, with which
// arguments, in which folder, and what is left on disk.
//
// Wine's cmd.exe expands the value of a variable again (a "%" of a folder
// name is lost there, unlike on Windows), so "%" in names is checked in the
// script texts only.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "scripts/webm_scripts.h"
#include "scripts/youtube_script.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/sha256.h"

namespace {

using Fields = std::vector<std::string>;

// The special characters of cmd.exe that folder names may hold (no "%").
const wchar_t kAwkward[] = L"Tom & Jerry (1) !x ^y 'z'";

std::wstring WithoutBackslash(std::wstring folder) {
  if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return folder;
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return folder;
}

// One scratch world per test: stand-ins first on the search path, a
// program folder with the stand-in FFmpeg, a user profile, a temporary
// folder, and a "web" to download from.
class ScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = uiGerman;
    uiGerman = false;
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    work_ = FreshFolder(L"scripts_run_" + FromUtf8(test));
    bin_ = work_ + L"bin\\";
    programFiles_ = work_ + L"Program Files\\";
    profile_ = work_ + L"profile\\";
    temp_ = work_ + L"temp\\";
    web_ = work_ + L"web\\";
    for (const std::wstring& folder :
         {bin_, programFiles_, programFiles_ + L"Orvane\\", programFiles_ + L"Orvane\\tavix\\",
          profile_, temp_, web_})
      CreateDirectoryW(folder.c_str(), nullptr);
    for (const wchar_t* name : {L"powershell", L"certutil", L"where", L"winget", L"reg"})
      ASSERT_TRUE(CopyFileW(StandIn().c_str(), (bin_ + name + L".exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(StandIn().c_str(),
                          (programFiles_ + L"Orvane\\tavix\\ffmpeg.exe").c_str(), FALSE));
  }
  void TearDown() override { uiGerman = saved_; }

  static std::wstring StandIn() { return BinFolder() + L"script_standin.exe"; }

  // Runs the script as Explorer would (cmd.exe /c with the quoted path),
  // by default from the system folder, as a start "as administrator" begins.
  ProgramResult Run(const std::wstring& script, const std::wstring& extra = L"",
                    const std::string& answers = "", std::wstring folder = L"") {
    wchar_t path[32767] = {};
    GetEnvironmentVariableW(L"PATH", path, 32767);
    std::wstring environment = L"PATH=" + WithoutBackslash(bin_) + L";" + path +
                               L"\nProgramFiles=" + WithoutBackslash(programFiles_) +
                               L"\nProgramW6432=" + WithoutBackslash(programFiles_) +
                               L"\nUSERPROFILE=" + WithoutBackslash(profile_) +
                               L"\nTEMP=" + WithoutBackslash(temp_) +
                               L"\nTMP=" + WithoutBackslash(temp_) + L"\nSTANDIN_LOG=" +
                               work_ + L"log.txt\nSTANDIN_WEB=" + web_;
    if (!extra.empty()) environment += L"\n" + extra;
    std::wstring command = L"cmd.exe /d /c \"\"" + script + L"\"";
    if (!answers.empty()) {
      WriteFileBytes(work_ + L"answers.txt", answers);
      command += L" < \"" + work_ + L"answers.txt\"";
    }
    command += L"\"";
    return RunProgram(command, 60000, folder.empty() ? SystemFolder() : folder, environment);
  }

  // The stand-ins' log: one entry per start, name, folder, arguments...
  std::vector<Fields> Log() {
    std::vector<Fields> entries;
    const std::string text = ReadFileBytes(work_ + L"log.txt");
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      Fields fields;
      const std::string line = text.substr(start, end - start);
      size_t at = 0;
      for (;;) {
        const size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) break;
        at = tab + 1;
      }
      entries.push_back(fields);
      start = end + 1;
    }
    return entries;
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Fields& entry : Log()) names.push_back(entry[0]);
    return names;
  }

  bool saved_ = false;
  std::wstring work_, bin_, programFiles_, profile_, temp_, web_;
};

// cmd.exe's complaints about a command it could not find (Windows, Wine);
// Wine has no MODE command.
void ExpectNoUnknownCommand(const ProgramResult& result) {
  std::string output = result.output;
  for (const char* known : {"Can't recognize 'MODE CON: COLS=144 LINES=25'",
                            "Can't recognize 'MODE CON: COLS=128 LINES=40'"})
    for (size_t at; (at = output.find(known)) != std::string::npos;) output.erase(at, strlen(known));
  EXPECT_EQ(std::string::npos, output.find("is not recognized")) << result.output;
  EXPECT_EQ(std::string::npos, output.find("Can't recognize")) << result.output;
}

// Wine's cmd.exe puts the loop variable only into the first command of
// "for ... DO a & b & c" (Windows into all three); in brackets it does it
// for all. The job lines are run in that form here.
std::string BracketedLoops(const std::string& script) {
  std::string result;
  size_t start = 0;
  while (start < script.size()) {
    const size_t end = script.find("\r\n", start);
    std::string line = script.substr(start, end - start);
    const size_t body = line.find(" DO ");
    if (line.rfind("for %%A IN ", 0) == 0 && body != std::string::npos)
      line = line.substr(0, body + 4) + "(" + line.substr(body + 4) + ")";
    result += line + "\r\n";
    start = end + 2;
  }
  return result;
}

// ---------------------------------------------------------------- $toWebM.cmd

TEST_F(ScriptRun, ToWebmWorksOnTheFilesOfItsOwnFolderOnAnotherDrive) {
  // The scripts' folder on drive C: (the user's temporary folder), started
  // from the system folder; the scratch world lives on the build's drive.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring parent = std::wstring(temp) + L"tavix scripts_test\\";
  RemoveTree(parent);
  CreateDirectoryW(parent.c_str(), nullptr);
  const std::wstring folder = parent + kAwkward + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_NE(WithoutBackslash(folder)[0], work_[0]) << "both on one drive";
  for (const wchar_t* name : {L"a b.m4a", L"c&d.mp3", L"e(1).wav", L"f'g.mkv", L"h!i^j.mp4",
                              L"k.ts"})
    WriteFileBytes(folder + name, "media");
  WriteFileBytes(folder + L"keep.txt", "the user's own");
  WriteFileBytes(folder + L"$toWebM.cmd", BracketedLoops(ToWebmScriptText(4)));

  const ProgramResult result = Run(folder + L"$toWebM.cmd");
  ASSERT_TRUE(result.started);
  EXPECT_EQ(0u, result.exitCode) << result.output;
  ExpectNoUnknownCommand(result);

  const std::string here = Utf8(WithoutBackslash(folder));
  const std::string video =
      "-c:v\tlibvpx-vp9\t-b:v\t0\t-tile-columns\t2\t-row-mt\t1\t-map\t0:v\t-map\t0:a?\t-map\t"
      "0:s?\t-c:a\tlibopus\t-b:a\t64k\t-c:s\twebvtt\t-threads\t8\t-ignore_unknown\t";
  const std::vector<std::string> expected = {
      "reg\t" + Utf8(SystemFolder()) ,
      "reg\t" + Utf8(SystemFolder()),
      "ffmpeg\t" + here + "\t-y\t-i\ta b.m4a\t-c:a\tlibopus\t-b:a\t64k\t-compression_level\t10\topus\\a b.opus",
      "ffmpeg\t" + here + "\t-y\t-i\tc&d.mp3\t-c:a\tlibopus\t-b:a\t64k\t-compression_level\t10\topus\\c&d.opus",
      "ffmpeg\t" + here + "\t-y\t-i\te(1).wav\t-c:a\tlibopus\t-b:a\t64k\t-compression_level\t10\topus\\e(1).opus",
      "ffmpeg\t" + here + "\t-y\t-analyzeduration\t100M\t-probesize\t50M\t-i\tf'g.mkv\t" + video + "WebM\\f'g.webm",
      "ffmpeg\t" + here + "\t-y\t-analyzeduration\t100M\t-probesize\t50M\t-i\th!i^j.mp4\t" + video + "WebM\\h!i^j.webm",
  };
  std::vector<std::string> seen;
  for (const Fields& entry : Log()) {
    std::string line;
    for (size_t i = 0; i < entry.size(); ++i) line += (i ? "\t" : "") + entry[i];
    seen.push_back(line);
  }
  ASSERT_EQ(expected.size(), seen.size()) << ReadFileBytes(work_ + L"log.txt");
  // The console setting goes to the real "%%Startup" key.
  for (int i = 0; i < 2; ++i) {
    const Fields entry = Log()[i];
    ASSERT_GE(entry.size(), 12u);
    EXPECT_EQ(Fields({"ADD", "HKEY_CURRENT_USER\\Console\\%%Startup", "/v",
                      i ? "DelegationTerminal" : "DelegationConsole", "/t", "REG_SZ", "/d",
                      "{B23D10C0-E52E-411E-9D5B-C09FDF709C7D}", "/f", "/reg:64"}),
              Fields(entry.begin() + 2, entry.end()));
  }
  for (size_t i = 2; i < expected.size(); ++i) EXPECT_EQ(expected[i], seen[i]);

  EXPECT_EQ((std::vector<std::wstring>{L"$toWebM.cmd", L"a b.m4a", L"c&d.mp3", L"e(1).wav",
                                       L"f'g.mkv", L"h!i^j.mp4", L"k.ts", L"keep.txt"}),
            FilesIn(folder));
  EXPECT_EQ("the user's own", ReadFileBytes(folder + L"keep.txt"));
  EXPECT_EQ((std::vector<std::wstring>{L"a b.opus", L"c&d.opus", L"e(1).opus"}),
            FilesIn(folder + L"opus\\"));
  EXPECT_EQ((std::vector<std::wstring>{L"f'g.webm", L"h!i^j.webm"}), FilesIn(folder + L"WebM\\"));
  RemoveTree(parent);
}

// ------------------------------------------------------------- $concatWebM.cmd

class ConcatRun : public ScriptRun {
 protected:
  void SetUp() override {
    ScriptRun::SetUp();
    folder_ = work_ + L"Con & cat (2) !x ^y 'z'\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    for (const wchar_t* name : {L"b.webm", L";semi.webm", L"a'b.webm", L"c&d.webm", L"e!f^g.webm",
                                L"x.mp4"})
      WriteFileBytes(folder_ + name, "media");
    WriteFileBytes(folder_ + L"ConcatOutput.webm", "an earlier result");
    WriteFileBytes(folder_ + L"filelist.txt", "the user's list");
    WriteFileBytes(folder_ + L"concat_list.txt", "the user's other list");
    WriteFileBytes(folder_ + L"$concatWebM.cmd", ConcatWebmScriptText());
  }
  std::wstring folder_;
};

TEST_F(ConcatRun, JoinsTheOtherWebmFilesInNameOrderWithEscapedNames) {
  const ProgramResult result = Run(folder_ + L"$concatWebM.cmd");
  ASSERT_TRUE(result.started);
  EXPECT_EQ(0u, result.exitCode) << result.output;
  ExpectNoUnknownCommand(result);
  EXPECT_NE(std::string::npos, result.output.find("Done: ConcatOutput.webm")) << result.output;

  // FFmpeg's list quotes with '...': a "'" is closed, escaped and reopened.
  const std::string here = Utf8(folder_);
  const std::string quoted = "Con & cat (2) !x ^y '\\''z'\\''\\";
  const std::string base = Utf8(work_) + quoted;
  const std::vector<Fields> log = Log();
  ASSERT_EQ(6u, log.size()) << ReadFileBytes(work_ + L"log.txt") << result.output;
  ASSERT_EQ(12u, log[0].size());
  EXPECT_EQ("ffmpeg", log[0][0]);
  EXPECT_EQ(Utf8(WithoutBackslash(folder_)), log[0][1]);
  const std::string list = log[0][8];
  EXPECT_EQ(Fields({"-y", "-f", "concat", "-safe", "0", "-i", list, "-c", "copy",
                    "ConcatOutput.webm"}),
            Fields(log[0].begin() + 2, log[0].end()));
  EXPECT_EQ(Utf8(temp_), list.substr(0, temp_.size())) << "the list lives in the temporary folder";
  EXPECT_EQ(Fields({"list", "file '" + base + ";semi.webm'"}), log[1]);
  EXPECT_EQ(Fields({"list", "file '" + base + "a'\\''b.webm'"}), log[2]);
  EXPECT_EQ(Fields({"list", "file '" + base + "b.webm'"}), log[3]);
  EXPECT_EQ(Fields({"list", "file '" + base + "c&d.webm'"}), log[4]);
  EXPECT_EQ(Fields({"list", "file '" + base + "e!f^g.webm'"}), log[5]);

  EXPECT_EQ("made by the stand-in\n", ReadFileBytes(folder_ + L"ConcatOutput.webm"));
  EXPECT_EQ("the user's list", ReadFileBytes(folder_ + L"filelist.txt"));
  EXPECT_EQ("the user's other list", ReadFileBytes(folder_ + L"concat_list.txt"));
  EXPECT_EQ((std::vector<std::wstring>{L"$concatWebM.cmd", L";semi.webm", L"ConcatOutput.webm",
                                       L"a'b.webm", L"b.webm", L"c&d.webm", L"concat_list.txt",
                                       L"e!f^g.webm", L"filelist.txt", L"x.mp4"}),
            FilesIn(folder_));
  EXPECT_TRUE(FilesIn(temp_).empty()) << "list files left behind";
}

TEST_F(ConcatRun, AFailedJoinIsReportedAndEndsWithOne) {
  const ProgramResult result = Run(folder_ + L"$concatWebM.cmd", L"STANDIN_FFMPEG_EXIT=1");
  ASSERT_TRUE(result.started);
  EXPECT_EQ(1u, result.exitCode) << result.output;
  EXPECT_NE(std::string::npos, result.output.find("FAILED: ConcatOutput.webm - FFmpeg exit code 1"))
      << result.output;
  EXPECT_EQ(std::string::npos, result.output.find("Done")) << result.output;
  EXPECT_EQ("the user's list", ReadFileBytes(folder_ + L"filelist.txt"));
  EXPECT_EQ("the user's other list", ReadFileBytes(folder_ + L"concat_list.txt"));
  EXPECT_TRUE(FilesIn(temp_).empty()) << "list files left behind";
}

// The list as the real FFmpeg.exe reads it: both clips joined, the earlier
// result not among them.
TEST_F(ConcatRun, TheRealFfmpegJoinsTheListedFiles) {
  const std::wstring clip = TestMedia(L"clip.webm");
  ASSERT_FALSE(clip.empty()) << "FFmpeg.exe could not make clip.webm";
  const std::wstring ffmpeg = programFiles_ + L"Orvane\\tavix\\ffmpeg.exe";
  // A copy of its own (a link would tie the build's FFmpeg.exe to this
  // scratch folder while other tests run it).
  ASSERT_TRUE(DeleteFileW(ffmpeg.c_str()));
  ASSERT_TRUE(CopyFileW(FfmpegExe().c_str(), ffmpeg.c_str(), TRUE));
  for (const wchar_t* name : {L"b.webm", L";semi.webm", L"a'b.webm", L"c&d.webm", L"e!f^g.webm"})
    DeleteFileW((folder_ + name).c_str());
  ASSERT_TRUE(CopyFileW(clip.c_str(), (folder_ + L"a'b.webm").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(clip.c_str(), (folder_ + L";c&d !e^f.webm").c_str(), FALSE));
  // An earlier, unreadable result would make FFmpeg fail if it were listed.
  const ProgramResult result = Run(folder_ + L"$concatWebM.cmd");
  ASSERT_TRUE(result.started);
  EXPECT_EQ(0u, result.exitCode) << result.output;
  const ProgramResult probe =
      RunFfmpegTool(L"-hide_banner -nostdin -i " +
                 Quoted(folder_ + L"ConcatOutput.webm"));
  const size_t at = probe.output.find("Duration: 00:00:");
  ASSERT_NE(std::string::npos, at) << probe.output;
  const double seconds = atof(probe.output.c_str() + at + 16);
  EXPECT_NEAR(6.0, seconds, 0.3) << probe.output;
}

// ---------------------------------------------------------------------- YD.cmd

constexpr char kUrl[] = "https://www.youtube.com/watch?v=abc&t=10";

// The program starts YD.cmd from its own folder (here the scratch folder;
// from the system folder cmd.exe would find the system's where.exe and
// certutil.exe before the stand-ins on the search path).
class YouTubeRun : public ScriptRun {
 protected:
  void SetUp() override {
    ScriptRun::SetUp();
    target_ = work_ + kAwkward + L"\\";
    CreateDirectoryW(target_.c_str(), nullptr);
    WriteFileBytes(target_ + L"mine.mp4", "the user's own");
    // A tavix.exe with its FFmpeg.exe outside the install, as a portable
    // user keeps them.
    portable_ = work_ + L"portable " + kAwkward + L"\\";
    CreateDirectoryW(portable_.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(StandIn().c_str(), (portable_ + L"FFmpeg.exe").c_str(), FALSE));
    script_ = temp_ + L"YD.cmd";
    WriteFileBytes(script_, YouTubeScriptText(target_, portable_));
    // The release: the downloader (a stand-in that "downloads" into the
    // folder it runs in) and its checksum list.
    ASSERT_TRUE(CopyFileW(StandIn().c_str(), (web_ + L"yt-dlp_x86.exe").c_str(), FALSE));
    hash_ = Sha256HexOfFile(web_ + L"yt-dlp_x86.exe");
    ASSERT_EQ(64u, hash_.size());
  }
  void PublishSums(const std::string& hashForX86) {
    WriteFileBytes(web_ + L"SHA2-256SUMS",
                   std::string(64, '1') + "  yt-dlp.exe\n" + hashForX86 + "  yt-dlp_x86.exe\n" +
                       std::string(64, '2') + "  yt-dlp_linux\n");
  }
  std::wstring Installed() { return profile_ + L"youtube-dl\\youtube-dl.exe"; }

  std::string InstalledFfmpeg() { return Utf8(programFiles_) + "Orvane\\tavix\\FFmpeg.exe"; }

  // The downloader's own start, as the script makes it.
  Fields DownloaderCall(const std::string& ffmpeg) {
    return {"youtube-dl",
            Utf8(WithoutBackslash(target_)),
            "-f",
            "bestvideo+bestaudio",
            "--merge-output-format",
            "mp4",
            "--geo-bypass",
            "--write-subs",
            "--sub-format=vtt,srt",
            "--sub-langs",
            "de,en,fr,es",
            "--embed-subs",
            "--embed-chapters",
            "--ffmpeg-location",
            ffmpeg,
            "--sleep-interval",
            "5",
            "--max-sleep-interval",
            "15",
            "--user-agent",
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/154.0.0.0 Safari/537.36",
            kUrl};
  }

  std::wstring target_, script_, portable_;
  std::string hash_;
};

TEST_F(YouTubeRun, FetchesAndChecksTheDownloaderThenDownloadsIntoTheTarget) {
  PublishSums(hash_);
  const ProgramResult result = Run(script_, L"", std::string(kUrl) + "\r\n", work_);
  ASSERT_TRUE(result.started);
  EXPECT_EQ(0u, result.exitCode) << result.output;
  ExpectNoUnknownCommand(result);

  const std::vector<Fields> log = Log();
  ASSERT_EQ(5u, log.size()) << ReadFileBytes(work_ + L"log.txt") << result.output;
  const std::string downloadName = Utf8(profile_) + "youtube-dl\\yt-dlp_x86.exe.download";
  const std::string here = Utf8(WithoutBackslash(work_));
  EXPECT_EQ("powershell", log[0][0]);
  ASSERT_EQ(7u, log[0].size());
  EXPECT_EQ(Fields({"-NoProfile", "-ExecutionPolicy", "Bypass", "-Command"}),
            Fields(log[0].begin() + 2, log[0].begin() + 6));
  EXPECT_EQ(Fields({"certutil", here, "-hashfile", downloadName, "SHA256"}),
            Fields(log[1].begin(), log[1].end()));
  EXPECT_EQ((Fields{"where", here, "deno.exe"}), log[2]);
  EXPECT_EQ((Fields{"winget", here, "install", "-e", "--id", "DenoLand.Deno",
                    "--scope", "user", "--accept-package-agreements",
                    "--accept-source-agreements"}),
            log[3]);
  EXPECT_EQ(DownloaderCall(InstalledFfmpeg()), log[4]);

  EXPECT_EQ(ReadFileBytes(web_ + L"yt-dlp_x86.exe"), ReadFileBytes(Installed()));
  EXPECT_EQ((std::vector<std::wstring>{L"youtube-dl.exe"}), FilesIn(profile_ + L"youtube-dl\\"));
  EXPECT_EQ((std::vector<std::wstring>{L"downloaded video.mp4", L"mine.mp4"}), FilesIn(target_));
  EXPECT_EQ("the user's own", ReadFileBytes(target_ + L"mine.mp4"));
}

// A download that is not the published one is never run nor kept, and the
// script ends at once with 1.
TEST_F(YouTubeRun, AnUncheckedDownloaderNeverRuns) {
  const struct {
    const char* what;
    std::string sums;  // empty: the release has no checksum list
    bool hashed;       // whether the download got as far as its checksum
  } cases[] = {
      {"checksum differs", std::string(63, '0') + "1", true},
      {"checksum of another file", "", true},
      {"no checksum list", "", false},
      {"empty checksum", " ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileW((work_ + L"log.txt").c_str());
    DeleteFileW((web_ + L"SHA2-256SUMS").c_str());
    if (std::string(c.what) == "checksum of another file")
      WriteFileBytes(web_ + L"SHA2-256SUMS", hash_ + "  yt-dlp.exe\n");
    else if (!c.sums.empty())
      PublishSums(c.sums == " " ? "" : c.sums);
    const ProgramResult result = Run(script_, L"", std::string(kUrl) + "\r\n", work_);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(1u, result.exitCode) << result.output;
    EXPECT_NE(std::string::npos,
              result.output.find("yt-dlp_x86.exe could not be downloaded and verified"))
        << result.output;
    bool hashed = false;
    for (const std::string& name : Names()) {
      EXPECT_NE("youtube-dl", name);
      EXPECT_NE("winget", name);
      hashed = hashed || name == "certutil";
    }
    EXPECT_EQ(c.hashed, hashed);
    EXPECT_TRUE(FilesIn(profile_ + L"youtube-dl\\").empty()) << "a download was kept";
    EXPECT_EQ((std::vector<std::wstring>{L"mine.mp4"}), FilesIn(target_));
  }
}

// The downloader already in place: the merge takes the installed FFmpeg,
// or without an install the FFmpeg.exe beside the tavix.exe that wrote the
// script; a downloader failure ends with 1 after the download, and an empty
// address ends before it. (The last row removes the installed FFmpeg.)
TEST_F(YouTubeRun, WithTheDownloaderInPlace) {
  CreateDirectoryW((profile_ + L"youtube-dl").c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(StandIn().c_str(), Installed().c_str(), FALSE));
  const std::vector<std::wstring> downloaded = {L"downloaded video.mp4", L"mine.mp4"};
  const std::vector<std::wstring> untouched = {L"mine.mp4"};
  const struct {
    const char* what;
    const wchar_t* environment;
    std::string typed;
    int exitCode;               // -1: cmd.exe's own code after a bare EXIT, not checked
    std::string mergeFfmpeg;    // the downloader's FFmpeg; empty: it did not run
    std::vector<std::wstring> files;  // in the target afterwards
    bool withoutInstall;
  } cases[] = {
      {"installed", L"STANDIN_WHERE_EXIT=0", std::string(kUrl) + "\r\n", 0, InstalledFfmpeg(),
       downloaded, false},
      {"downloader fails", L"STANDIN_WHERE_EXIT=0\nSTANDIN_YOUTUBE_DL_EXIT=1",
       std::string(kUrl) + "\r\n", 1, InstalledFfmpeg(), downloaded, false},
      {"no address", L"STANDIN_WHERE_EXIT=0", "\r\n", -1, "", untouched, false},
      {"without an install", L"STANDIN_WHERE_EXIT=0", std::string(kUrl) + "\r\n", 0,
       Utf8(portable_) + "FFmpeg.exe", downloaded, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeleteFileW((work_ + L"log.txt").c_str());
    DeleteFileW((target_ + L"downloaded video.mp4").c_str());
    if (c.withoutInstall)
      ASSERT_TRUE(DeleteFileW((programFiles_ + L"Orvane\\tavix\\ffmpeg.exe").c_str()));
    const ProgramResult result = Run(script_, c.environment, c.typed, work_);
    ASSERT_TRUE(result.started);
    if (c.exitCode >= 0) EXPECT_EQ(static_cast<DWORD>(c.exitCode), result.exitCode) << result.output;
    ExpectNoUnknownCommand(result);
    const std::vector<Fields> log = Log();
    ASSERT_EQ(c.mergeFfmpeg.empty() ? 1u : 2u, log.size()) << ReadFileBytes(work_ + L"log.txt");
    EXPECT_EQ("where", log[0][0]);
    if (!c.mergeFfmpeg.empty()) EXPECT_EQ(DownloaderCall(c.mergeFfmpeg), log[1]);
    EXPECT_EQ(c.files, FilesIn(target_));
  }
}

}  // namespace
