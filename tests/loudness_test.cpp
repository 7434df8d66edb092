// The -R128 macro: loudnorm's report read back, the keyword, the built
// commands to the character (the real analysis by FFmpeg.exe of generated,
// lossless sources), and batches whose outputs FFmpeg's ebur128 measures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "extras_fixture.h"
#include "jobs/command_builder.h"
#include "jobs/loudness_macro.h"
#include "jobs/probe_reports.h"
#include "mainwindow/control_ids.h"
#include "support/media_check.h"
#include "support/paths.h"
#include "support/text_lines.h"
#include "support/window_driver.h"

namespace {

// FFmpeg 4.1's output for the analysis of a 5 s tone (shortened).
const char* const kToneReport =
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'C:\\a\\tone.m4a':\n"
    "  Duration: 00:00:05.00, start: 0.000000, bitrate: 481 kb/s\n"
    "    Stream #0:0(und): Audio: alac (alac / 0x63616C61), 44100 Hz, mono, s32p (24 bit), 479 kb/s (default)\n"
    "Stream mapping:\n"
    "  Stream #0:0 -> #0:0 (alac (native) -> pcm_s16le (native))\n"
    "Output #0, null, to 'NUL':\n"
    "    Stream #0:0(und): Audio: pcm_s16le, 192000 Hz, mono, s16, 3072 kb/s (default)\n"
    "[Parsed_loudnorm_0 @ 0000000000d5e900] \n"
    "{\n"
    "\t\"input_i\" : \"-43.75\",\n"
    "\t\"input_tp\" : \"-40.00\",\n"
    "\t\"input_lra\" : \"0.00\",\n"
    "\t\"input_thresh\" : \"-53.75\",\n"
    "\t\"output_i\" : \"-23.04\",\n"
    "\t\"output_tp\" : \"-19.29\",\n"
    "\t\"output_lra\" : \"0.00\",\n"
    "\t\"output_thresh\" : \"-33.04\",\n"
    "\t\"normalization_type\" : \"linear\",\n"
    "\t\"target_offset\" : \"-0.05\"\n"
    "}\n";

TEST(LoudnessReport, GivesTheMeasuredValuesAsPrinted) {
  const LoudnessMeasurement m = LoudnessFromReport(SplitLines(kToneReport, "\n"));
  EXPECT_TRUE(m.hasAudio);
  EXPECT_EQ(m.inputI, "-43.75");
  EXPECT_EQ(m.inputTp, "-40.00");
  EXPECT_EQ(m.inputLra, "0.00");
  EXPECT_EQ(m.inputThresh, "-53.75");
  EXPECT_EQ(m.targetOffset, "-0.05");
  EXPECT_EQ(m.sampleRate, "44100");  // the input's, not the null output's 192000
  EXPECT_TRUE(m.Usable());
}

TEST(LoudnessReport, NoAudioAndSilence) {
  const LoudnessMeasurement none = LoudnessFromReport(SplitLines(
      "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'C:\\a\\no_audio.mp4':\n"
      "    Stream #0:0(und): Video: h264 (High 4:4:4 Predictive), yuv444p, 160x120, 10 fps\n"
      "Stream map '0:a:0' matches no streams.\n", "\n"));
  EXPECT_FALSE(none.hasAudio);
  EXPECT_FALSE(none.Usable());

  std::string silent = kToneReport;
  silent.replace(silent.find("\"-43.75\""), 8, "\"-inf\"");
  const LoudnessMeasurement quiet = LoudnessFromReport(SplitLines(silent, "\n"));
  EXPECT_TRUE(quiet.hasAudio);
  EXPECT_EQ(quiet.inputI, "-inf");
  EXPECT_FALSE(quiet.Usable());
}

// The conversion's log: one report per audio stream loudnorm ran on.
TEST(LoudnessReport, EveryReportOfAConversionLog) {
  std::string second = kToneReport;
  second.replace(second.find("\"-23.04\""), 8, "\"-24.30\"");
  second.replace(second.find("\"linear\""), 8, "\"dynamic\"");
  const std::vector<LoudnessMeasurement> reports =
      LoudnessReportsFromLog(SplitLines(std::string(kToneReport) + second, "\n"));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].outputI, "-23.04");
  EXPECT_EQ(reports[0].normalizationType, "linear");
  EXPECT_EQ(reports[1].outputI, "-24.30");
  EXPECT_EQ(reports[1].normalizationType, "dynamic");
  EXPECT_EQ(reports[1].inputI, "-43.75");
  EXPECT_TRUE(LoudnessReportsFromLog(SplitLines("Input #0\n  Duration: 00:00:05.00\n", "\n")).empty());
  EXPECT_NEAR(LoudnessFromReport(SplitLines(kToneReport, "\n")).inputSeconds, 5.0, 1e-9);
}

