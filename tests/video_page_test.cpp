// The video page writer on a fixture folder made by FFmpeg.exe: the items
// to the character, the FFmpeg commands run, a second build that extracts
// nothing new, the companion files and the kept title and ini.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/state.h"
#include "core/text.h"
#include "pages/video/video_page.h"
#include "support/ffmpeg_recorder.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/start_script_text.h"
#include "support/text_lines.h"

namespace {

// The emoji lies above U+FFFF, so in a Windows wide string it takes two units, a surrogate pair.
// The percent sign, hash and apostrophes are legal in a file name but have meaning in a URL, so
// they must come out encoded in the link and plain in the label.
const std::wstring kCyrillicName =
    L"05 \u041F\u0440\u0438\u0432\u0435\u0442 \u65E5\u672C \U0001F600 50% #1 'x'.mp4";
// U+2009, thin space, in UTF-8. The page puts one after each language marker, the last one
// included, so expected strings end with it too.
const char* const kThin = "\xE2\x80\x89";

// Overwrites existing output without asking. True only if the tool started and also returned 0, so
// a missing program and a failed encode both fail the caller's check.
bool Ffmpeg(const std::wstring& arguments) {
  const ProgramResult result = RunFfmpegTool(L"-y -loglevel error " + arguments);
  return result.started && result.exitCode == 0;
}

// The ASSERT macros need a void function and leave only this helper. After a failed copy the
// caller goes on, with the failure recorded. An existing target is overwritten.
void Copy(const std::wstring& from, const std::wstring& to) {
  ASSERT_FALSE(from.empty());
  ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << Utf8(to);
}

// Entries in list order: 0 hour-long video, 1 video with a subtitle stream,
// 2 an .mkv (no item), 3 three audio streams with language files, legend
// and PDF, 4 a name with every awkward character, 5 a renamed video, 6 a
// look-alike question mark.
std::wstring MakeFixture(const std::wstring& name) {
  // The folder strings end in a separator: file names are appended to them directly here and in
  // the tests.
  const std::wstring folder = FreshFolder(name);
  const std::wstring work = FreshFolder(L"video_page_sources");
  // 3723 seconds are 3600 + 2 * 60 + 3, shown as 1:02:03, which proves the hour digit. One tiny
  // frame per second keeps the encode short. There is no audio or subtitle stream, so the item's
  // audio and subtitle fields stay empty.
  EXPECT_TRUE(Ffmpeg(L"-f lavfi -i color=c=blue:s=16x16:r=1 -t 3723 -c:v libx264 -preset ultrafast " +
                     Quoted(folder + L"01 Hour (long).mp4")));
  // A single cue is enough. It is muxed into the next video as mov_text, which gives the page a
  // real subtitle stream to extract as WebVTT.
  WriteFileBytes(work + L"s.srt", "1\r\n00:00:01,000 --> 00:00:04,000\r\nHallo\r\n\r\n");
  EXPECT_TRUE(Ffmpeg(L"-i " + Quoted(TestMedia(L"long.mp4")) + L" -i " + Quoted(work + L"s.srt") +
                     L" -map 0 -map 1 -c copy -c:s mov_text " + Quoted(folder + L"02 Subs & more.mp4")));
  // Takes list position 2 without becoming an item, so the tests can tell list numbers from tab
  // numbers.
  Copy(TestMedia(L"clip.mkv"), folder + L"03 skipped.mkv");
  Copy(TestMedia(L"three_audio.mp4"), folder + L"04 Tagged.mp4");
  // Not empty on purpose: a language file without content yields no marker.
  WriteFileBytes(folder + L"04 Tagged.de.vtt", "WEBVTT\r\n");
  WriteFileBytes(folder + L"04 Tagged.pl.vtt", "WEBVTT\r\n");
  // A lone E9 byte is not valid UTF-8, so this legend must be read as a single-byte code page. The
  // page has to show C3 A9 for it and a <br> for the line break.
  WriteFileBytes(folder + L"04 Tagged.txt", "Caf\xE9\r\nzwei");
  WriteFileBytes(folder + L"04 Tagged.pdf", "%PDF-1.4\n");
  Copy(TestMedia(L"clip.mp4"), folder + kCyrillicName);
  // The counterpart to the legend above: already UTF-8, so its bytes must pass unchanged, and its
  // <b> tags stay markup instead of being escaped.
  WriteFileBytes(folder + ChangeExtension(kCyrillicName, L"txt"), "<b>\xC3\xBC</b> \xC3\xA0");
  WriteFileBytes(folder + ChangeExtension(kCyrillicName, L"vtt"), "");  // left by a failed run
  Copy(TestMedia(L"clip.mp4"), folder + L"Video1.mp4");
  Copy(TestMedia(L"clip.webm"), folder + L"Was ist das\u00BF.webm");
  WriteFileBytes(folder + L"folder.pdf", "%PDF-1.4\n");
  WriteFileBytes(folder + L"_START.cmd", "@ECHO an older starter\r\nSTART _video.html\r\n");
  // Key 01 belongs to list position 0 and 04 to position 3. Each # in a title opens an enlarged
  // span that runs to the title's end, so "#Teil #1" nests two. The VisibleName key is written in
  // lower case while the file is Video1.mp4, so the lookup must ignore case.
  WriteFileBytes(folder + L"_videotitle.ini",
                 "\xEF\xBB\xBF[Titles]\r\n01=#Teil #1\r\n04=Abschnitt 2\r\n"
                 "[VisibleName]\r\nvideo1.mp4=Ist das ein Ottomotor? & <b>.mp4\r\n");
  return folder;
}

// Returns the first stretch from one marker to the next, both included. A missing start gives a
// readable text that shows up in the failed comparison; a missing end gives the rest of the page.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  if (start == std::string::npos) return "(missing " + from + ")";
  const size_t end = text.find(to, start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end + to.size() - start);
}

