// The Cut/Extra text on its way into the command: every line of the list,
// the macro examples, and ordinary FFmpeg arguments that happen to hold a
// keyword's letters. An ordinary argument reaches FFmpeg as typed (the plain
// command with the text in the Cut/Extra place, the controls untouched); a
// macro fires only where the user wrote it and replaces only its own part.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/state.h"
#include "core/text.h"
#include "jobs/command_builder.h"
#include "jobs/cut_extra_words.h"
#include "jobs/loudness_macro.h"
#include "jobs/media_probes.h"
#include "support/media.h"
#include "support/paths.h"

namespace {

// The file (a bare name inside sourceFolder) the jobs below are built for.
std::wstring jobFile;

std::wstring Show(const std::wstring& text) { return L"[" + text + L"]"; }

// An MP4 job at the source's size, audio re-encoded: the state the option
// adjustments of "-af", "-b:a" and "-crf" lead to, so an ordinary line
// changes no control.
JobOptions PlainOptions(const std::wstring& extra) {
  JobOptions options;
  options.kinds = JobKindMarks::Only(JobKind::kMp4);
  options.sizeIndex = 6;
  options.presetIndex = 4;
  options.extraOn = true;
  options.extraBox = extra;
  return options;
}

// The command of that job with `extra` in the Cut/Extra place.
std::wstring PlainCommand(const std::wstring& extra) {
  return L"FFmpeg.exe -y -i \"C:\\v\\clip.mp4\" -map 0:v -c:v libx264  -preset medium -movflags "
         L"faststart -crf 25 -map 0:a? -c:a aac -b:a 96k -ac 2 " +
         extra + L" -c:s mov_text -ignore_unknown -f mp4 \"D:\\out\\_NEW-clip.mp4\"";
}

class CutExtraTest : public testing::Test {
 protected:
  void SetUp() override {
    saved[0] = sourceFolder;
    saved[1] = targetFolder;
    saved[2] = jobFile;
    sourceFolder = L"C:\\v\\";
    targetFolder = L"D:\\out\\";
    jobFile = L"clip.mp4";
    uiGerman = false;
  }
  void TearDown() override {
    sourceFolder = saved[0];
    targetFolder = saved[1];
    jobFile = saved[2];
  }
  std::wstring saved[3];
};

enum Mark : unsigned {
  kSubtitleOption = 1,  // -sn / -sx: extract subtitles
  kAddSubtitles = 2,    // CC
  kFormat = 4,          // MKV<->MP4
  kBurnIn = 8,          // -vf subtitles
};

unsigned MarksOf(const JobBuild& build) {
  return (build.options.extractSubtitles ? kSubtitleOption : 0) |
         (build.addSubtitles ? kAddSubtitles : 0) | (build.formatConversion ? kFormat : 0) |
         (build.burnIn ? kBurnIn : 0);
}

struct Row {
  const char* name;
  const wchar_t* typed;      // the box text (a list line with its description)
  const wchar_t* expansion;  // nullptr: reaches FFmpeg as typed; else the text after the macro
  BuildStatus status = kCommandBuilt;
  unsigned marks = 0;
};

#define DESC(text) L"\u00A0\u00B6\u00A0" text

const wchar_t* const kTitleHead =
    L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:fontcolor=black:text=";
const wchar_t* const kTitleTail =
    L":box=1:boxborderw=8:bordercolor=black:boxcolor=white@0.5:x=(w-text_w)/2:y=(h-text_h)/2\"";

std::wstring Title(const std::wstring& text) { return kTitleHead + text + kTitleTail; }

const std::wstring kHelloTitle = Title(L"Hello");
const std::wstring kHelloWorldTitle = Title(L"Hello World") + L" -t 3";
const std::wstring kCutThenTitle = L"-ss 1 -t 3 " + Title(L"Hello");
const std::wstring kEmptyTitleThenCut = Title(L"") + L" -t 3";
const std::wstring kListTitle = Title(L"Video Title");
const std::wstring kShadowTitle =
    L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:fontcolor=LightYellow:"
    L"text=Video Title:shadowx=5:shadowy=5:shadowcolor=black@0.5:x=(w-text_w)/2:y=(h-text_h)/2\"";
const std::wstring kCredits =
    L"-vf drawtext=\"enable='between(t,0.3,7.7)':fontsize=main_h/12:font=Verdana:fontcolor=LightYellow:"
    L"text=Created by Author:shadowx=5:shadowy=5:shadowcolor=black@0.5:x=(w-text_w)/2:y=h-n*2\"";
#define BURN_IN L"-vf subtitles='C\\:\\\\v\\\\clip.mp4'\\:force_style='FontName=Verdana,PrimaryColour=&H007FFFFF' "

const Row kRows[] = {
    // The list, each line as picked (its description is cut off).
    {"list 0 cut", L"-ss 00:00:00.000  -t 00:03:00", nullptr},
    {"list 1 format", L"MKV\u2194MP4" DESC(L"Format conversion ALT+F"), L"", kCommandBuilt, kFormat},
    {"list 2 frame rate", L"-r 16" DESC(L"Video Low Framerate"), nullptr},
    {"list 3 quality", L"-crf 30" DESC(L"Video Low Quality"), nullptr},
    {"list 4 quality and rate", L"-crf 30 -r 16" DESC(L"Video LQ, Framerate 16"), nullptr},
    {"list 5 scale", L"-scale 1280" DESC(L"Video 1280px\u00D7auto"), L"-vf \"scale=1280:-1\""},
    {"list 7 compress", L"-af \"dynaudnorm=f=150\"" DESC(L"Audio: Compress"), nullptr},
    {"list 8 voice", L"-b:a 48k" DESC(L"Audio: Voice Qual."), nullptr},
    {"list 9 phone", L"-b:a 56k -af \"dynaudnorm=f=150\"" DESC(L"Phone Q."), nullptr},
    {"list 10 -sn", L"-sn" DESC(L"Remove Subtitles"), L"-sn", kCommandBuilt, kSubtitleOption},
    {"list 11 -sx", L"-sx" DESC(L"Extract Subtitles"), L"-sx", kCommandBuilt, kSubtitleOption},
    {"list 12 CC", L"CC" DESC(L"Add Subtitles"), L"CC", kCommandBuilt, kAddSubtitles},
    {"list 13 burn-in", L"-vf subtitles" DESC(L"Text\u2014>Hard coded subtitles"), BURN_IN, kCommandBuilt,
     kBurnIn},
    {"list 14 slow motion", L"-vf \"setpts=2*PTS\"" DESC(L"Slow/Fast Motion"),
     L"-vf \"setpts=2*PTS\" -af \"atempo=1/2\" "},
    {"list 15 title", L"-title Video Title" DESC(L"Boxed title overlay"), kListTitle.c_str()},
    {"list 16 shadow title", L"-shadowtitle Video Title" DESC(L"Shadowed title overlay"), kShadowTitle.c_str()},
    {"list 17 credits", L"-credits Created by Author" DESC(L"Credits overlay"), kCredits.c_str()},
    {"list 18 DVD cinemascope", L"-vf \"crop=1024:432:0:72\"" DESC(L"DVD-Cinemascope"),
     L"-vf \"scale=1024:576,crop=1024:432:0:72\""},
    // The cinemascope crops keep their text and set the controls (below).
    {"list 19 1280 cinemascope", L"-vf \"crop=1280:544:0:88\"" DESC(L"1280-Cinemascope"),
     L"-vf \"crop=1280:544:0:88\""},
    {"list 20 1920 to 1280", L"-vf \"crop=1920:800:0:140,scale=1280:544\"" DESC(L"1280-Cinemascope"),
     L"-vf \"crop=1920:800:0:140,scale=1280:544\""},
    {"list 21 1920 cinemascope", L"-vf \"crop=1920:800:0:140\"" DESC(L"1920-Cinemascope"),
     L"-vf \"crop=1920:800:0:140\""},
    // An MP4 source has no Matroska chapters: the keyword stays for FFmpeg.
    {"list 22 chapters on mp4", L"-chapters" DESC(L"mkv auto chapters 10 min. ALT+K"), nullptr},
    {"list 23 rotate 0", L"-rotate 0\u00B0" DESC(L"Remove rotation tag"),
     L"-map_metadata 0 -metadata:s:v rotate=\"0\" -c:s copy"},
    {"list 24 rotate 90", L"-rotate 90\u00B0" DESC(L"Set rotation to 90\u00B0"),
     L"-map_metadata 0 -metadata:s:v rotate=\"90\" -c:s copy"},
    {"list 25 rotate 180", L"-rotate 180\u00B0" DESC(L"Set rotation to 180\u00B0"),
     L"-map_metadata 0 -metadata:s:v rotate=\"180\" -c:s copy"},
    {"list 26 rotate 270", L"-rotate 270\u00B0" DESC(L"Set rotation to 270\u00B0"),
     L"-map_metadata 0 -metadata:s:v rotate=\"270\" -c:s copy"},
    {"list 27 audio language", L"-AL" DESC(L"Set MP4 Audio Language ALT+8"), L"-AL", kAudioLanguageJob},
    {"list 28 extract all", L"-x" DESC(L"Extract all streams ALT+0"), L"-x", kExtractAllJob},

    // The macro examples and the letter-case rules.
    {"title example", L"-title Hello", kHelloTitle.c_str()},
    {"title in other letters", L"-Title Hello", kHelloTitle.c_str()},
    {"slow motion by a decimal factor", L"-vf \"setpts=0.5*PTS\"", L"-vf \"setpts=0.5*PTS\" -af \"atempo=1/0.5\" "},
    {"lower-case cc", L"cc", L"cc", kCommandBuilt, kAddSubtitles},
    {"-sx in capitals (one rule with the job's)", L"-SX", L"-SX", kCommandBuilt, kSubtitleOption},
    {"-SN is no macro (case-sensitive)", L"-SN", nullptr},
    {"-al in small letters", L"-al", L"-al", kAudioLanguageJob},
    {"-X in capitals", L"-X", L"-X", kExtractAllJob},
    {"another angle keeps its text", L"-rotate 45\u00B0", L"-rotate 45\u00B0 -c:s copy"},

    // A macro replaces only its own part of the line.
    {"cut before the DVD crop", L"-ss 1 -t 2 -vf \"crop=1024:432:0:72\"",
     L"-ss 1 -t 2 -vf \"scale=1024:576,crop=1024:432:0:72\""},
    {"cut before the title", L"-ss 1 -t 3 -title Hello", kCutThenTitle.c_str()},
    {"title up to the next option", L"-title Hello World -t 3", kHelloWorldTitle.c_str()},
    {"title without text: the option after it stays", L"-title -t 3", kEmptyTitleThenCut.c_str()},
    {"metadata before the rotation", L"-metadata title=\"Trip\" -rotate 90\u00B0",
     L"-metadata title=\"Trip\" -map_metadata 0 -metadata:s:v rotate=\"90\" -c:s copy"},
    {"cut before slow motion", L"-ss 1 -vf \"setpts=2*PTS\" -t 3",
     L"-ss 1 -vf \"setpts=2*PTS\" -t 3 -af \"atempo=1/2\" "},
    {"cut before the scale", L"-t 3 -scale 1280", L"-t 3 -vf \"scale=1280:-1\""},
    {"cut keeps its colons beside the burn-in", L"-ss 00:00:01 -vf subtitles",
     L"-ss 00:00:01 " BURN_IN, kCommandBuilt, kBurnIn},
    {"format conversion with a cut", L"-t 3 MKV\u2194MP4", L"-t 3 ", kCommandBuilt, kFormat},

    // Ordinary FFmpeg arguments with a keyword's letters: as typed.
    {"encoder parameters (-x)", L"-x265-params crf=20", nullptr},
    {"x264 options (-x)", L"-x264opts no-scenecut -tune film", nullptr},
    {"x264 parameters (-x)", L"-x264-params keyint=50", nullptr},
    {"accurate seek (cc)", L"-accurate_seek -ss 1 -t 3", nullptr},
    {"quoted title (CC)", L"-metadata title=\"CCTV footage\"", nullptr},
    {"unquoted title (CC)", L"-metadata title=CCTV", nullptr},
    {"alt-ref (-al)", L"-auto-alt-ref 1 -lag-in-frames 25", nullptr},
    {"title with -SX", L"-metadata title=\"Nissan 240-SX drift\"", nullptr},
    {"title with -sn", L"-metadata title=\"Best of -sn\"", nullptr},
    {"quoted keywords", L"-metadata comment=\"-rotate 90\u00B0 -title X CC -AL -x -sx MKV\u2194MP4 -scale 1280\"",
     nullptr},
    {"setpts that is no factor", L"-vf \"setpts=PTS-STARTPTS\"", nullptr},
    {"setpts in a chain", L"-vf \"setpts=2*PTS,scale=640:-1\"", nullptr},
    {"setpts by a fraction", L"-vf \"setpts=PTS/2\"", nullptr},
    {"setpts factor with two points", L"-vf \"setpts=1.2.5*PTS\"", nullptr},
    {"crop 1024 of other figures", L"-vf \"crop=1024:576:0:72\"", nullptr},
    {"cut and a crop 1024", L"-ss 1 -t 2 -vf \"crop=1024:600\"", nullptr},
    {"crop 1024 through -filter:v", L"-filter:v \"crop=1024:432:0:72\"", nullptr},
    {"crop 1280 of other figures", L"-vf \"crop=1280:536:0:92\"", nullptr},
    {"own volume filter", L"-af \"volume=2\"", nullptr},
    {"own volume in dB", L"-af \"volume=3.0dB\"", nullptr},
    {"volume in a chain", L"-af \"volume=0.5,atempo=2\"", nullptr},
    {"subtitles of another file", L"-vf subtitles=clip.srt", nullptr},
    {"scale filter", L"-vf \"scale=1280:-1\"", nullptr},
    {"chapters map", L"-map_chapters -1", nullptr},
    {"metadata with rotate", L"-metadata:s:v:0 rotate=90", nullptr},
    {"title metadata word", L"-metadata title=credits", nullptr},
};

TEST_F(CutExtraTest, EachLineReachesFfmpegAsTypedOrFiresItsMacro) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const JobOptions before = PlainOptions(row.typed);
    const JobBuild build = BuildFileCommand(nullptr, jobFile, before);
    std::wstring argument = row.typed;
    StripDescription(argument);
    EXPECT_EQ(build.status, row.status);
    if (build.status != row.status) continue;
    EXPECT_EQ(MarksOf(build), row.marks);
    if (!row.expansion) {
      EXPECT_EQ(Show(build.extraText), Show(argument));
      EXPECT_EQ(Show(build.command), Show(PlainCommand(argument)));
      EXPECT_EQ(build.options.kinds, before.kinds);
      EXPECT_EQ(build.options.audioCopy, before.audioCopy);
      EXPECT_EQ(build.options.sizeIndex, before.sizeIndex);
      continue;
    }
    EXPECT_EQ(Show(build.extraText), Show(row.expansion));
  }
}