TEST(LoudnessKeyword, TargetAndLength) {
  struct Row {
    const wchar_t* text;
    bool found;
    size_t at, length;
    const wchar_t* target;
  } rows[] = {
      {L"-R128", true, 0, 5, L"-23"},
      {L"-R128=-16", true, 0, 9, L"-16"},
      {L"-ss 10 -R128=-18.5 -t 20", true, 7, 11, L"-18.5"},
      {L"-R128=abc", true, 0, 5, L"-23"},  // not a number: FFmpeg is given the rest
      {L"-R128=-14.", true, 0, 9, L"-14"},
      {L"-r128", false, 0, 0, L""},
      {L"-ss 00:00:00.00  -t 00:03:00", false, 0, 0, L""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf8(row.text));
    LoudnessKeyword keyword;
    ASSERT_EQ(FindLoudnessKeyword(row.text, keyword), row.found);
    if (!row.found) continue;
    EXPECT_EQ(keyword.at, row.at);
    EXPECT_EQ(keyword.length, row.length);
    EXPECT_EQ(keyword.target, row.target);
  }
}

TEST(LoudnessArguments, ToTheCharacter) {
  LoudnessMeasurement m = LoudnessFromReport(SplitLines(kToneReport, "\n"));
  // The plain gain keeps the peak under -1 dBTP: the range of 0.00 is passed
  // as 0.01, or loudnorm would leave its linear mode.
  EXPECT_EQ(LoudnormArguments(m, L"", L"-16"),
            L"-af \"aformat=channel_layouts=stereo,loudnorm=I=-16:TP=-1:LRA=20:measured_I=-43.75:"
            L"measured_TP=-40.00:measured_LRA=0.01:measured_thresh=-53.75:offset=-0.05:"
            L"linear=true:print_format=json\" -ar 44100");
  m.sampleRate.clear();  // no rate in the stream line: the usual 48 kHz
  EXPECT_EQ(LoudnormArguments(m, L"atrim=start=2:duration=3,", L"-23"),
            L"-af \"atrim=start=2:duration=3,aformat=channel_layouts=stereo,loudnorm=I=-23:TP=-1:"
            L"LRA=20:measured_I=-43.75:measured_TP=-40.00:measured_LRA=0.01:measured_thresh=-53.75:"
            L"offset=-0.05:linear=true:print_format=json\" -ar 48000");
  const struct {
    const char *i, *tp, *lra, *thresh;
    const wchar_t* target;
    const wchar_t* measured;  // as passed on
  } rows[] = {
      // The last value that keeps the peak at -1 dBTP, and the first beyond:
      // loudnorm limits (its dynamic mode), so the values go as measured.
      {"-20.00", "-8.00", "0.00", "-30.00", L"-13", L"measured_I=-20.00:measured_TP=-8.00:measured_LRA=0.01:measured_thresh=-30.00"},
      {"-20.00", "-7.99", "0.00", "-30.00", L"-13", L"measured_I=-20.00:measured_TP=-7.99:measured_LRA=0.00:measured_thresh=-30.00"},
      // 0 and -70 are loudnorm's "not given" too; a range beyond 20 LU is
      // compressed, also dynamically.
      {"0.00", "-1.00", "20.00", "-10.00", L"-23", L"measured_I=-0.01:measured_TP=-1.00:measured_LRA=20.00:measured_thresh=-10.00"},
      {"0.00", "-1.00", "20.01", "-10.00", L"-23", L"measured_I=0.00:measured_TP=-1.00:measured_LRA=20.01:measured_thresh=-10.00"},
      {"-65.00", "-60.00", "0.00", "-70.00", L"-23", L"measured_I=-65.00:measured_TP=-60.00:measured_LRA=0.01:measured_thresh=-70.01"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.measured));
    m.inputI = row.i;
    m.inputTp = row.tp;
    m.inputLra = row.lra;
    m.inputThresh = row.thresh;
    const std::wstring arguments = LoudnormArguments(m, L"", row.target);
    EXPECT_NE(arguments.find(std::wstring(L":") + row.measured + L":offset=-0.05:"), std::wstring::npos)
        << Utf8(arguments);
  }
}