// Fixture whose folder is built once and shared by its tests, because encoding the videos is the
// slow part. Posters, subtitles and _video.html from one test are still there in the next, so a
// test must not count on an untouched folder.
class VideoPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The probes' report files live in the temporary folder; other tests
    // probing at the same time must not share them.
    SetEnvironmentVariableW(L"TMP", FreshFolder(L"video_page_temp").c_str());
    folder_ = MakeFixture(L"video_page");
  }

  // The page for the fixture's entries, as the HTML command writes it.
  std::string Build(const std::string& oldTitle, bool german = false) {
    // The writer reads these globals rather than parameters. They are set again on each build
    // because other tests in this program change them.
    sourceFolder = folder_;
    programFolder = BinFolder();
    htmlRefreshMode = true;
    uiGerman = german;
    // A title replaces the old page with a single title line, inserted as it stands, so the caller
    // passes it in JavaScript-escaped form. An empty title leaves the previous page in place, and
    // the writer must then find the title there.
    if (!oldTitle.empty())
      WriteFileBytes(folder_ + L"_video.html", "\xEF\xBB\xBFvar title=\"" + oldTitle + "\";\r\n");
    const std::wstring entries[] = {L"01 Hour (long).mp4", L"02 Subs & more.mp4", L"03 skipped.mkv",
                                    L"04 Tagged.mp4", kCyrillicName, L"Video1.mp4",
                                    L"Was ist das\u00BF.webm"};
    // The page is opened with the first entry because that video is preloaded in the player; the
    // same entry is written again below as item 0.
    auto page = WriteVideoPage(nullptr, folder_, entries[0]);
    EXPECT_TRUE(page);
    if (!page) return {};
    // Skipping 2 leaves a gap in the ids, 001 then 003, while the tab numbers run on without one.
    for (int i = 0; i < 7; ++i)
      if (i != 2) WriteVideoItem(nullptr, page, entries[i], i);
    // The footer prints the number passed here: all seven entries, including the one without an
    // item.
    EXPECT_TRUE(FinishVideoPage(page, 7));
    return ReadFileBytes(folder_ + L"_video.html");
  }

  // Static because GoogleTest creates a new fixture object for each test, and SetUpTestSuite runs
  // without one.
  static std::wstring folder_;
};

std::wstring VideoPage::folder_;