// What the macros do to the controls when they fire, and that a look-alike
// leaves them (the table's plain rows check every one of them).
TEST_F(CutExtraTest, CinemascopeCropsSwitchToAReEncodeWithAudioCopied) {
  for (const wchar_t* crop : {L"-vf \"crop=1280:544:0:88\"", L"-vf \"crop=1920:800:0:140\"",
                              L"-vf \"crop=1920:800:0:140,scale=1280:544\""}) {
    SCOPED_TRACE(Utf8(crop));
    JobOptions options = PlainOptions(crop);
    options.kinds.Set(JobKind::kVideoCopy, true);
    options.sizeIndex = 4;
    const JobBuild build = BuildFileCommand(nullptr, jobFile, options);
    EXPECT_FALSE(build.options.kinds.Has(JobKind::kVideoCopy));
    EXPECT_TRUE(build.options.audioCopy);
    EXPECT_EQ(build.options.sizeIndex, 6);
  }
}

TEST_F(CutExtraTest, AddSubtitlesTakesTheCcArgumentOnly) {
  // The title's "CCTV" is no token; the input takes the place of the CC.
  const JobBuild build = BuildFileCommand(nullptr, jobFile, PlainOptions(L"-metadata title=CCTV CC -t 2"));
  EXPECT_EQ(Show(build.command),
            Show(L"FFmpeg.exe -y -i \"C:\\v\\clip.mp4\"   -metadata title=CCTV -f srt -i "
                 L"\"C:\\v\\CC.srt\" -c:v copy -c:a copy -map 0:? -map 1:?  -c:s mov_text  -t 2 "
                 L"\"D:\\out\\_NEW-clip.mp4\""));
}