// The source's rate when the encoder takes it, else the nearest it takes;
// halfway between two, the higher (it keeps the whole band).
TEST(LoudnessArguments, RateTheEncoderTakes) {
  const struct {
    const wchar_t* encoder;
    int source, rate;
  } rows[] = {
      {L"aac", 44100, 44100},         {L"aac", 96000, 96000},        {L"aac", 192000, 96000},
      {L"aac", 176400, 96000},        {L"aac", 88200, 88200},        {L"aac", 7350, 7350},
      {L"aac", 6000, 7350},           {L"libmp3lame", 48000, 48000}, {L"libmp3lame", 96000, 48000},
      {L"libmp3lame", 192000, 48000}, {L"libmp3lame", 44100, 44100}, {L"libmp3lame", 64000, 48000},
      {L"libopus", 44100, 48000},     {L"flac", 192000, 192000},     {L"", 192000, 192000},
      {L"libopus", 20000, 24000},     {L"libopus", 10000, 12000},    {L"libmp3lame", 23025, 24000},
  };
  for (const auto& row : rows)
    EXPECT_EQ(SupportedRate(row.encoder, row.source), row.rate) << Utf8(row.encoder) << " " << row.source;
  std::wstring command = L"FFmpeg.exe -y -i \"C:\\a -ar 192000.mkv\" -c:a aac -af \"loudnorm=I=-23:"
                         L"print_format=json\" -ar 192000 -c:a libmp3lame -f mp3 \"D:\\o.mp3\"";
  FitLoudnessRate(command);
  EXPECT_EQ(command, L"FFmpeg.exe -y -i \"C:\\a -ar 192000.mkv\" -c:a aac -af \"loudnorm=I=-23:"
                     L"print_format=json\" -ar 48000 -c:a libmp3lame -f mp3 \"D:\\o.mp3\"");
}

class LoudnessTest : public ExtrasTest {};

// The options as the window starts (medium*, HD720, fast start) with one job
// kind, Audio copy and a Cut/Extra line (empty: Cut/Extra off, the keyword
// still in the box).
JobOptions OptionsOf(int kind, bool audioCopy, const wchar_t* extra) {
  JobOptions options;
  options.videoCopy = kind == IDC_VIDEO_COPY;
  options.mkv = kind == IDC_MKV;
  options.mp4 = kind == IDC_MP4;
  options.mp3 = kind == IDC_MP3;
  options.m4a = kind == IDC_M4A;
  options.audioCopy = audioCopy;
  options.sizeIndex = 4;
  options.extraOn = *extra != L'\0';
  options.extraBox = options.extraOn ? extra : L"-R128";
  return options;
}