TEST_F(VideoPage, ItemsExtractionsAndSecondBuild) {
  // Taken before the first build, so that both builds can be compared with the user's file byte
  // for byte.
  const std::string ini = ReadFileBytes(folder_ + L"_videotitle.ini");
  // Three cases in one title: quotes already escaped for JavaScript, an HTML entity, and a bare
  // less-than sign.
  const std::string page = Build("Ferien \\\"19\\\" &ndash; <");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.substr(0, 3), "\xEF\xBB\xBF");

  // The escaped quotes stay, the entity becomes the real dash, and < becomes \x3C, which keeps a
  // title from forming a closing script tag.
  EXPECT_NE(page.find("var title=\"Ferien \\\"19\\\" \xE2\x80\x93 \\x3C\";      //  ggf. anpassen (adjust if necessary)\r\n"),
            std::string::npos);
  // Also fails if the title is missing, since npos is the largest size_t.
  EXPECT_LT(page.find("var title="), 4096u);
  EXPECT_NE(page.find("poster=\"01%20Hour%20%28long%29.jpg\">\r\n"
                      "<source id=\"mp4\" src=\"01%20Hour%20%28long%29.mp4\" type=\"video/mp4\">  Update your browser!\r\n"),
            std::string::npos);
  EXPECT_NE(page.find("&#x25b6;&#xfe0e; 01 Hour (long)</span>\r\n"), std::string::npos);

  // The list the page has just opened is closed at once by the section heading and opened again
  // after it, hence the empty <ol></ol> pair in front.
  EXPECT_EQ(Between(page, "<ol>\r\n", "</li>\r\n"),
            "<ol>\r\n</ol><span class=ttitle><span style=\"font-size:115%;\">Teil <span style=\"font-size:115%;\">1"
            "</span></span></span><ol>\r\n<li>\r\n"
            "<a id=\"000\" tabindex=\"1\" href=\"01%20Hour%20%28long%29.mp4\"\r\n"
            " data-vtt=\"\"\r\n"
            " title=\"Duration = 1:02:03&#10;[ T ]\"\r\n"
            " data-audio=\"\"\r\n"
            " data-subs=\"\"\r\n"
            " onclick=\"tr(this);return false;\">01 Hour (long)</a>\r\n"
            "<span class=duration>[1:02:03]</span>\r\n"
            "</li>\r\n");
  // data-vtt is filled here because the subtitle stream was extracted during this build. The
  // ampersand is %26 in the link and &amp; in the label.
  EXPECT_EQ(Between(page, "<a id=\"001\"", "</a>\r\n"),
            "<a id=\"001\" tabindex=\"2\" href=\"02%20Subs%20%26%20more.mp4\"\r\n"
            " data-vtt=\"02%20Subs%20%26%20more.vtt\"\r\n"
            " title=\"Duration = 0:00:20&#10;[ T ]\"\r\n"
            " data-audio=\"\"\r\n"
            " data-subs=\"\"\r\n"
            " onclick=\"tr(this);return false;\">02 Subs &amp; more</a>\r\n");
  // The skipped .mkv must not appear under its list number.
  EXPECT_EQ(page.find("id=\"002\""), std::string::npos);
  const std::string thin = kThin;
  // Heading 04 stands before id 003, as keys count from one and ids from zero. The item uses three
  // tab stops: 3 for the video, 4 for the legend, 5 for the PDF, so the next item starts at 6.
  EXPECT_EQ(Between(page, "</ol><span class=ttitle>Abschnitt", "</li>\r\n"),
            "</ol><span class=ttitle>Abschnitt 2</span><ol>\r\n<li>\r\n"
            "<a id=\"003\" tabindex=\"3\" href=\"04%20Tagged.mp4\"\r\n"
            " data-vtt=\"\"\r\n"
            " title=\"Duration = 0:00:03&#10;[ T ]\"\r\n"
            " data-audio=\"D" + thin + "E" + thin + "\"\r\n"
            " data-subs=\"d" + thin + "pl" + thin + "\"\r\n"
            " onclick=\"tr(this);return false;\">04 Tagged</a>\r\n"
            "<span class=duration>[0:00:03]</span>\r\n"
            "<span class=AL>D" + thin + "E" + thin + "</span><span class=CC>d" + thin + "pl" + thin +
            "</span><span class=\"btLangCyan bgn audioLang\"></span>\r\n"
            "&nbsp;<a href=\"javascript:toggleID('legend3')\" tabindex=\"4\">\r\n"
            "    <span class=sw></span></a>\r\n"
            "<div class=legend id=\"legend3\">\r\n"
            "<p>Caf\xC3\xA9<br>zwei</p>\r\n"
            "</div>\r\n"
            "<a class=pdf href=\"04%20Tagged.pdf\" target=\"blank\" title=\"04 Tagged\" tabindex=\"5\">&nbsp;</a>\r\n"
            "</li>\r\n");
  // Non-ASCII characters are percent-encoded byte by byte from UTF-8, so the emoji becomes four
  // groups, F0 9F 98 80. The empty .vtt beside this video must not be offered, so data-vtt is
  // empty.
  EXPECT_EQ(Between(page, "<a id=\"004\"", "</div>\r\n"),
            "<a id=\"004\" tabindex=\"6\" href=\"05%20%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82%20%E6%97%A5%E6%9C%AC%20"
            "%F0%9F%98%80%2050%25%20%231%20%27x%27.mp4\"\r\n"
            " data-vtt=\"\"\r\n"
            " title=\"Duration = 0:00:03&#10;[ T ]\"\r\n"
            " data-audio=\"\"\r\n"
            " data-subs=\"\"\r\n"
            " onclick=\"tr(this);return false;\">05 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE6\x97\xA5\xE6\x9C\xAC "
            "\xF0\x9F\x98\x80 50% #1 'x'</a>\r\n"
            "<span class=duration>[0:00:03]</span>\r\n"
            "&nbsp;<a href=\"javascript:toggleID('legend4')\" tabindex=\"7\">\r\n"
            "    <span class=sw></span></a>\r\n"
            "<div class=legend id=\"legend4\">\r\n"
            "<p><b>\xC3\xBC</b> \xC3\xA0</p>\r\n"
            "</div>\r\n");
  EXPECT_NE(page.find("tabindex=\"8\" href=\"Video1.mp4\""), std::string::npos);
  // The label comes from the ini: its .mp4 ending is dropped and the rest is escaped, so <b> is
  // shown as text.
  EXPECT_NE(page.find(">Ist das ein Ottomotor? &amp; &lt;b&gt;</a>"), std::string::npos);
  // A file name cannot hold a question mark on Windows, so U+00BF stands in for it. The link must
  // keep the real character, C2 BF, and only the label shows "?".
  EXPECT_NE(page.find("<a id=\"006\" tabindex=\"9\" href=\"Was%20ist%20das%C2%BF.webm\""), std::string::npos);
  EXPECT_NE(page.find(">Was ist das?</a>"), std::string::npos);
  // The same title, now for HTML: the JavaScript escapes are undone and quotes and < become
  // entities. Tab 10 follows the last video's 9.
  EXPECT_NE(page.find("<a class=pdf id=\"folder\" href=\"folder.pdf\" target=\"_blank\" tabindex=\"10\">"
                      "Info: Ferien &quot;19&quot; \xE2\x80\x93 &lt;</a></li>\r\n</ol>\r\n"),
            std::string::npos);
  EXPECT_NE(page.find("<div class=mobile onclick=\"kbdHelp()\" tabindex=\"11\""), std::string::npos);
  EXPECT_NE(page.find("<p class=copyright>7&nbsp;videos. <i>Created with"), std::string::npos);
  EXPECT_TRUE(page.ends_with("Orvane)</i></p></footer>\r\n\r\n</div>\r\n</body></html>\r\n")) << page.substr(page.size() - 60);

  // Companion files: made where possible, empty leftovers removed, the
  // user's ini untouched.
  EXPECT_GT(ReadFileBytes(folder_ + L"02 Subs & more.vtt").size(), 10u);
  // With the size check above, this asks for more than a header: WEBVTT plus two CRLFs is exactly
  // 10 bytes, so at least some cue text must follow.
  EXPECT_EQ(ReadFileBytes(folder_ + L"02 Subs & more.vtt").substr(0, 6), "WEBVTT");
  // FF D8 is the start marker of a JPEG.
  EXPECT_EQ(ReadFileBytes(folder_ + L"01 Hour (long).jpg").substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(GetFileAttributesW((folder_ + ChangeExtension(kCyrillicName, L"vtt")).c_str()), INVALID_FILE_ATTRIBUTES);
  // Posters are taken five seconds in, and this clip lasts three, so no frame exists and no empty
  // file may remain.
  EXPECT_EQ(GetFileAttributesW((folder_ + L"04 Tagged.jpg").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadFileBytes(folder_ + L"_videotitle.ini"), ini);
  // The older starter is replaced by the current one, byte for byte.
  EXPECT_EQ(ReadFileBytes(folder_ + L"_START.cmd"), Crlf(kStartScriptText));

  // Second build: the title carried over from the page just written, the
  // posters and subtitles made the first time left alone.
  FILETIME before{}, after{};
  // The poster of the 20-second video, which the first build could make. Its last write time shows
  // whether the second build touches it.
  HANDLE poster = CreateFileW((folder_ + L"02 Subs & more.jpg").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  GetFileTime(poster, nullptr, nullptr, &before);
  CloseHandle(poster);
  const std::string again = Build("");
  poster = CreateFileW((folder_ + L"02 Subs & more.jpg").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  GetFileTime(poster, nullptr, nullptr, &after);
  CloseHandle(poster);
  EXPECT_EQ(CompareFileTime(&before, &after), 0);
  // Identical to the first build's title: the escapes must survive being read back and must not be
  // escaped again.
  EXPECT_NE(again.find("var title=\"Ferien \\\"19\\\" \xE2\x80\x93 \\x3C\";"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(folder_ + L"_videotitle.ini"), ini);
}

TEST_F(VideoPage, GermanUiWritesOnlyTheGermanTexts) {
  const std::string page = Build("Ferien", true);
  // Reset before the checks, since the flag is global and later tests in the same process would
  // see German.
  uiGerman = false;
  for (const char* german : {"  Veralteter Browser!", "title=\"Vollbild\"", "Filmtitel-Suche (Stichwort eintippen)",
                             " title=\"Dauer = 1:02:03&#10;[ T ]\"", "Diesen Film herunterladen (Geduld",
                             "title=\"Tastaturbedienung&#10;[F1]\"", ">Ausweg</a>", "7&nbsp;Videos. <i>Erstellt mit"})
    EXPECT_NE(page.find(german), std::string::npos) << german;
  // Looked for anywhere in the page, so a single text left untranslated fails the test.
  for (const char* english : {"Update your browser", "Full screen", "Duration", "Download this film", ">Workaround<",
                              "videos.", "Created with"})
    EXPECT_EQ(page.find(english), std::string::npos) << english;
}

// The refresh mode end to end: tavix.exe FOLDER from a programs folder whose
// FFmpeg.exe records what it is asked to do.
TEST(VideoPageRefresh, TavixFolderWritesThePageUnattendedAndRedoesNothing) {
  // A folder of its own, since this test counts extractions and needs one where nothing has been
  // extracted yet.
  const std::wstring folder = MakeFixture(L"video_refresh");
  const std::wstring programs = RecordingPrograms(L"video_refresh_programs", true);
  ASSERT_FALSE(programs.empty());
  WriteFileBytes(folder + L"_video.html", "\xEF\xBB\xBF<script>\r\nvar title=\"Ferien 2019\";\r\n");
  const std::string ini = ReadFileBytes(folder + L"_videotitle.ini");
  std::wstring argument = folder;
  // Without this the quoted argument would end in a backslash and a quote, which Windows argument
  // parsing reads as a literal quote.
  argument.pop_back();
  std::wstring temp = FreshFolder(L"video_refresh_temp");
  temp.pop_back();
  // Both variables point to a private folder, so temporary files of other tests running at the
  // same time stay apart.
  auto Refresh = [&] { 
    return RunProgram(Quoted(programs + L"tavix.exe") + L" " + Quoted(argument), 200000, L"",
                      L"TMP=" + temp + L"\nTEMP=" + temp);
  };
  const ProgramResult first = Refresh();
  ASSERT_TRUE(first.started);
  EXPECT_FALSE(first.timedOut);
  EXPECT_EQ(first.exitCode, 0u);
  EXPECT_NE(ReadFileBytes(folder + L"_video.html").find("var title=\"Ferien 2019\";"), std::string::npos);
  // The last entry's id shows that the run got through the whole list.
  EXPECT_NE(ReadFileBytes(folder + L"_video.html").find("<a id=\"006\""), std::string::npos);
  // No half-finished page may stay beside the final one.
  EXPECT_EQ(GetFileAttributesW((folder + L"_video.html.new").c_str()), INVALID_FILE_ATTRIBUTES);

  // The extractions run (the probes are left out), several at once.
  auto extractions = [&] {
    // Poster commands are known by -vframes and subtitle commands by webvtt.
    std::vector<std::string> lines;
    for (const std::string& line : RecordedCommands(programs))
      if (line.find("-vframes") != std::string::npos || line.find("webvtt") != std::string::npos)
        lines.push_back(line);
    return lines;
  };
  const std::string f = Utf8(folder);
  // These two build the full command text. Commands are compared as whole strings, so the order of
  // the options counts as well.
  auto vtt = [&](const std::string& base, const std::string& ext) {
    return "-y -i \"" + f + base + "." + ext + "\" -vn -an -c:s webvtt -map 0:s:0 \"" + f + base + ".vtt\"";
  };
  auto jpg = [&](const std::string& base, const std::string& ext) {
    return "-y -i \"" + f + base + "." + ext + "\" -ss 5 -vframes 1 -f mjpeg \"" + f + base + ".jpg\"";
  };
  const std::string cyrillic = Utf8(ChangeExtension(kCyrillicName, L""));
  // Thirteen commands, none for the .mkv. The hour-long video has no subtitles, so its extraction
  // fails and is tried twice, for the player and for item 0; its poster exists after the first
  // success and is asked for once.
  const std::vector<std::string> firstRun = {
      vtt("01 Hour (long)", "mp4"), jpg("01 Hour (long)", "mp4"), vtt("01 Hour (long)", "mp4"),
      vtt("02 Subs & more", "mp4"), jpg("02 Subs & more", "mp4"), vtt("04 Tagged", "mp4"),
      jpg("04 Tagged", "mp4"),      vtt(cyrillic, "mp4"),       jpg(cyrillic, "mp4"),
      vtt("Video1", "mp4"),         jpg("Video1", "mp4"),       vtt("Was ist das\xC2\xBF", "webm"),
      jpg("Was ist das\xC2\xBF", "webm")};
  // Sorted because parallel extractions are recorded in no fixed order. Sorting keeps duplicates,
  // so the repeated command still counts.
  EXPECT_EQ(Sorted(extractions()), Sorted(firstRun));

  // Second run: only what is still missing is tried again.
  ForgetRecordedCommands(programs);
  EXPECT_EQ(Refresh().exitCode, 0u);
  // Ten of the thirteen remain. The poster of 01 and the poster and subtitles of 02 were made in
  // the first run and drop out; the others produced no file and are tried again.
  const std::vector<std::string> secondRun = {
      vtt("01 Hour (long)", "mp4"), vtt("01 Hour (long)", "mp4"), vtt("04 Tagged", "mp4"),
      jpg("04 Tagged", "mp4"),      vtt(cyrillic, "mp4"),       jpg(cyrillic, "mp4"),
      vtt("Video1", "mp4"),         jpg("Video1", "mp4"),       vtt("Was ist das\xC2\xBF", "webm"),
      jpg("Was ist das\xC2\xBF", "webm")};
  EXPECT_EQ(Sorted(extractions()), Sorted(secondRun));
  EXPECT_NE(ReadFileBytes(folder + L"_video.html").find("var title=\"Ferien 2019\";"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(folder + L"_videotitle.ini"), ini);
}


// One item's text at the ends of what it shows: lengths from 1 s to under
// nine hours, the language switch from two audio streams on.
TEST(VideoItem, DurationAndAudioSwitchAtTheirEnds) {
  sourceFolder = FreshFolder(L"video_item_rows");
  uiGerman = false;
  const std::string thin = kThin;
  // The duration appears from 1 to 32399 seconds, 8:59:59; zero, negative values and nine hours
  // (32400) on show nothing. The switch depends on the stream count alone: two streams without
  // known letters have it, one stream with a letter does not.
  const struct {
    int seconds;
    int audioStreams;
    std::string audioLetters;
    const char* time;  // as shown, or empty when not shown
    std::string tail;  // after the duration
  } cases[] = {
      {0, 0, "", "", ""},
      {-5, 0, "", "", ""},
      {1, 1, "", "0:00:01", ""},
      {59, 1, "", "0:00:59", ""},
      {60, 1, "", "0:01:00", ""},
      {3599, 1, "", "0:59:59", ""},
      {3600, 1, "", "1:00:00", ""},
      {32399, 1, "", "8:59:59", ""},
      {32400, 1, "", "", ""},
      {86400, 1, "", "", ""},
      {5, 1, "D" + thin, "0:00:05", "<span class=AL>D" + thin + "</span>"},
      {5, 2, "", "0:00:05", "<span class=\"btLangCyan bgn audioLang\"></span>\r\n"},
      {5, 2, "D" + thin + "E" + thin, "0:00:05",
       "<span class=AL>D" + thin + "E" + thin + "</span><span class=\"btLangCyan bgn audioLang\"></span>\r\n"},
      {5, 10, "", "0:00:05", "<span class=\"btLangCyan bgn audioLang\"></span>\r\n"},
  };
  for (const auto& c : cases) {
    VideoItemFacts facts;
    // Item 12 must become id 012, padded to three digits.
    facts.itemNumber = 12;
    facts.tabIndex = 7;
    facts.seconds = c.seconds;
    facts.audioStreams = c.audioStreams;
    facts.audioLetters = c.audioLetters;
    const std::string time = c.time;
    // Without a duration both the title attribute and the span disappear. The folder is empty, so
    // no legend or PDF follows, and the text ends before the closing </li>.
    const std::string expected =
        "<li>\r\n<a id=\"012\" tabindex=\"7\" href=\"a%20b.mp4\"\r\n data-vtt=\"\"\r\n" +
        (time.empty() ? "" : " title=\"Duration = " + time + "&#10;[ T ]\"\r\n") + " data-audio=\"" +
        c.audioLetters + "\"\r\n data-subs=\"\"\r\n onclick=\"tr(this);return false;\">a b</a>\r\n" +
        (time.empty() ? "" : "<span class=duration>[" + time + "]</span>\r\n") + c.tail;
    EXPECT_EQ(VideoItemText(sourceFolder, L"a b.mp4", facts), expected) << c.seconds << " s, " << c.audioStreams << " streams";
  }
}

// Every language a subtitle file may carry, each alone, then all in their
// order; an empty file or another code counts for nothing.
TEST(VideoItem, SubtitleMarkersEachAlone) {
  const std::string thin = kThin;
  // Polish has two letters because p already stands for Portuguese.
  const struct {
    const wchar_t* code;
    const char* marker;
  } cases[] = {{L"gsw", "+"}, {L"de", "d"}, {L"fr", "f"}, {L"en", "e"}, {L"es", "s"}, {L"it", "i"},
               {L"pt", "p"},  {L"pl", "pl"}, {L"nl", "n"}, {L"uk", "u"}, {L"ru", "r"}};
  for (const auto& c : cases) {
    // Emptied for each case, so that markers from earlier languages cannot add up.
    sourceFolder = FreshFolder(L"video_subtitle_markers");
    WriteFileBytes(sourceFolder + L"Film 1." + c.code + L".vtt", "WEBVTT\r\n");
    EXPECT_EQ(SubtitleLetters(sourceFolder, L"Film 1.mp4"), c.marker + thin) << Utf8(c.code);
    // The same folder asked about another video: the file must begin with the video's own name.
    EXPECT_EQ(SubtitleLetters(sourceFolder, L"Film 2.mp4"), "") << Utf8(c.code);
  }
  sourceFolder = FreshFolder(L"video_subtitle_markers");
  for (const auto& c : cases) WriteFileBytes(sourceFolder + L"F." + c.code + L".vtt", "WEBVTT\r\n");
  // The order is fixed by the function, not by the file names: gsw comes first and fr before en,
  // which an alphabetical listing would not give.
  EXPECT_EQ(SubtitleLetters(sourceFolder, L"F.webm"), "+" + thin + "d" + thin + "f" + thin + "e" + thin + "s" + thin + "i" +
                                            thin + "p" + thin + "pl" + thin + "n" + thin + "u" + thin + "r" + thin);
  sourceFolder = FreshFolder(L"video_subtitle_markers");
  // Three files that must yield nothing: a known language but empty, a language without a marker,
  // and subtitles with no language code.
  WriteFileBytes(sourceFolder + L"G.de.vtt", "");
  WriteFileBytes(sourceFolder + L"G.ja.vtt", "WEBVTT\r\n");
  WriteFileBytes(sourceFolder + L"G.vtt", "WEBVTT\r\n");
  EXPECT_EQ(SubtitleLetters(sourceFolder, L"G.mp4"), "");
}

// The [Titles] key is the one-based item number in two digits or more.
TEST(VideoItem, SectionTitlesByItemNumber) {
  sourceFolder = FreshFolder(L"video_section_titles");
  // The 01 under VisibleName and the key 1 without its zero are decoys. The section is spelled
  // [titles] here, so its case must not matter. The last literal is split because the c of
  // "control" would otherwise be read as part of the hex escape.
  WriteFileBytes(sourceFolder + L"_videotitle.ini",
                 "\xEF\xBB\xBF[VisibleName]\r\n01=not a title\r\n[titles]\r\n01=First\r\n02=\r\n1=no zero\r\n"
                 "10=##Ten & more\r\n100=Hundred\r\n99=\"\x01" "control\"\r\n");
  // Item 0 reads key 01, item 9 key 10 and item 99 key 100. No heading comes from an empty value
  // (item 1), a missing key (item 2) or a value starting with a control character (item 98). Title
  // text is not escaped: the & stays as it is.
  const struct {
    int item;
    const char* heading;
  } cases[] = {
      {0, "</ol><span class=ttitle>First</span><ol>"},
      {1, ""},
      {2, ""},
      {9,
       "</ol><span class=ttitle><span style=\"font-size:115%;\"><span style=\"font-size:115%;\">Ten & more"
       "</span></span></span><ol>"},
      {98, ""},
      {99, "</ol><span class=ttitle>Hundred</span><ol>"},
  };
  for (const auto& c : cases) EXPECT_EQ(SectionTitleText(sourceFolder, c.item), c.heading) << c.item;
}

// A first video with one, two or three audio streams: the switch on the
// track line from two streams on. The item's PDF is named after the video
// and its title escaped.
TEST(VideoPageFirstVideo, AudioSwitchFromTwoStreamsAndAnEscapedPdfTitle) {
  SetEnvironmentVariableW(L"TMP", FreshFolder(L"video_first_temp").c_str());
  programFolder = BinFolder();
  htmlRefreshMode = true;
  uiGerman = false;
  // The switch sits inside the track line, which has its own click handler; stopPropagation keeps
  // a click on it from also starting playback and full screen.
  const std::string toggle =
      "<span id=\"toggleAudio\" class=\"btLangCyan\" onclick=\"toggleAudio();event.stopPropagation();\" "
      "title=\"Audio-Sprache&#10;[A]\"></span>";
  for (int streams = 1; streams <= 3; ++streams) {
    SCOPED_TRACE(std::to_string(streams) + " audio streams");
    // Fresh for each count, so no page, poster or subtitle file from the previous round is reused.
    sourceFolder = FreshFolder(L"video_first");
    std::wstring inputs = L"-f lavfi -i testsrc=size=64x48:rate=5:duration=1 ", maps = L"-map 0:v ";
    // Input 0 is the picture, so the sound inputs start at 1. Two streams give "-map 0:v -map 1:a
    // -map 2:a", with tones of 300 and 600 Hz.
    for (int i = 1; i <= streams; ++i) {
      inputs += L"-f lavfi -i sine=frequency=" + std::to_wstring(300 * i) + L":duration=1 ";
      maps += L"-map " + std::to_wstring(i) + L":a ";
    }
    ASSERT_TRUE(Ffmpeg(inputs + maps + L"-c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 48k " +
                       Quoted(sourceFolder + L"R&B.mp4")));
    WriteFileBytes(sourceFolder + L"R&B.pdf", "%PDF-1.4\n");
    auto page = WriteVideoPage(nullptr, sourceFolder, L"R&B.mp4");
    ASSERT_TRUE(page);
    WriteVideoItem(nullptr, page, L"R&B.mp4", 0);
    ASSERT_TRUE(FinishVideoPage(page, 1));
    const std::string written = ReadFileBytes(sourceFolder + L"_video.html");
    EXPECT_EQ(Between(written, "<p><span id=\"trackname\"", "</span>\r\n"),
              "<p><span id=\"trackname\" onclick=\"play();setTrackFocus();toggleFullScreen();\" "
              "title=\"&#x25B6;&#xFE0F; &#x1F5B5;&#xFE0F;\">&#x25b6;&#xfe0e; R&amp;B" +
                  (streams >= 2 ? toggle : std::string()) + "</span>\r\n");
    // The list item must follow the same rule as the track line: no switch for one stream, one for
    // two or three.
    EXPECT_EQ(written.find("<span class=\"btLangCyan bgn audioLang\"></span>") != std::string::npos, streams >= 2);
    // The ampersand is %26 in the link and &amp; in the title. With no legend the PDF takes tab 2,
    // right after the video's 1.
    EXPECT_NE(written.find("<a class=pdf href=\"R%26B.pdf\" target=\"blank\" title=\"R&amp;B\" tabindex=\"2\">"
                           "&nbsp;</a>\r\n</li>\r\n"),
              std::string::npos);
  }
}

}  // namespace