TEST(CutExtraWords, PartsAtBlanksOutsideQuotes) {
  const std::wstring text = L"  -metadata title=\"CCTV  footage\" -vf \"setpts=2*PTS\"\t-t 2 \"open";
  std::vector<std::wstring> parts;
  for (const CutExtraWord& word : CutExtraWords(text)) parts.push_back(WordText(text, word));
  EXPECT_EQ(parts, (std::vector<std::wstring>{L"-metadata", L"title=\"CCTV  footage\"", L"-vf",
                                              L"\"setpts=2*PTS\"", L"-t", L"2", L"\"open"}));
  EXPECT_TRUE(CutExtraWords(L"").empty());
  EXPECT_TRUE(CutExtraWords(L"   ").empty());
  EXPECT_TRUE(HasWord(L"a -sx", L"-SX", KeywordCase::kIgnored));
  EXPECT_FALSE(HasWord(L"a -sx", L"-SX", KeywordCase::kExact));
  EXPECT_FALSE(HasWord(L"\"a -sx\"", L"-sx", KeywordCase::kIgnored));
  // An option needs the blank after it, as "-title " is written.
  EXPECT_FALSE(HasOption(L"x -title", L"-title"));
  EXPECT_TRUE(HasOption(L"-title x", L"-title"));
}