TEST_F(LoudnessTest, BuiltCommandsToTheCharacter) {
  const std::wstring source = Folder(L"r128_build_src");
  const std::wstring target = Folder(L"r128_build_out");
  for (const wchar_t* clip : {L"r128_quiet.m4a", L"r128_loud.m4a", L"clip.mkv"}) CopyMedia(clip, source);
  if (HasFatalFailure()) return;
  // The builder on values: the folders, the file and the options, no window.
  sourceFolder = source;
  targetFolder = target;
  const std::wstring in = L"FFmpeg.exe -y -i \"" + source;
  const std::wstring out = L"\"" + target + OutputPrefix();
  struct Row {
    const wchar_t* file;
    int kind;
    bool audioCopy;
    const wchar_t* extra;
    std::wstring command;
  } rows[] = {
      {L"r128_quiet.m4a", IDC_M4A, true, L"-R128",
       in + L"r128_quiet.m4a\" -vn -sn -c:a aac -b:a 96k -ac 2 -map 0:a:0 -af \""
            L"aformat=channel_layouts=stereo,loudnorm=I=-23:TP=-1:LRA=20:measured_I=-43.75:measured_TP=-43.01:measured_LRA=0.01:"
            L"measured_thresh=-53.75:offset=-0.05:linear=true:print_format=json\" -ar 44100 -f mp4 " +
           out + L"r128_quiet.m4a\""},
      {L"r128_loud.m4a", IDC_MP3, false, L"-R128",
       in + L"r128_loud.m4a\" -vn -sn -map 0:a? -c:a libmp3lame -ac 2 -aq 3 -af \""
            L"aformat=channel_layouts=stereo,loudnorm=I=-23:TP=-1:LRA=20:measured_I=-3.75:measured_TP=-3.01:measured_LRA=0.01:"
            L"measured_thresh=-13.75:offset=-0.05:linear=true:print_format=json\" -ar 44100 -f mp3 " +
           out + L"r128_loud.mp3\""},
      {L"clip.mkv", IDC_MP4, false, L"-R128=-16",
       in + L"clip.mkv\" -map 0:v -c:v libx264  -preset medium -movflags faststart -crf 25 "
            L"-map 0:a? -c:a aac -b:a 96k -ac 2 -af \"aformat=channel_layouts=stereo,"
            L"loudnorm=I=-16:TP=-1:LRA=20:measured_I=-21.77:measured_TP=-20.95:measured_LRA=0.01:measured_thresh=-31.77:"
            L"offset=-0.04:linear=true:print_format=json\" -ar 44100 -c:s mov_text -ignore_unknown -f mp4 " +
           out + L"clip.mp4\""},
      // Video copy: the video stays, the audio is encoded with the filter.
      {L"clip.mkv", IDC_VIDEO_COPY, true, L"-R128 -t 2",
       in + L"clip.mkv\"  -c:s copy -c:v copy -map 0 -c:a aac -b:a 96k -ac 2 -ignore_unknown "
            L"-af \"atrim=start=0:duration=2,aformat=channel_layouts=stereo,loudnorm=I=-23:TP=-1:LRA=20:measured_I=-21.77:"
            L"measured_TP=-20.95:measured_LRA=0.01:measured_thresh=-31.77:offset=0.06:linear=true:print_format=json\" -ar 44100 -t 2 " +
           out + L"clip.mkv\""},
      // The user's audio filter and the cut come first, in both passes; the
      // keyword's copy made by the slow-motion macro goes.
      {L"r128_quiet.m4a", IDC_M4A, false, L"-af \"highpass=f=100\" -ss 1 -t 2.5 -R128",
       in + L"r128_quiet.m4a\" -vn -sn -c:a aac -b:a 96k -ac 2 -map 0:a:0  -ss 1 -t 2.5 -af \""
            L"highpass=f=100,atrim=start=1:duration=2.5,aformat=channel_layouts=stereo,loudnorm=I=-23:TP=-1:LRA=20:"
            L"measured_I=-43.75:measured_TP=-43.02:measured_LRA=0.01:measured_thresh=-53.75:offset=19.85:"
            L"linear=true:print_format=json\" -ar 44100 -f mp4 " + out + L"r128_quiet.m4a\""},
      {L"clip.mkv", IDC_MP4, false, L"-vf \"setpts=2*PTS\" -R128",
       in + L"clip.mkv\" -map 0:v -c:v libx264  -preset medium -movflags faststart -crf 25 -map 0:a? "
            L"-c:a aac -b:a 96k -ac 2 -vf \"setpts=2*PTS\" -af \"atempo=1/2,aformat=channel_layouts=stereo,"
            L"loudnorm=I=-23:TP=-1:LRA=20:measured_I=-21.77:measured_TP=-20.95:measured_LRA=0.10:"
            L"measured_thresh=-31.77:offset=0.02:linear=true:print_format=json\" -ar 44100    "
            L"-c:s mov_text -ignore_unknown -f mp4 " + out + L"clip.mp4\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf8(row.file) + " " + Utf8(row.extra));
    currentFile = row.file;
    SetCurrentDirectoryW(programFolder.c_str());
    const JobBuild build = BuildFileCommand(nullptr, OptionsOf(row.kind, row.audioCopy, row.extra));
    ASSERT_EQ(build.status, kCommandBuilt);
    EXPECT_EQ(build.command, row.command);
    // Re-encoded audio at the source's own size, as for any "-af ".
    EXPECT_FALSE(build.options.audioCopy);
    EXPECT_EQ(build.options.sizeIndex, 6);
    EXPECT_TRUE(build.loudness);
  }
  // Without Cut/Extra the keyword does nothing: the command, Audio copy and
  // the size stay as the user set them.
  currentFile = L"r128_quiet.m4a";
  const JobBuild off = BuildFileCommand(nullptr, OptionsOf(IDC_M4A, true, L""));
  ASSERT_EQ(off.status, kCommandBuilt);
  EXPECT_EQ(off.command, in + L"r128_quiet.m4a\" -vn -sn -map 0:a? -c:a copy -f mp4 " + out +
                             L"r128_quiet.m4a\"");
  EXPECT_TRUE(off.options.audioCopy);
  EXPECT_EQ(off.options.sizeIndex, 4);
  EXPECT_FALSE(off.loudness);
}

// Each way of writing the keyword's value, at the start, in the middle and at
// the end of the line: the target loudnorm is given, and the rest of the line
// around the filter as typed. A dot without decimals ends the number; what
// becomes of the dot itself is not pinned here.
TEST_F(LoudnessTest, KeywordValueInEveryFormAndPlace) {
  const std::wstring source = Folder(L"r128_forms_src");
  CopyMedia(L"r128_3s.m4a", source);
  if (HasFatalFailure()) return;
  sourceFolder = source;
  targetFolder = Folder(L"r128_forms_out");
  currentFile = L"r128_3s.m4a";
  const struct {
    const wchar_t* keyword;
    const wchar_t* target;
    bool strayDot;
  } forms[] = {
      {L"-R128", L"-23", false},
      {L"-R128=-16", L"-16", false},
      {L"-R128=-18.5", L"-18.5", false},
      {L"-R128=-20.25", L"-20.25", false},
      {L"-R128=-14.", L"-14", true},
  };
  const struct {
    const wchar_t* name;
    std::wstring before, after;  // the line around the keyword
  } places[] = {
      {L"start", L"", L" -metadata comment=B"},
      {L"middle", L"-metadata title=A ", L" -metadata comment=B"},
      {L"end", L"-metadata title=A ", L""},
  };
  for (const auto& place : places) {
    for (const auto& form : forms) {
      const std::wstring extra = place.before + form.keyword + place.after;
      SCOPED_TRACE(Utf8(place.name) + ": " + Utf8(extra));
      SetCurrentDirectoryW(programFolder.c_str());
      const JobBuild build = BuildFileCommand(nullptr, OptionsOf(IDC_M4A, false, extra.c_str()));
      ASSERT_EQ(build.status, kCommandBuilt) << Utf8(build.command);
      const std::wstring head = L" -map 0:a:0 " + place.before +
                                L"-af \"aformat=channel_layouts=stereo,loudnorm=I=" + form.target +
                                L":TP=-1:LRA=20:measured_I=";
      EXPECT_NE(build.command.find(head), std::wstring::npos) << Utf8(build.command);
      const std::wstring tail = form.strayDot ? place.after + L" -f mp4 "
                                              : L":print_format=json\" -ar 44100" + place.after + L" -f mp4 ";
      EXPECT_NE(build.command.find(tail), std::wstring::npos) << Utf8(build.command);
      EXPECT_EQ(build.command.find(L"R128"), std::wstring::npos) << Utf8(build.command);
    }
  }
}

struct Normalised {
  const wchar_t* clip;
  int kind;
  const wchar_t* extra;
  const wchar_t* output;
  double target;
};

TEST_F(LoudnessTest, OutputsEndWithinOneLuOfTheTargetUnderThePeakLimit) {
  const Normalised rows[] = {
      {L"r128_quiet.m4a", IDC_M4A, L"-R128", L"r128_quiet.m4a", -23},
      {L"r128_loud.m4a", IDC_M4A, L"-R128", L"r128_loud.m4a", -23},
      {L"r128_clipped.m4a", IDC_M4A, L"-R128", L"r128_clipped.m4a", -23},
      {L"r128_burst.m4a", IDC_M4A, L"-R128", L"r128_burst.m4a", -23},
      {L"r128_surround.m4a", IDC_M4A, L"-R128", L"r128_surround.m4a", -23},
      {L"r128_clipped.m4a", IDC_MP3, L"-R128=-16", L"r128_clipped.mp3", -16},
      {L"r128_quiet.m4a", IDC_MP3, L"-R128=-16", L"r128_quiet.mp3", -16},
      {L"clip.mkv", IDC_MP4, L"-R128=-16", L"clip.mp4", -16},
  };
  const std::wstring source = Folder(L"r128_run_src");
  for (const Normalised& row : rows) CopyMedia(row.clip, source);
  if (HasFatalFailure()) return;
  int n = 0;
  for (const Normalised& row : rows) {
    SCOPED_TRACE(Utf8(row.output) + " " + Utf8(row.extra));
    const std::wstring target = Folder(L"r128_run_out" + std::to_wstring(++n));
    UseFiles(source, target, {row.clip});
    Kind(row.kind);
    Extra(row.extra);
    const std::vector<SeenWindow> boxes = Press(IDOK);
    ASSERT_TRUE(boxes.empty()) << Utf8(boxes[0].text) << "\n" << Utf8(commandLine);
    const Loudness before = MeasureWithEbur128(source + row.clip);
    const Loudness after = MeasureWithEbur128(target + OutputPrefix() + row.output);
    ASSERT_TRUE(before.ok && after.ok) << after.raw;
    std::printf("R128 %-18s %-10s source %6.1f LUFS %5.1f dBTP -> %6.1f LUFS %5.1f dBTP\n",
                Utf8(row.output).c_str(), Utf8(row.extra).c_str(), before.integrated,
                before.truePeak, after.integrated, after.truePeak);
    EXPECT_NEAR(after.integrated, row.target, 1.0);
    EXPECT_LE(after.truePeak, -1.0);
  }
}

// Sources loudnorm alone would miss: a cut part at another level than the
// rest, a steady tone and a 3 s clip (both measure a range of 0.00), and
// rates above what AAC and MP3 take.
TEST_F(LoudnessTest, LandsOnTargetWhateverTheSource) {
  const struct {
    const wchar_t* clip;
    int kind;
    const wchar_t* extra;
    const wchar_t* output;
    double target, seconds;
    const char* rate;
  } rows[] = {
      {L"r128_cut.m4a", IDC_M4A, L"-ss 2 -t 3 -R128", L"r128_cut.m4a", -23, 3, " 44100 Hz"},
      {L"r128_cut.m4a", IDC_MP3, L"-R128=-16 -ss 00:00:02 -to 5", L"r128_cut.mp3", -16, 3, " 44100 Hz"},
      {L"r128_steady.m4a", IDC_M4A, L"-R128", L"r128_steady.m4a", -23, 12, " 44100 Hz"},
      {L"r128_steady.m4a", IDC_MP3, L"-R128=-16", L"r128_steady.mp3", -16, 12, " 44100 Hz"},
      {L"r128_3s.m4a", IDC_M4A, L"-R128", L"r128_3s.m4a", -23, 3, " 44100 Hz"},
      {L"r128_3s.m4a", IDC_MP3, L"-R128=-16", L"r128_3s.mp3", -16, 3, " 44100 Hz"},
      // Under 3 s loudnorm passes a range of 0.00 through without any gain.
      {L"r128_3s.m4a", IDC_M4A, L"-t 2 -R128", L"r128_3s.m4a", -23, 2, " 44100 Hz"},
      {L"r128_192k.mkv", IDC_M4A, L"-R128", L"r128_192k.m4a", -23, 5, " 96000 Hz"},
      {L"r128_192k.mkv", IDC_MP3, L"-R128=-16", L"r128_192k.mp3", -16, 5, " 48000 Hz"},
      {L"r128_96k.mkv", IDC_M4A, L"-R128=-16", L"r128_96k.m4a", -16, 5, " 96000 Hz"},
      {L"r128_96k.mkv", IDC_MP3, L"-R128", L"r128_96k.mp3", -23, 5, " 48000 Hz"},
  };
  const std::wstring source = Folder(L"r128_any_src");
  for (const auto& row : rows) CopyMedia(row.clip, source);
  if (HasFatalFailure()) return;
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.output) + " " + Utf8(row.extra));
    const std::wstring target = Folder(L"r128_any_out" + std::to_wstring(++n));
    UseFiles(source, target, {row.clip});
    Kind(row.kind);
    Extra(row.extra);
    const std::vector<SeenWindow> boxes = Press(IDOK);
    ASSERT_TRUE(boxes.empty()) << Utf8(boxes[0].text) << "\n" << Utf8(commandLine);
    const std::wstring written = target + OutputPrefix() + row.output;
    const Loudness after = MeasureWithEbur128(written);
    const Probe probe = ProbeFile(written);
    ASSERT_TRUE(after.ok && probe.ok) << after.raw;
    std::printf("R128 %-16s %-28s -> %6.1f LUFS %5.1f dBTP, %4.1f s,%s\n", Utf8(row.clip).c_str(),
                Utf8(row.extra).c_str(), after.integrated, after.truePeak, probe.seconds, row.rate);
    EXPECT_NEAR(after.integrated, row.target, 1.0);
    EXPECT_LT(after.truePeak, -1.0);
    EXPECT_NEAR(probe.seconds, row.seconds, 0.2);
    EXPECT_NE(probe.raw.find(row.rate), std::string::npos) << probe.raw;
  }
}

