// tavix.exe FOLDER on a folder of audios: the page is written unattended,
// covers are extracted once, the owner's ini and page title are kept.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/ffmpeg_recorder.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

// tavix.exe beside an FFmpeg.exe that records its command lines.
ProgramResult RefreshPage(const std::wstring& programs, const std::wstring& folder) {
  return RunProgram(Quoted(programs + L"tavix.exe") + L" " + Quoted(folder.substr(0, folder.size() - 1)), 180000);
}

void CopyMedia(const wchar_t* media, const std::wstring& path) {
  const std::wstring source = TestMedia(media);
  ASSERT_FALSE(source.empty()) << Utf8(media);
  ASSERT_TRUE(CopyFileW(source.c_str(), path.c_str(), FALSE)) << Utf8(path);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool Has(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

TEST(AudioRefresh, WritesThePageKeepsTheOwnersFilesAndExtractsCoversOnce) {
  // tavix.exe probes with reports of its own, apart from other tests' probes.
  SetEnvironmentVariableW(L"TMP", FreshFolder(TestRunsGerman() ? L"audio_refresh_temp_de" : L"audio_refresh_temp").c_str());
  const std::wstring folder = FreshFolder(TestRunsGerman() ? L"audio_refresh_de" : L"audio_refresh");
  CopyMedia(L"clip2s.mp4", folder + L"0 intro.mp4");
  CopyMedia(L"tone.m4a", folder + L"1 a.m4a");
  CopyMedia(L"cover.mp3", folder + L"10 c.mp3");
  CopyMedia(L"tone.mp3", folder + L"2 b.mp3");
  CopyMedia(L"clip.webm", folder + L"3 x.webm");
  CopyMedia(L"tone.m4a", folder + L"4 d.m4a");
  const std::string ini = "\xEF\xBB\xBF[Titles]\r\n002=#Teil &#x2022; 2\r\n";
  WriteFileBytes(folder + L"_tracktitle.ini", ini);
  WriteFileBytes(folder + L"_audio.html", "\xEF\xBB\xBF<script>var title=\"Ferien 2019\";</script>\r\n");

  const std::wstring programs =
      RecordingPrograms(TestRunsGerman() ? L"audio_refresh_programs_de" : L"audio_refresh_programs", true);
  ASSERT_FALSE(programs.empty());
  const std::string f = Utf8(folder);
  const auto probe = [&](const char* name) { return "-y -i \"" + f + name + "\" -an -vn -sn -dn null NUL"; };
  const auto cover = [&](const char* name) {
    return "-y -i \"" + f + name + ".mp3\" -an \"" + f + name + ".jpg\"";
  };

  const ProgramResult first = RefreshPage(programs, folder);
  ASSERT_TRUE(first.started);
  EXPECT_EQ(first.exitCode, 0u);
  const std::string page = ReadFileBytes(folder + L"_audio.html");
  EXPECT_TRUE(Has(page, "<script>var title=\"Ferien 2019\";      //  ggf. anpassen (adjust if necessary)</script>"));
  // The first entry (a video) feeds the player; the .mp4 before the audios
  // lowers their numbers, the .webm leaves a gap.
  EXPECT_TRUE(Has(page, "<source id=\"m4a\" src=\"0%20intro.mp4\""));
  EXPECT_TRUE(Has(page, "<a class=selected autofocus id=\"000\" href=\"1%20a\""));
  EXPECT_TRUE(Has(page, "</ol><span class=\"ttitle\"><span class=ttitleBig>Teil &#x2022; 2</span></span><ol>\r\n\r\n"
                        "<li>\r\n  <a id=\"001\" href=\"10%20c\""));
  EXPECT_TRUE(Has(page, "<a id=\"002\" href=\"2%20b\""));
  EXPECT_FALSE(Has(page, "id=\"003\""));
  EXPECT_TRUE(Has(page, "<a id=\"004\" href=\"4%20d\""));
  EXPECT_TRUE(Has(page, TestRunsGerman() ? ">Hilfe</button>" : ">Help</button>"));
  EXPECT_EQ(ReadFileBytes(folder + L"_tracktitle.ini"), ini);
  EXPECT_EQ(ReadFileBytes(folder + L"10 c.jpg").substr(0, 2), "\xFF\xD8");  // the embedded cover
  EXPECT_FALSE(Exists(folder + L"2 b.jpg"));                    // none, and no empty leftover
  EXPECT_FALSE(Exists(folder + L"_audio.html.new"));
  // Each .mp3 without a cover beside it gets one extraction.
  EXPECT_EQ(Sorted(RecordedCommands(programs)),
            Sorted({probe("1 a.m4a"), cover("10 c"), probe("10 c.mp3"), cover("2 b"), probe("2 b.mp3"),
                    probe("4 d.m4a")}));
  ForgetRecordedCommands(programs);

  // A cover that is there is never extracted again.
  WriteFileBytes(folder + L"10 c.jpg", "the owner's picture");
  const ProgramResult second = RefreshPage(programs, folder);
  ASSERT_TRUE(second.started);
  EXPECT_EQ(second.exitCode, 0u);
  EXPECT_EQ(ReadFileBytes(folder + L"10 c.jpg"), "the owner's picture");
  EXPECT_EQ(Sorted(RecordedCommands(programs)),
            Sorted({probe("1 a.m4a"), probe("10 c.mp3"), cover("2 b"), probe("2 b.mp3"), probe("4 d.m4a")}));
  EXPECT_EQ(ReadFileBytes(folder + L"_tracktitle.ini"), ini);
  const std::string again = ReadFileBytes(folder + L"_audio.html");
  EXPECT_TRUE(Has(again, "var title=\"Ferien 2019\";"));
  EXPECT_TRUE(Has(again, "<a id=\"004\" href=\"4%20d\""));
}

// An .mp3 whose cover FFmpeg could not make (its run left no report): the
// page is written, the run says so on standard error and ends with 6.
TEST(AudioRefresh, CoverThatCouldNotBeMadeGivesCodeSix) {
  SetEnvironmentVariableW(L"TMP", FreshFolder(L"audio_cover_fail_temp").c_str());
  const std::wstring folder = FreshFolder(L"audio_cover_fail");
  CopyMedia(L"cover.mp3", folder + L"song.mp3");
  WriteFileBytes(folder + L"_audio.html", "\xEF\xBB\xBF<script>var title=\"Ferien\";</script>\r\n");
  const std::wstring programs = RecordingPrograms(L"audio_cover_fail_programs", true);
  ASSERT_FALSE(programs.empty());
  WriteFileBytes(programs + L"silent_runs.txt", "1000 0 -an \"");  // the cover's run only
  const ProgramResult run = RefreshPage(programs, folder);
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 6u) << run.output;
  EXPECT_EQ(run.output, Utf8(folder) + ": FFmpeg: Cover Extraction: " +
                            (TestRunsGerman() ? "fehlgeschlagen" : "failed") + " (song.mp3)\r\n");
  EXPECT_TRUE(Has(ReadFileBytes(folder + L"_audio.html"), "<a class=selected autofocus id=\"000\" href=\"song\""));
  EXPECT_FALSE(Exists(folder + L"song.jpg"));
}

}  // namespace
