// The media probes with the real FFmpeg.exe on generated clips, and their
// parsing rules on saved output of FFmpeg 4.1 to 7.1.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/state.h"
#include "jobs/media_probes.h"
#include "jobs/number_text.h"
#include "jobs/probe_reports.h"
#include "jobs/run_folder.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

// The file (a bare name inside sourceFolder) the jobs below are built for.
std::wstring jobFile;

const std::string kThin = "\xE2\x80\x89";  // U+2009 in UTF-8

class MediaProbes : public ::testing::Test {
 protected:
  void SetUp() override {
    // A temporary folder of the probes' own, so that what they leave there
    // is theirs alone.
    static const std::wstring privateTemp = FreshFolder(L"media_probes_temp");
    SetEnvironmentVariableW(L"TMP", privateTemp.c_str());
    uiGerman = false;
    SetCurrentDirectoryW(BinFolder().c_str());
  }
  void TearDown() override { uiGerman = false; }
};

std::wstring Media(const wchar_t* name) {
  const std::wstring path = TestMedia(name);
  EXPECT_FALSE(path.empty()) << "FFmpeg.exe could not make " << Utf8(name);
  return path;
}

// Every probe removes its report once read. Under Wine a deleted report
// lingers while the child's console host still holds it, so this waits
// (with a deadline) for the folder to hold none of this process's reports.
void ExpectNoReportsLeft() {
  const std::wstring mask =
      RunReportFolder() + L"tavix" + std::to_wstring(GetCurrentProcessId()) + L"-*-*.txt";
  EXPECT_TRUE(NoFileMatchesWithin(mask, 20000))
      << "reports still in " << Utf8(RunReportFolder()) << " after 20 s";
}

// The gain the volume probe should find, worked out from FFmpeg's own
// volumedetect run with captured output.
std::string ExpectedGainFilter(const std::wstring& path) {
  ProgramResult run = RunFfmpegTool(L"-hide_banner -nostdin -i " +
                                 Quoted(path) + L" -af volumedetect -vn -sn -dn -f null NUL");
  const size_t at = run.output.rfind("max_volume: ");
  if (at == std::string::npos)
    return "no max_volume line (exit " + std::to_string(run.exitCode) +
           (run.timedOut ? ", timed out" : "") + "): " + run.output;
  double level = 0;
  if (std::sscanf(run.output.c_str() + at, "max_volume: %lf", &level) != 1) return "no level";
  double gain = -level - 0.3;
  if (gain < 0) gain = 0;
  char text[64];
  std::snprintf(text, sizeof text, "-af \"volume=%.1fdB\"", gain);
  return text;
}

TEST_F(MediaProbes, DurationOfMp4MkvAndAudioFiles) {
  for (const wchar_t* name : {L"clip.mp4", L"clip.mkv", L"clip.webm", L"tone.mp3", L"tone.m4a"}) {
    EXPECT_EQ(3, ProbeDuration(nullptr, Media(name)).seconds) << Utf8(name);
  }
  ExpectNoReportsLeft();
}

TEST_F(MediaProbes, MatroskaDurationTagOfTheLastStreamDecides) {
  // The container says 1 s; the stream's DURATION-eng tag, printed later, says 25 min.
  const DurationProbe duration = ProbeDuration(nullptr, Media(L"duration_tag.mkv"));
  EXPECT_EQ(1500, duration.seconds);
  EXPECT_EQ("E" + kThin, duration.audioLetters);
}