TEST_F(LoudnessTest, TooShortToMeasureAndUnknowableLinesAreSkippedWithTheirMessages) {
  const std::wstring source = Folder(L"r128_skip_src");
  const std::wstring target = Folder(L"r128_skip_out");
  CopyMedia(L"r128_short.m4a", source);
  CopyMedia(L"r128_3s.m4a", source);
  if (HasFatalFailure()) return;
  const std::wstring unknowable =
      PickText(L"-R128 cannot tell which audio this Cut/Extra line writes (-filter_complex, "
               L"-lavfi, -filter, -sseof or a -ss/-t/-to that is no time): skipped.",
               L"-R128 kann nicht wissen, welchen Ton diese Cut/Extra-Zeile schreibt "
               L"(-filter_complex, -lavfi, -filter, -sseof oder ein -ss/-t/-to, das keine Zeit "
               L"ist): \u00FCbersprungen.");
  const struct {
    const wchar_t* clip;
    const wchar_t* extra;
    std::wstring message;
  } rows[] = {
      {L"r128_short.m4a", L"-R128",
       PickText(L"is too short to measure (-R128): skipped.", L"ist zu kurz zum Messen (-R128): \u00FCbersprungen.")},
      // Long enough as a file, but the cut keeps 0.3 s of it.
      {L"r128_3s.m4a", L"-ss 1 -t 0.3 -R128",
       PickText(L"is too short to measure (-R128): skipped.", L"ist zu kurz zum Messen (-R128): \u00FCbersprungen.")},
      {L"r128_3s.m4a", L"-R128 -filter_complex \"[0:a]atempo=2[a]\" -map [a]", unknowable},
      {L"r128_3s.m4a", L"-R128 -filter:a \"atempo=2\"", unknowable},
      {L"r128_3s.m4a", L"-ss 00:01:xx -R128", unknowable},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.extra));
    UseFiles(source, target, {row.clip});
    Kind(IDC_M4A);
    Extra(row.extra);
    const std::vector<SeenWindow> boxes = Press(IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, PickText(L"Loudness (EBU R128)", L"Lautheit (EBU R128)"));
    EXPECT_EQ(boxes[0].text, source + row.clip + L"\r\r" + row.message);
    EXPECT_TRUE(FilesIn(target).empty());
  }
}