TEST(CutExtraWords, LoudnessKeywordIsAnArgumentOfItsOwn) {
  const struct {
    const wchar_t* text;
    bool found;
    size_t at;
  } rows[] = {
      {L"-t 2 -R128", true, 5},
      {L"-R128=-16 -t 2", true, 0},
      {L"-metadata comment=\"-R128\" -R128", true, 26},
      {L"-metadata comment=\"-R128\"", false, 0},
      {L"x-R128", false, 0},
      {L"-R128x", false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.text));
    LoudnessKeyword keyword;
    ASSERT_EQ(FindLoudnessKeyword(row.text, keyword), row.found);
    if (row.found) EXPECT_EQ(keyword.at, row.at);
  }
}

// The volume line with a real source: the list's "?dB" and the line the
// detection put into the box are measured; a gain the user typed is not.
TEST_F(CutExtraTest, VolumeLineMeasuresOnlyTheListAndTheDetectedForm) {
  const std::wstring level20 = TestMedia(L"level20.m4a");
  ASSERT_FALSE(level20.empty());
  sourceFolder = MediaFolder();
  jobFile = L"level20.m4a";
  const struct {
    const char* name;
    std::wstring typed;
    const wchar_t* extra;  // afterwards
    bool measured;
  } rows[] = {
      {"list line", L"-af \"volume=?dB\"" DESC(L"Audio: normal. ALT+N"), L"-af \"volume=19.7dB\" -c:s copy", true},
      {"with a cut", L"-t 2 -af \"volume=?dB\"", L"-t 2 -af \"volume=19.7dB\" -c:s copy", true},
      {"the detected line of the last file", VolumeLineShown(L"-af \"volume=3.0dB\""),
       L"-af \"volume=19.7dB\" -c:s copy", true},
      {"a gain typed in", L"-af \"volume=3.0dB\"", L"-af \"volume=3.0dB\"", false},
      {"a factor typed in", L"-af \"volume=2\"", L"-af \"volume=2\"", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const JobBuild build = BuildFileCommand(nullptr, jobFile, PlainOptions(row.typed));
    ASSERT_EQ(build.status, kCommandBuilt);
    EXPECT_EQ(Show(build.extraText), Show(row.extra));
    EXPECT_EQ(build.volumeFilter, row.measured);
    EXPECT_EQ(build.options.kinds.Has(JobKind::kVideoCopy), row.measured);
    // Only the measured gain is given to the first audio stream.
    EXPECT_EQ(FindText(build.command, L"[a:0] volume") != kNotFound, row.measured) << Utf8(build.command);
    if (!row.measured) EXPECT_NE(FindText(build.command, L" " + std::wstring(row.extra) + L" "), kNotFound);
  }
  // The box shows the measured line with the rest of the user's line.
  const JobBuild cut = BuildFileCommand(nullptr, jobFile, PlainOptions(L"-t 2 -af \"volume=?dB\""));
  EXPECT_EQ(Show(cut.options.extraBox), Show(VolumeLineShown(L"-t 2 -af \"volume=19.7dB\"")));
}

}  // namespace