TEST_F(MediaProbes, ThreeAudioStreamsTaggedGerEngAndNone) {
  // Matroska drops the "und" tag from the stream line, MP4 prints "(und)";
  // neither is a language the probes know, so both give the same results.
  for (const wchar_t* name : {L"three_audio.mkv", L"three_audio.mp4"}) {
    SCOPED_TRACE(Utf8(name));
    const std::wstring path = Media(name);
    const StreamsProbe audio = ProbeStreams(nullptr, "Audio: ", path);
    EXPECT_EQ(3, audio.count);
    EXPECT_EQ("de", audio.languages[0]);
    EXPECT_EQ("en", audio.languages[1]);
    EXPECT_EQ("2", audio.languages[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(".m4a", audio.extensions[i]);
    EXPECT_EQ(0, ProbeStreams(nullptr, "Subtitle: ", path).count);
    const DurationProbe duration = ProbeDuration(nullptr, path);
    EXPECT_EQ(3, duration.seconds);
    EXPECT_EQ("D" + kThin + "E" + kThin, duration.audioLetters);
  }
  ExpectNoReportsLeft();
}

TEST_F(MediaProbes, GermanAndFrenchTaggedDeuAndFra) {
  const std::wstring path = Media(L"deu_fra.mp4");
  const StreamsProbe audio = ProbeStreams(nullptr, "Audio: ", path);
  EXPECT_EQ(2, audio.count);
  EXPECT_EQ("de", audio.languages[0]);
  EXPECT_EQ("fr", audio.languages[1]);
  const DurationProbe duration = ProbeDuration(nullptr, path);
  EXPECT_EQ(1, duration.seconds);
  EXPECT_EQ("D" + kThin + "F" + kThin, duration.audioLetters);
}

TEST_F(MediaProbes, TenAudioStreamsAreCountedAndEightRecorded) {
  const std::wstring path = Media(L"ten_audio.mkv");
  const StreamsProbe audio = ProbeStreams(nullptr, "Audio: ", path);
  EXPECT_EQ(10, audio.count);
  const char* const languages[8] = {"gsw", "fr", "it", "es", "pt", "pl", "uk", "ru"};
  // mp2, mp3, vorbis, opus, then flac, ac3 and aac: ".m4a".
  const char* const extensions[8] = {".mp2", ".mp3", ".ogg", ".opus",
                                     ".m4a", ".m4a", ".m4a", ".m4a"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(languages[i], audio.languages[i]) << i;
    EXPECT_EQ(extensions[i], audio.extensions[i]) << i;
  }
  const DurationProbe duration = ProbeDuration(nullptr, path);
  EXPECT_EQ(1, duration.seconds);
  const std::string t = kThin;
  EXPECT_EQ("D" + t + "F" + t + "I" + t + "S" + t + "P" + t + "Pl" + t + "U" + t + "R" + t +
                "E" + t,
            duration.audioLetters);
}

TEST_F(MediaProbes, SubtitleStreams) {
  const std::wstring path = Media(L"with_srt.mkv");
  const StreamsProbe subtitles = ProbeStreams(nullptr, "Subtitle: ", path);
  EXPECT_EQ(1, subtitles.count);
  EXPECT_EQ("0", subtitles.languages[0]);  // untagged: its number
  EXPECT_EQ(".m4a", subtitles.extensions[0]);
  EXPECT_EQ(1, ProbeStreams(nullptr, "Audio: ", path).count);
}

TEST_F(MediaProbes, ProbingTwiceGivesTheSameAndLettersGrow) {
  const std::wstring path = Media(L"three_audio.mkv");
  const DurationProbe first = ProbeDuration(nullptr, path);
  const DurationProbe second = ProbeDuration(nullptr, path);
  EXPECT_EQ(3, first.seconds);
  EXPECT_EQ(3, second.seconds);
  // Each probe gives its own letters; put together they grow.
  EXPECT_EQ("D" + kThin + "E" + kThin + "D" + kThin + "E" + kThin,
            first.audioLetters + second.audioLetters);
  EXPECT_EQ(3, ProbeStreams(nullptr, "Audio: ", path).count);
  const StreamsProbe again = ProbeStreams(nullptr, "Audio: ", path);
  EXPECT_EQ(3, again.count);
  EXPECT_EQ("en", again.languages[1]);
}

TEST_F(MediaProbes, MissingFileGivesNothing) {
  const std::wstring missing = FreshFolder(L"probes_missing") + L"absent.mp4";
  const DurationProbe duration = ProbeDuration(nullptr, missing);
  EXPECT_EQ(0, duration.seconds);
  EXPECT_EQ(0, ProbeStreams(nullptr, "Audio: ", missing).count);
  EXPECT_TRUE(duration.audioLetters.empty());
  EXPECT_EQ(L"", DetectVolumeGain(nullptr, missing));
  ExpectNoReportsLeft();
}

TEST_F(MediaProbes, VolumeGainOfQuietAndLoudClips) {
  const std::wstring quiet = Media(L"quiet.m4a");
  const std::string expected = ExpectedGainFilter(quiet);
  const std::wstring gain = DetectVolumeGain(nullptr, quiet);
  EXPECT_EQ(expected, Utf8(gain));
  // A tone 30 dB under FFmpeg's sine level (-18 dBFS) needs about 48 dB.
  double decibels = 0;
  ASSERT_EQ(1, std::sscanf(Utf8(gain).c_str(), "-af \"volume=%lfdB\"", &decibels));
  EXPECT_GT(decibels, 40.0);
  EXPECT_LT(decibels, 55.0);
  EXPECT_EQ(gain + L"\u00A0\u00B6\u00A0(Volume Correction)", VolumeLineShown(gain));
  ExpectNoReportsLeft();

  // Clipped at full scale: max_volume 0.0 dB, and a gain never goes below 0.
  uiGerman = true;
  const std::wstring loud = DetectVolumeGain(nullptr, Media(L"loud.m4a"));
  EXPECT_EQ(L"-af \"volume=0.0dB\"", loud);
  EXPECT_EQ(L"-af \"volume=0.0dB\"\u00A0\u00B6\u00A0(Lautst.-Korrektur)", VolumeLineShown(loud));
}

TEST_F(MediaProbes, NamesWithSpecialAndNonAnsiCharacters) {
  // cmd.exe would expand %OS% and %CD%; nothing of the name may be read as
  // a command. The temporary folder gets such a name too.
  const std::wstring folder = FreshFolder(L"probes odd %OS% ^& !x! (1) \u0416\u4E2D");
  const wchar_t* const names[] = {
      L"100%OS% done.mp4",
      L"a & b ^& c ! d !OS! (1) ;,= .mp4",
      L"%CD% \u041F\u0440\u0438\u0432\u0435\u0442 \u4E2D\u6587 \U0001F600.mp4",
  };
  wchar_t savedTmp[2048] = {};
  const DWORD hadTmp = GetEnvironmentVariableW(L"TMP", savedTmp, 2048);
  const std::wstring temp = FreshFolder(L"probes temp %TEMP% & (\u0416)");
  ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", temp.c_str()));
  for (const wchar_t* name : names) {
    SCOPED_TRACE(Utf8(name));
    const std::wstring path = folder + name;
    ASSERT_TRUE(CopyFileW(Media(L"clip.mp4").c_str(), path.c_str(), FALSE));
    EXPECT_EQ(3, ProbeDuration(nullptr, path).seconds);
    const StreamsProbe audio = ProbeStreams(nullptr, "Audio: ", path);
    EXPECT_EQ(1, audio.count);
    EXPECT_EQ(".m4a", audio.extensions[0]);
    EXPECT_EQ(ExpectedGainFilter(path), Utf8(DetectVolumeGain(nullptr, path)));
  }
  ExpectNoReportsLeft();
  SetEnvironmentVariableW(L"TMP", hadTmp ? savedTmp : nullptr);
}

TEST_F(MediaProbes, ChapterFileText) {
  struct Case {
    int seconds;
    std::string chapters;
  };
  const Case cases[] = {
      {0, "[CHAPTER]\r\nTIMEBASE=1/1000\r\nSTART=0000\r\nEND=0000\r\nTITLE=Chapter 1\r\n\r\n"},
      {599, "[CHAPTER]\r\nTIMEBASE=1/1000\r\nSTART=0000\r\nEND=599000\r\nTITLE=Chapter 1\r\n\r\n"},
      {1200,
       "[CHAPTER]\r\nTIMEBASE=1/1000\r\nSTART=0000\r\nEND=599999\r\nTITLE=Chapter 1\r\n\r\n"
       "[CHAPTER]\r\nTIMEBASE=1/1000\r\nSTART=600000\r\nEND=1199999\r\nTITLE=Chapter 2\r\n\r\n"
       "[CHAPTER]\r\nTIMEBASE=1/1000\r\nSTART=1200000\r\nEND=1200000\r\nTITLE=Chapter 3\r\n\r\n"},
      {1500,
       "[CHAPTER]\r\nTIMEBASE=1/1000\r\nSTART=0000\r\nEND=599999\r\nTITLE=Chapter 1\r\n\r\n"
       "[CHAPTER]\r\nTIMEBASE=1/1000\r\nSTART=600000\r\nEND=1199999\r\nTITLE=Chapter 2\r\n\r\n"
       "[CHAPTER]\r\nTIMEBASE=1/1000\r\nSTART=1200000\r\nEND=1500000\r\nTITLE=Chapter 3\r\n\r\n"},
      {-4, "[CHAPTER]\r\nTIMEBASE=1/1000\r\nSTART=0000\r\nEND=0000\r\nTITLE=Chapter 1\r\n\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(";FFMETADATA1\r\ntitle=Film.mkv\r\n\r\n" + c.chapters +
                  "[STREAM]\r\ntitle=Film.mkv\r\n",
              ChapterFileText("Film.mkv", c.seconds))
        << c.seconds;
  }
}

TEST_F(MediaProbes, WriteChapterFileForARealFile) {
  const std::wstring folder = FreshFolder(L"probes_chapters");
  const std::wstring name = L"Kapitel 100% & (1).mkv";
  ASSERT_TRUE(CopyFileW(Media(L"duration_tag.mkv").c_str(), (folder + name).c_str(), FALSE));
  sourceFolder = folder;
  jobFile = name;
  const std::string path = WriteChapterFile(jobFile);
  EXPECT_EQ(ProbeTempFolderAnsi() + "tavix" + std::to_string(GetCurrentProcessId()) + "-metadata.txt",
            path);
  const std::string text = ReadFileBytes(FromUtf8(path));
  EXPECT_EQ(ChapterFileText("Kapitel 100% & (1).mkv", 1500), text);
  // FFmpeg reads it back as three chapters, the last ending at 1,500 s.
  ProgramResult read = RunFfmpegTool(L"-hide_banner -nostdin -f ffmetadata -i " +
                                  Quoted(FromUtf8(path)));
  EXPECT_NE(std::string::npos, read.output.find("start 0.000000, end 599.999000")) << read.output;
  EXPECT_NE(std::string::npos, read.output.find("start 1200.000000, end 1500.000000"));
  EXPECT_NE(std::string::npos, read.output.find("Chapter 3"));
}

// Saved output of FFmpeg 4.1 (stream lines of the ten-stream clip and a
// duration line), with lines the rules have to cope with.
const char kStreamsReport[] =
    "Input #0, matroska,webm, from 'Z:\\media\\ten_audio.mkv':\r\n"
    "  Metadata:\r\n"
    "    ENCODER         : Lavf58.24.101\r\n"
    "  Duration: 00:00:01.04, start: 0.000000, bitrate: 1062 kb/s\r\n"
    "    Stream #0:0: Video: h264 (High 4:4:4 Predictive), yuv444p(progressive), 320x240\r\n"
    "    Stream #0:1(gsw): Audio: mp2, 48000 Hz, mono, s16p, 384 kb/s (default)\r\n"
    "    Metadata:\r\n"
    "      DURATION        : 00:00:01.021000000\r\n"
    "    Stream #0:2(eng): Audio: vorbis, 48000 Hz, mono, fltp (default) (fre)\r\n"
    "    Stream #0:3(RUS): Audio: Opus, 48000 Hz, mono, fltp (default)\r\n"
    "    Stream #0:4(ger): Subtitle: subrip (default)\r\n"
    "    Stream #0:5: Audio: aac (LC), 48000 Hz, mono, fltp (default)\r\n"
    "      DURATION-eng    : 01:02:03.456000000\r\n"
    "[NULL @ 0000000000fe3c40] Unable to find a suitable output format for 'null'\r\n"
    "null: Invalid argument\r\n";

std::wstring Fixture(const char* name, const std::string& text) {
  const std::wstring path = FreshFolder(L"probe_fixtures") + FromUtf8(name);
  WriteFileBytes(path, text);
  return path;
}

TEST_F(MediaProbes, ParsesSavedStreamLines) {
  const auto lines = ReadReportLines(Fixture("streams.txt", kStreamsReport), 4096);
  std::string languages[8], extensions[8];
  EXPECT_EQ(4, StreamsFromReport(lines, "Audio: ", languages, extensions));
  EXPECT_EQ("gsw", languages[0]);
  // "(fre)" is tried before "(eng)" by the stream probe; the letters try "(eng)" first.
  EXPECT_EQ("fr", languages[1]);
  EXPECT_EQ("ru", languages[2]);  // tags and codecs match without case
  EXPECT_EQ("3", languages[3]);
  EXPECT_EQ(".mp2", extensions[0]);
  EXPECT_EQ(".ogg", extensions[1]);
  EXPECT_EQ(".opus", extensions[2]);
  EXPECT_EQ(".m4a", extensions[3]);
  EXPECT_EQ(1, StreamsFromReport(lines, "Subtitle: ", languages, extensions));
  EXPECT_EQ("de", languages[0]);
  std::string letters = "x";
  // The later DURATION-eng line wins over "Duration: ".
  EXPECT_EQ(3723, DurationFromReport(lines, letters));
  EXPECT_EQ("xD" + kThin + "E" + kThin + "R" + kThin, letters);
}

// Every tag the probes know, in both ISO 639-2 forms where there are two,
// as FFmpeg prints it on a stream line; tags match without case.
TEST_F(MediaProbes, LanguageOfEachTag) {
  struct Case {
    const char* tag;
    const char* letter;  // the duration probe's audio letter; empty: none
    const char* code;    // the stream probe's language; "0": none (the number)
  };
  const Case cases[] = {
      {"gsw", "D", "gsw"}, {"ger", "D", "de"}, {"deu", "D", "de"}, {"DEU", "D", "de"},
      {"eng", "E", "en"},  {"fre", "F", "fr"}, {"fra", "F", "fr"}, {"Fra", "F", "fr"},
      {"ita", "I", "it"},  {"spa", "S", "es"}, {"por", "P", "pt"}, {"pol", "Pl", "pl"},
      {"ukr", "U", "uk"},  {"rus", "R", "ru"}, {"und", "", "0"},   {"nld", "", "0"},
      {"de", "", "0"},     {"fr", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::string report = std::string("    Stream #0:1(") + c.tag +
                               "): Audio: aac (LC), 48000 Hz, stereo, fltp (default)\r\n";
    const auto lines = ReadReportLines(Fixture("tag.txt", report), 4096);
    std::string letters;
    DurationFromReport(lines, letters);
    EXPECT_EQ(*c.letter ? c.letter + kThin : "", letters);
    std::string languages[8], extensions[8];
    EXPECT_EQ(1, StreamsFromReport(lines, "Audio: ", languages, extensions));
    EXPECT_EQ(c.code, languages[0]);
  }
}

TEST_F(MediaProbes, ParsesDurationLines) {
  struct Case {
    const char* report;
    int seconds;
  };
  const Case cases[] = {
      {"  Duration: 00:01:23.45, start: 0.000000, bitrate: 1234 kb/s\r\n", 83},
      {"Duration: 00:01:23.45, start: 0.000000, bitrate: 1234 kb/s", 83},
      {"  Duration: 10:59:59.99, start: 0.000000, bitrate: 1 kb/s\n", 39599},
      {"  Duration: N/A, start: 0.000000, bitrate: N/A\r\n", 0},
      {"  Duration: 00:00:05.00, start: 0.0\r\n  Duration: N/A, bitrate: N/A\r\n", 0},
      {"  duration: 00:00:07.00, start: 0.0\r\n", 7},  // matched without case
      {"  Duration:00:00:09.00\r\n", 0},  // needs the blank after the colon
      {"      DURATION        : 00:00:03.023000000\r\n", 0},  // no "-eng": not read
      {"  Duration: 00:00:02.00\r\n      DURATION-eng    : 00:00:04.5\r\n", 4},
      {"", 0},
  };
  for (const Case& c : cases) {
    std::string letters;
    EXPECT_EQ(c.seconds, DurationFromReport(ReadReportLines(Fixture("d.txt", c.report), 1024),
                                            letters))
        << c.report;
    EXPECT_TRUE(letters.empty());
  }
  std::string letters;
  EXPECT_EQ(0, DurationFromReport(ReadReportLines(L"Z:\\no\\such\\report.txt", 1024), letters));
}

TEST_F(MediaProbes, ParsesVolumeLines) {
  struct Case {
    const char* report;
    const char* filter;
  };
  const Case cases[] = {
      {"[Parsed_volumedetect_0 @ 0000000000d5d040] max_volume: -5.3 dB\r\n",
       "-af \"volume=5.0dB\""},
      {"[Parsed_volumedetect_0 @ 0000000000d5d040] max_volume: -47.5 dB\r\n",
       "-af \"volume=47.2dB\""},
      {"[Parsed_volumedetect_0 @ 0000000000d5d040] max_volume: 0.0 dB\r\n",
       "-af \"volume=0.0dB\""},
      {"[Parsed_volumedetect_0 @ 0000000000d5d040] max_volume: -0.2 dB\r\n",
       "-af \"volume=0.0dB\""},
      {"[Parsed_volumedetect_0 @ 0000000000d5d040] max_volume: -91.0 dB\r\n",
       "-af \"volume=90.7dB\""},
      {"max_volume: -3.0 dB\r\nmax_volume: -12.3 dB\r\n", "-af \"volume=12.0dB\""},  // last wins
      {"[Parsed_volumedetect_0 @ 0] max_volume: nonsense\r\n", "-af \"volume=0.0dB\""},
      {"[Parsed_volumedetect_0 @ 0] mean_volume: -20.0 dB\r\n", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.filter,
              VolumeFilterFromReport(ReadReportLines(Fixture("v.txt", c.report), 10214)))
        << c.report;
  }
}

TEST_F(MediaProbes, ReadsLinesLikeATextModeBuffer) {
  // A line longer than the buffer comes in pieces of capacity - 1 bytes.
  const auto lines = ReadReportLines(Fixture("l.txt", "abcdefgh\r\nxy\r\n\r\nabc\nlast"), 4);
  const std::vector<std::string> expected = {"abc", "def", "gh", "xy", "", "abc", "", "las", "t"};
  EXPECT_EQ(expected, lines);
}

// FFmpeg 4.1 to 7.1 describe the same inputs in their own words
// (tests/fixtures/ffmpeg/VERSION/): stream lines indented by 4 or 2, MP4
// stream ids ("Stream #0:1[0x2](ger)"), "tbc" or none, a rotation as "rotate"
// tag or only as display matrix, Ogg tags in upper or lower case, "(attached
// pic)", "mp3 (mp3float)", kB or KiB, "elapsed=" after the progress. Every
// reader must take the same facts from each.
const wchar_t* const kVersions[] = {L"4.1", L"5.1", L"6.1", L"7.1"};

std::vector<std::string> Recorded(const wchar_t* version, const wchar_t* name, size_t capacity) {
  const std::wstring path = RecordedOutputFolder(version) + name;
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << Utf8(path);
  return ReadReportLines(path, capacity);
}

TEST_F(MediaProbes, ReadsTheInputDescriptionOfEachVersion) {
  struct Case {
    const wchar_t* file;
    int seconds;
    std::string letters;
    double exactSeconds;  // the "Duration: " line, as the output check reads it
    std::vector<std::string> audioLanguages, audioExtensions, subtitleLanguages;
    int videoStreams;  // a cover counts
  };
  const std::string t = kThin;
  const Case cases[] = {
      // two audio streams tagged ger and eng, a subtitle, a rotated video
      {L"describe_clip_mp4.txt", 83, "D" + t + "E" + t, 83.45, {"de", "en"}, {".m4a", ".m4a"},
       {"en"}, 1},
      // Matroska: the last DURATION-eng tag (the subtitle's) decides
      {L"describe_film_mkv.txt", 1498, "F" + t + "S" + t, 1500.04, {"fr", "es"},
       {".ogg", ".opus"}, {"it"}, 1},
      // Ogg tags (a LANGUAGE tag too) are no stream language
      {L"describe_song_opus.txt", 185, "", 185.01, {"0"}, {".opus"}, {}, 0},
      {L"describe_cover_mp3.txt", 252, "", 252.04, {"0"}, {".mp3"}, {}, 1},
  };
  for (const wchar_t* version : kVersions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Utf8(version) + " " + Utf8(c.file));
      const auto lines = Recorded(version, c.file, 4096);
      std::string letters;
      EXPECT_EQ(c.seconds, DurationFromReport(Recorded(version, c.file, 1024), letters));
      EXPECT_EQ(c.letters, letters);
      EXPECT_NEAR(c.exactSeconds, InputDurationFromReport(lines), 1e-6);
      std::string languages[8], extensions[8];
      EXPECT_EQ(static_cast<int>(c.audioLanguages.size()),
                StreamsFromReport(lines, "Audio: ", languages, extensions));
      for (size_t i = 0; i < c.audioLanguages.size(); ++i) {
        EXPECT_EQ(c.audioLanguages[i], languages[i]) << i;
        EXPECT_EQ(c.audioExtensions[i], extensions[i]) << i;
      }
      EXPECT_EQ(static_cast<int>(c.subtitleLanguages.size()),
                StreamsFromReport(lines, "Subtitle: ", languages, extensions));
      for (size_t i = 0; i < c.subtitleLanguages.size(); ++i)
        EXPECT_EQ(c.subtitleLanguages[i], languages[i]) << i;
      EXPECT_EQ(c.videoStreams, StreamsFromReport(lines, "Video: ", languages, extensions));
    }
  }
}

TEST_F(MediaProbes, ReadsTheFilterReportsOfEachVersion) {
  for (const wchar_t* version : kVersions) {
    SCOPED_TRACE(Utf8(version));
    EXPECT_EQ("-af \"volume=17.6dB\"",
              VolumeFilterFromReport(Recorded(version, L"volumedetect.txt", 10214)));

    // One meter per audio stream, its summary under its own name.
    const LoudnessMeasurement measured = LoudnessFromReport(Recorded(version, L"ebur128.txt", 10214));
    EXPECT_TRUE(measured.hasAudio);
    // The input's rates, not the null output's.
    EXPECT_EQ(measured.sampleRates, (std::vector<std::string>{"44100", "48000"}));
    ASSERT_EQ(measured.streams.size(), 2u);
    ASSERT_TRUE(measured.Measured(0) && measured.Measured(1));
    EXPECT_DOUBLE_EQ(-21.8, measured.streams[0].integrated);
    EXPECT_DOUBLE_EQ(-20.9, measured.streams[0].truePeak);
    EXPECT_DOUBLE_EQ(-41.3, measured.streams[1].integrated);
    EXPECT_DOUBLE_EQ(-40.6, measured.streams[1].truePeak);
    EXPECT_NEAR(5.02, measured.inputSeconds, 1e-6);
  }
}

TEST_F(MediaProbes, ReadsTheConversionLogOfEachVersion) {
  struct Case {
    const wchar_t* file;
    double input, written;
  };
  // Video with "frame=" progress, audio alone with "size=" progress.
  const Case cases[] = {{L"conversion_mp4.log", 83.45, 83.44}, {L"conversion_m4a.log", 252.04, 252.03}};
  for (const wchar_t* version : kVersions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Utf8(version) + " " + Utf8(c.file));
      const auto log = Recorded(version, c.file, std::string::npos);
      EXPECT_NEAR(c.input, InputDurationFromReport(log), 1e-6);
      EXPECT_NEAR(c.written, WrittenSecondsFromReport(log), 1e-6);
    }
  }
}

TEST(NumberText, PlainAndThreeDigits) {
  EXPECT_EQ("0", DecimalText(0));
  EXPECT_EQ("7", DecimalText(7));
  EXPECT_EQ("-3", DecimalText(-3));
  EXPECT_EQ("123456", DecimalText(123456));
  EXPECT_EQ("000", ThreeDigitText(0));
  EXPECT_EQ("007", ThreeDigitText(7));
  EXPECT_EQ("042", ThreeDigitText(42));
  EXPECT_EQ("999", ThreeDigitText(999));
  EXPECT_EQ("1000", ThreeDigitText(1000));
  EXPECT_EQ("-05", ThreeDigitText(-5));
}

}  // namespace