// Pink noise cannot reach -5 LUFS under the -1 dBTP limit: loudnorm's own
// report of the conversion says where it ended, and the file counts as failed.
TEST_F(LoudnessTest, ResultOffTheTargetIsAFailedFile) {
  const std::wstring source = Folder(L"r128_off_src");
  const std::wstring target = Folder(L"r128_off_out");
  CopyMedia(L"r128_noise.m4a", source);
  CopyMedia(L"r128_3s.m4a", source, L"z_after.m4a");
  if (HasFatalFailure()) return;
  UseFiles(source, target, {L"r128_noise.m4a", L"z_after.m4a"});
  Kind(IDC_M4A);
  Extra(L"-R128=-5");
  const std::vector<SeenWindow> boxes = Press(IDOK);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, PickText(L"FFmpeg/mkvmerge reports:", L"FFmpeg/mkvmerge meldet:"));
  const std::wstring head = PickText(L"Aborted (wrong argument / missing file).\r\rLoudness of ",
                                     L"Abbruch (falscher Parameter / fehlende Datei).\r\rLautheit von ") +
                            OutputPrefix() + L"r128_noise.m4a: ";
  EXPECT_EQ(boxes[0].text.rfind(head, 0), 0u) << Utf8(boxes[0].text);
  EXPECT_NE(boxes[0].text.find(L" LUFS (dynamic), " + std::wstring(PickText(L"target -5.0 LUFS.", L"Ziel -5,0 LUFS.")) +
                               L"\r\r"),
            std::wstring::npos)
      << Utf8(boxes[0].text);
  // The output stays for the user to hear; the next file is not started.
  const Loudness written = MeasureWithEbur128(target + OutputPrefix() + L"r128_noise.m4a");
  ASSERT_TRUE(written.ok);
  EXPECT_LT(written.integrated, -6.0);
  EXPECT_EQ(FilesIn(target), std::vector<std::wstring>{OutputPrefix() + L"r128_noise.m4a"});
}

TEST_F(LoudnessTest, SourceWithoutAudioIsSkippedWithAMessage) {
  const std::wstring source = Folder(L"r128_none_src");
  const std::wstring target = Folder(L"r128_none_out");
  CopyMedia(L"no_audio.mp4", source);
  CopyMedia(L"clip.mkv", source);
  if (HasFatalFailure()) return;
  UseFiles(source, target, {L"clip.mkv", L"no_audio.mp4"});
  Kind(IDC_M4A);
  Extra(L"-R128");
  const std::vector<SeenWindow> boxes = Press(IDOK);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, PickText(L"Loudness (EBU R128)", L"Lautheit (EBU R128)"));
  EXPECT_EQ(boxes[0].text,
            source + L"no_audio.mp4\r\r" +
                PickText(L"has no audio to normalise (-R128): skipped.",
                         L"hat keinen Ton zum Normalisieren (-R128): \u00FCbersprungen."));
  EXPECT_EQ(FilesIn(target), std::vector<std::wstring>{OutputPrefix() + L"clip.m4a"});
}

}  // namespace
