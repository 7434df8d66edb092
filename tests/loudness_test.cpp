// The -R128 macro: each stream's loudness report read back, the keyword, the built
// commands to the character (the real analysis by FFmpeg.exe of generated,
// lossless sources), and batches whose outputs FFmpeg's ebur128 measures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "extras_fixture.h"
#include "jobs/command_builder.h"
#include "jobs/console_runner.h"
#include "jobs/job_failure_note.h"
#include "jobs/loudness_macro.h"
#include "jobs/probe_reports.h"
#include "mainwindow/control_ids.h"
#include "support/media_check.h"
#include "support/paths.h"
#include "support/text_lines.h"
#include "support/window_driver.h"

namespace {

// The file (a bare name inside sourceFolder) the jobs below are built for.
std::wstring jobFile;

// FFmpeg 4.1's output for the measurement of a file with two audio streams
// (shortened): each stream's meter is named after it.
const char* const kTwoStreamReport =
    "Input #0, matroska,webm, from 'C:\\a\\two.mkv':\n"
    "  Duration: 00:00:20.02, start: 0.000000, bitrate: 11 kb/s\n"
    "    Stream #0:0: Video: h264 (High 4:4:4 Predictive), yuv444p(progressive), 160x120, 1 fps\n"
    "    Stream #0:1: Audio: aac (LC), 44100 Hz, mono, fltp (default)\n"
    "    Stream #0:2: Audio: aac (LC), 48000 Hz, mono, fltp (default)\n"
    "Stream mapping:\n"
    "  Stream #0:1 -> #0:0 (aac (native) -> pcm_s16le (native))\n"
    "  Stream #0:2 -> #0:1 (aac (native) -> pcm_s16le (native))\n"
    "Output #0, null, to 'NUL':\n"
    "    Stream #0:0: Audio: pcm_s16le, 192000 Hz, stereo, s16, 1536 kb/s (default)\n"
    "size=N/A time=00:00:03.00 bitrate=N/A speed= 112x    \n"
    "[ebur128@a1 @ 0000000000ee2ac0] Summary:\n"
    "\n"
    "  Integrated loudness:\n"
    "    I:         -43.7 LUFS\n"
    "    Threshold: -53.7 LUFS\n"
    "\n"
    "  Loudness range:\n"
    "    LRA:         0.0 LU\n"
    "    Threshold: -63.7 LUFS\n"
    "    LRA low:   -43.7 LUFS\n"
    "    LRA high:  -43.7 LUFS\n"
    "\n"
    "  True peak:\n"
    "    Peak:      -39.3 dBFS\n"
    "[ebur128@a0 @ 0000000000e4ce40] Summary:\n"
    "\n"
    "  Integrated loudness:\n"
    "    I:         -23.7 LUFS\n"
    "    Threshold: -33.7 LUFS\n"
    "\n"
    "  Loudness range:\n"
    "    LRA:         0.0 LU\n"
    "    Threshold: -43.7 LUFS\n"
    "    LRA low:   -23.7 LUFS\n"
    "    LRA high:  -23.7 LUFS\n"
    "\n"
    "  True peak:\n"
    "    Peak:      -22.9 dBFS\n";

// FFmpeg 7.1's form: ids and indentation of 5.x, a frame line at "info"
// before the summary, sample and true peak both asked for, "-inf" peaks.
const char* const kNewerReport =
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'C:\\a\\tone.m4a':\n"
    "  Duration: 00:00:05.00, start: 0.000000, bitrate: 481 kb/s\n"
    "  Stream #0:0[0x1](und): Audio: alac (alac / 0x63616C61), 44100 Hz, mono, s32p (24 bit), 479 kb/s (default)\n"
    "[out#0/null @ 0x55d0c5a0] Output #0, null, to 'NUL':\n"
    "  Stream #0:0(und): Audio: pcm_s16le, 44100 Hz, stereo, s16, 1411 kb/s (default)\n"
    "[ebur128@a0 @ 0x55d0c7f0] t: 4.9       TARGET:-23 LUFS    M: -43.7 S: -43.7     I: -12.0 LUFS       LRA:   0.0 LU\n"
    "[ebur128@a0 @ 0x55d0c7f0] Summary:\n"
    "\n"
    "  Integrated loudness:\n"
    "    I:         -70.0 LUFS\n"
    "    Threshold: -70.0 LUFS\n"
    "\n"
    "  Loudness range:\n"
    "    LRA:         0.0 LU\n"
    "\n"
    "  Sample peak:\n"
    "    Peak:        -3.0 dBFS\n"
    "\n"
    "  True peak:\n"
    "    Peak:        -inf dBFS\n";

TEST(LoudnessReport, EachStreamAsItsMeterSummedItUp) {
  const LoudnessMeasurement m = LoudnessFromReport(SplitLines(kTwoStreamReport, "\n"));
  EXPECT_TRUE(m.hasAudio);
  // The input's rates, not the null output's 192000.
  EXPECT_EQ(m.sampleRates, (std::vector<std::string>{"44100", "48000"}));
  ASSERT_EQ(m.streams.size(), 2u);
  ASSERT_TRUE(m.Measured(0) && m.Measured(1));
  // The summaries came in another order than the streams.
  EXPECT_DOUBLE_EQ(m.streams[0].integrated, -23.7);
  EXPECT_DOUBLE_EQ(m.streams[0].truePeak, -22.9);
  EXPECT_DOUBLE_EQ(m.streams[1].integrated, -43.7);
  EXPECT_DOUBLE_EQ(m.streams[1].truePeak, -39.3);
  EXPECT_FALSE(m.streams[0].BelowGate());
  EXPECT_FALSE(m.Measured(2));
  EXPECT_NEAR(m.inputSeconds, 20.02, 1e-9);
}

TEST(LoudnessReport, NewerFormNoAudioSilenceAndCutShortSummaries) {
  const LoudnessMeasurement newer = LoudnessFromReport(SplitLines(kNewerReport, "\n"));
  EXPECT_EQ(newer.sampleRates, std::vector<std::string>{"44100"});
  ASSERT_TRUE(newer.Measured(0));
  // The frame line's "I:" is no summary; the sample peak is no true peak.
  EXPECT_DOUBLE_EQ(newer.streams[0].integrated, -70.0);
  EXPECT_TRUE(newer.streams[0].BelowGate());
  EXPECT_EQ(newer.streams[0].truePeak, -INFINITY);

  const LoudnessMeasurement none = LoudnessFromReport(SplitLines(
      "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'C:\\a\\no_audio.mp4':\n"
      "    Stream #0:0(und): Video: h264 (High 4:4:4 Predictive), yuv444p, 160x120, 10 fps\n"
      "Stream map '0:a' matches no streams.\n", "\n"));
  EXPECT_FALSE(none.hasAudio);
  EXPECT_FALSE(none.Measured(0));

  // A summary without its peak (a log cut short) is no measurement.
  std::string cut = kTwoStreamReport;
  cut.erase(cut.rfind("    Peak:"));
  const LoudnessMeasurement partial = LoudnessFromReport(SplitLines(cut, "\n"));
  EXPECT_TRUE(partial.Measured(1));
  EXPECT_FALSE(partial.Measured(0));
  // Just above the gate is a loudness.
  StreamLoudness level;
  level.integrated = -69.9;
  EXPECT_FALSE(level.BelowGate());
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
      {L"-R128=+3", true, 0, 8, L"+3"},  // a sign of either kind belongs to the number
      {L"-R128=16", true, 0, 8, L"16"},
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
  // The plain gain; the source's rate.
  std::vector<StreamGain> streams(1);
  streams[0].gain = 20.754;
  streams[0].sampleRate = "44100";
  EXPECT_EQ(LoudnessArguments(streams, L""),
            L"-filter:a:0 \"aformat=channel_layouts=stereo,volume=20.75dB\" -ar:a:0 44100");
  // The line's filters first; a limiter, at 192 kHz, where the gain needs
  // one; no rate in the stream line: the usual 48 kHz; a second stream.
  streams[0].gain = -3.1;
  streams[0].limited = true;
  streams[0].sampleRate.clear();
  streams.push_back({12.5, false, "22050"});
  EXPECT_EQ(LoudnessArguments(streams, L"atrim=start=2:duration=3,"),
            L"-filter:a:0 \"atrim=start=2:duration=3,aformat=channel_layouts=stereo,volume=-3.10dB,"
            L"aresample=192000,alimiter=limit=0.708:level=0\" -ar:a:0 48000 "
            L"-filter:a:1 \"atrim=start=2:duration=3,aformat=channel_layouts=stereo,volume=12.50dB\" -ar:a:1 22050");
  // At 192 kHz already, the limiter needs no resampling.
  const std::vector<StreamGain> fast{{0.004, true, "192000"}};
  EXPECT_EQ(LoudnessArguments(fast, L""),
            L"-filter:a:0 \"aformat=channel_layouts=stereo,volume=0.00dB,alimiter=limit=0.708:level=0\" "
            L"-ar:a:0 192000");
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
  std::wstring command = L"FFmpeg.exe -y -i \"C:\\a -ar:a:0 192000.mkv\" -c:a aac -filter:a:0 \"volume=1.00dB\" "
                         L"-ar:a:0 192000 -filter:a:1 \"volume=2.00dB\" -ar:a:1 44100 -c:a libmp3lame -f mp3 \"D:\\o.mp3\"";
  FitLoudnessRate(command);
  EXPECT_EQ(command, L"FFmpeg.exe -y -i \"C:\\a -ar:a:0 192000.mkv\" -c:a aac -filter:a:0 \"volume=1.00dB\" "
                     L"-ar:a:0 48000 -filter:a:1 \"volume=2.00dB\" -ar:a:1 44100 -c:a libmp3lame -f mp3 \"D:\\o.mp3\"");
  // The encoder in each spelling FFmpeg takes; none named: the rate stays.
  for (const wchar_t* option : {L"-c:a", L"-c:a:0", L"-acodec", L"-codec:a", L"-vcodec"}) {
    SCOPED_TRACE(Utf8(option));
    std::wstring spelt = std::wstring(L"FFmpeg.exe -y -i \"C:\\a.mkv\" ") + option +
                         L" libopus -filter:a:0 \"volume=1.00dB\" -ar:a:0 44100 \"D:\\o.opus\"";
    FitLoudnessRate(spelt);
    EXPECT_NE(spelt.find(std::wstring(L"-ar:a:0 ") + (std::wstring(option) == L"-vcodec" ? L"44100" : L"48000")),
              std::wstring::npos)
        << Utf8(spelt);
  }
}

// Adds nothing to the fixture but gives these tests a suite of their own: the first one opens the
// shared dialog, the later ones reuse it, and it is closed after the last.
class LoudnessTest : public ExtrasTest {};

// The options as the window starts (medium*, HD720, fast start) with one job
// kind, Audio copy and a Cut/Extra line (empty: Cut/Extra off, the keyword
// still in the box).
JobOptions OptionsOf(int kind, bool audioCopy, const wchar_t* extra) {
  JobOptions options;
  options.kinds = JobKindMarks::Only(*KindOfControl(kind));
  options.audioCopy = audioCopy;
  options.sizeIndex = 4;
  options.extraOn = *extra != L'\0';
  options.extraBox = options.extraOn ? extra : L"-R128";
  return options;
}

// What the build promises, on any FFmpeg: the command to the character but
// for the gain, and the gain that brings the stereo the conversion writes
// from the loudness FFmpeg's ebur128 measures (here, by the test itself) to
// the target. The tones need no limiter.
TEST_F(LoudnessTest, BuiltCommandsToTheCharacter) {
  const std::wstring source = Folder(L"r128_build_src");
  const std::wstring target = Folder(L"r128_build_out");
  for (const wchar_t* clip : {L"r128_quiet.m4a", L"r128_loud.m4a", L"clip.mkv", L"r128_two_levels.mkv"})
    CopyMedia(clip, source);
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
    double target;
    std::wstring command;  // the gain as "{G}"
  } rows[] = {
      {L"r128_quiet.m4a", IDC_M4A, true, L"-R128", -23,
       in + L"r128_quiet.m4a\" -vn -sn -c:a aac -b:a 96k -ac 2 -map 0:a:0 -filter:a:0 \""
            L"aformat=channel_layouts=stereo,volume={G}dB\" -ar:a:0 44100 -f mp4 " +
           out + L"r128_quiet.m4a\""},
      // An M4A holds the first audio stream only: only it is measured and gained.
      {L"r128_two_levels.mkv", IDC_M4A, false, L"-R128", -23,
       in + L"r128_two_levels.mkv\" -vn -sn -c:a aac -b:a 96k -ac 2 -map 0:a:0 -filter:a:0 \""
            L"aformat=channel_layouts=stereo,volume={G}dB\" -ar:a:0 48000 -f mp4 " +
           out + L"r128_two_levels.m4a\""},
      {L"r128_loud.m4a", IDC_MP3, false, L"-R128", -23,
       in + L"r128_loud.m4a\" -vn -sn -map 0:a? -c:a libmp3lame -ac 2 -aq 3 -filter:a:0 \""
            L"aformat=channel_layouts=stereo,volume={G}dB\" -ar:a:0 44100 -f mp3 " +
           out + L"r128_loud.mp3\""},
      {L"clip.mkv", IDC_MP4, false, L"-R128=-16", -16,
       in + L"clip.mkv\" -map 0:v -c:v libx264  -preset medium -movflags faststart -crf 25 "
            L"-map 0:a? -c:a aac -b:a 96k -ac 2 -filter:a:0 \"aformat=channel_layouts=stereo,"
            L"volume={G}dB\" -ar:a:0 44100 -c:s mov_text -ignore_unknown -f mp4 " +
           out + L"clip.mp4\""},
      // Video copy: the video stays, the audio is encoded with the filter.
      {L"clip.mkv", IDC_VIDEO_COPY, true, L"-R128 -t 2", -23,
       in + L"clip.mkv\"  -c:s copy -c:v copy -map 0 -c:a aac -b:a 96k -ac 2 -ignore_unknown "
            L"-filter:a:0 \"atrim=start=0:duration=2,aformat=channel_layouts=stereo,volume={G}dB\" -ar:a:0 44100 -t 2 " +
           out + L"clip.mkv\""},
      // The user's audio filter and the cut come first, in both passes; the
      // keyword's copy made by the slow-motion macro goes.
      {L"r128_quiet.m4a", IDC_M4A, false, L"-af \"highpass=f=100\" -ss 1 -t 2.5 -R128=-18.5", -18.5,
       in + L"r128_quiet.m4a\" -vn -sn -c:a aac -b:a 96k -ac 2 -map 0:a:0  -ss 1 -t 2.5 -filter:a:0 \""
            L"highpass=f=100,atrim=start=1:duration=2.5,aformat=channel_layouts=stereo,volume={G}dB\" "
            L"-ar:a:0 44100 -f mp4 " + out + L"r128_quiet.m4a\""},
      {L"clip.mkv", IDC_MP4, false, L"-vf \"setpts=2*PTS\" -R128", -23,
       in + L"clip.mkv\" -map 0:v -c:v libx264  -preset medium -movflags faststart -crf 25 -map 0:a? "
            L"-c:a aac -b:a 96k -ac 2 -vf \"setpts=2*PTS\" -filter:a:0 \"atempo=1/2,aformat=channel_layouts=stereo,"
            L"volume={G}dB\" -ar:a:0 44100   -c:s mov_text -ignore_unknown -f mp4 " + out + L"clip.mp4\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf8(row.file) + " " + Utf8(row.extra));
    jobFile = row.file;
    SetCurrentDirectoryW(programFolder.c_str());
    const JobBuild build = BuildFileCommand(nullptr, jobFile, OptionsOf(row.kind, row.audioCopy, row.extra));
    ASSERT_EQ(build.status, kCommandBuilt);
    std::wstring command = build.command;
    const size_t gainAt = command.find(L"volume=");
    ASSERT_NE(gainAt, std::wstring::npos) << Utf8(command);
    const size_t gainEnd = command.find(L"dB", gainAt);
    ASSERT_NE(gainEnd, std::wstring::npos);
    const double gain = std::wcstod(command.substr(gainAt + 7, gainEnd - gainAt - 7).c_str(), nullptr);
    command.replace(gainAt + 7, gainEnd - gainAt - 7, L"{G}");
    EXPECT_EQ(command, row.command);
    const Loudness level = MeasureWithEbur128(source + row.file, 0, L"aformat=channel_layouts=stereo,");
    ASSERT_TRUE(level.ok) << level.raw;
    EXPECT_NEAR(gain, row.target - level.integrated, 0.2);
    EXPECT_DOUBLE_EQ(build.loudnessTarget, row.target);
    // Re-encoded audio at the source's own size, as for any "-af ".
    EXPECT_FALSE(build.options.audioCopy);
    EXPECT_EQ(build.options.sizeIndex, 6);
    EXPECT_TRUE(build.loudness);
  }
  // Without Cut/Extra the keyword does nothing: the command, Audio copy and
  // the size stay as the user set them.
  jobFile = L"r128_quiet.m4a";
  const JobBuild off = BuildFileCommand(nullptr, jobFile, OptionsOf(IDC_M4A, true, L""));
  ASSERT_EQ(off.status, kCommandBuilt);
  EXPECT_EQ(off.command, in + L"r128_quiet.m4a\" -vn -sn -map 0:a? -c:a copy -f mp4 " + out +
                             L"r128_quiet.m4a\"");
  EXPECT_TRUE(off.options.audioCopy);
  EXPECT_EQ(off.options.sizeIndex, 4);
  EXPECT_FALSE(off.loudness);
}

// Each way of writing the keyword's value, at the start, in the middle and at
// the end of the line: the gain follows the target to the hundredth (against
// the plain keyword's -23 on the same source), and the rest of the line stays
// around the filter as typed. A dot without decimals is no target: the batch
// stops before anything runs, naming what was typed.
TEST_F(LoudnessTest, KeywordValueInEveryFormAndPlace) {
  const std::wstring source = Folder(L"r128_forms_src");
  CopyMedia(L"r128_3s.m4a", source);
  if (HasFatalFailure()) return;
  sourceFolder = source;
  targetFolder = Folder(L"r128_forms_out");
  jobFile = L"r128_3s.m4a";
  const struct {
    const wchar_t* keyword;
    double target;  // 0: refused
  } forms[] = {
      {L"-R128", -23}, {L"-R128=-16", -16}, {L"-R128=-18.5", -18.5}, {L"-R128=-20.25", -20.25}, {L"-R128=-14.", 0},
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
    double plainGain = 0;
    for (const auto& form : forms) {
      const std::wstring extra = place.before + form.keyword + place.after;
      SCOPED_TRACE(Utf8(place.name) + ": " + Utf8(extra));
      SetCurrentDirectoryW(programFolder.c_str());
      TakeJobFailureNote();
      const JobBuild build = BuildFileCommand(nullptr, jobFile, OptionsOf(IDC_M4A, false, extra.c_str()));
      if (form.target == 0) {
        EXPECT_EQ(build.status, kBuildFailed) << Utf8(build.command);
        EXPECT_EQ(TakeJobFailureNote().rfind(std::wstring(form.keyword) + L": ", 0), 0u);
        continue;
      }
      ASSERT_EQ(build.status, kCommandBuilt) << Utf8(build.command);
      const std::wstring head =
          L" -map 0:a:0 " + place.before + L"-filter:a:0 \"aformat=channel_layouts=stereo,volume=";
      const size_t at = build.command.find(head);
      ASSERT_NE(at, std::wstring::npos) << Utf8(build.command);
      wchar_t* end = nullptr;
      const double gain = std::wcstod(build.command.c_str() + at + head.size(), &end);
      const std::wstring tail = L"dB\" -ar:a:0 44100" + place.after + L" -f mp4 ";
      EXPECT_EQ(std::wstring(end).rfind(tail, 0), 0u) << Utf8(build.command);
      if (form.target == -23)
        plainGain = gain;
      else
        EXPECT_NEAR(gain - plainGain, form.target + 23, 0.011) << Utf8(build.command);
      EXPECT_EQ(build.command.find(L"R128"), std::wstring::npos) << Utf8(build.command);
    }
  }
}

// One batch of a single file. output is the file name without the prefix from OutputPrefix; its
// extension follows the job kind, so clip.mkv becomes clip.mp4 and an M4A source becomes .mp3 with
// IDC_MP3. target is in LUFS.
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
    ASSERT_TRUE(boxes.empty()) << Utf8(boxes[0].text) << "\n" << Utf8(LastStartedCommand());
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
    ASSERT_TRUE(boxes.empty()) << Utf8(boxes[0].text) << "\n" << Utf8(LastStartedCommand());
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

// Sources where a single loudnorm missed: a steady quiet tone with noise,
// a cut that starts loud, a film with two audio streams 34 dB apart (each
// brought to the target on its own), the shortest source measured. Every
// audio stream of the written file is measured.
TEST_F(LoudnessTest, EveryAudioStreamLandsOnTarget) {
  const struct {
    const wchar_t* clip;
    int kind;
    const wchar_t* extra;
    const wchar_t* output;
    double target, seconds;
    size_t streams;  // audio streams written
  } rows[] = {
      {L"r128_tone_noise.m4a", IDC_M4A, L"-R128", L"r128_tone_noise.m4a", -23, 12, 1},
      {L"r128_tone_noise.m4a", IDC_MP3, L"-R128=-16", L"r128_tone_noise.mp3", -16, 12, 1},
      {L"r128_loudstart.mp4", IDC_MP4, L"-ss 2 -t 3 -R128", L"r128_loudstart.mp4", -23, 3, 1},
      {L"r128_loudstart.mp4", IDC_MP3, L"-ss 2 -t 3 -R128=-16", L"r128_loudstart.mp3", -16, 3, 1},
      {L"r128_two_levels.mkv", IDC_MKV, L"-R128", L"r128_two_levels.mkv", -23, 6, 2},
      {L"r128_two_levels.mkv", IDC_VIDEO_COPY, L"-R128=-16", L"r128_two_levels.mkv", -16, 6, 2},
      {L"r128_two_levels.mkv", IDC_M4A, L"-R128", L"r128_two_levels.m4a", -23, 6, 1},
      {L"short.m4a", IDC_M4A, L"-R128", L"short.m4a", -23, 0.4, 1},
  };
  const std::wstring source = Folder(L"r128_every_src");
  for (const auto& row : rows) CopyMedia(row.clip, source);
  if (HasFatalFailure()) return;
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8(row.output) + " " + Utf8(row.extra));
    const std::wstring target = Folder(L"r128_every_out" + std::to_wstring(++n));
    UseFiles(source, target, {row.clip});
    Kind(row.kind);
    AudioCopy(row.kind == IDC_VIDEO_COPY);
    Extra(row.extra);
    const std::vector<SeenWindow> boxes = Press(IDOK);
    ASSERT_TRUE(boxes.empty()) << Utf8(boxes[0].text) << "\n" << Utf8(LastStartedCommand());
    const std::wstring written = target + OutputPrefix() + row.output;
    const Probe probe = ProbeFile(written);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.Of("Audio").size(), row.streams) << probe.raw;
    EXPECT_NEAR(probe.seconds, row.seconds, 0.2);
    for (size_t k = 0; k < probe.Of("Audio").size(); ++k) {
      const Loudness before = MeasureWithEbur128(source + row.clip, static_cast<int>(k));
      const Loudness after = MeasureWithEbur128(written, static_cast<int>(k));
      ASSERT_TRUE(before.ok && after.ok) << after.raw;
      std::printf("R128 %-20s %-22s stream %zu: source %6.1f LUFS %5.1f dBTP -> %6.1f LUFS %5.1f dBTP\n",
                  Utf8(row.output).c_str(), Utf8(row.extra).c_str(), k + 1, before.integrated,
                  before.truePeak, after.integrated, after.truePeak);
      EXPECT_NEAR(after.integrated, row.target, 1.0) << "stream " << k + 1;
      EXPECT_LE(after.truePeak, -1.0) << "stream " << k + 1;
    }
    if (row.kind == IDC_VIDEO_COPY) {
      EXPECT_EQ(probe.Of("Video").size(), 1u);
    }
  }
}

// A target the keyword does not take stops the batch before anything runs,
// saying which values it takes; the range's ends are taken.
TEST_F(LoudnessTest, BadTargetsStopTheBatchBeforeAnythingRuns) {
  const std::wstring source = Folder(L"r128_bad_src");
  const std::wstring target = Folder(L"r128_bad_out");
  CopyMedia(L"r128_3s.m4a", source);
  CopyMedia(L"r128_3s.m4a", source, L"z_second.m4a");
  if (HasFatalFailure()) return;
  for (const wchar_t* value : {L"-R128=abc", L"-R128=+3", L"-R128=-71", L"-R128=-4.9", L"-R128=-14."}) {
    SCOPED_TRACE(Utf8(value));
    UseFiles(source, target, {L"r128_3s.m4a", L"z_second.m4a"});
    Kind(IDC_M4A);
    Extra(std::wstring(L"-t 2 ") + value);
    const std::vector<SeenWindow> boxes = Press(IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, PickText(L"FFmpeg/mkvmerge reports:", L"FFmpeg/mkvmerge meldet:"));
    const std::wstring note =
        value + std::wstring(PickText(L": the -R128 target must be a loudness from -70 to -5 LUFS, such as "
                                      L"-R128=-16 (-R128 alone: -23).",
                                      L": das Ziel von -R128 muss eine Lautheit von -70 bis -5 LUFS sein, "
                                      L"etwa -R128=-16 (-R128 allein: -23)."));
    EXPECT_EQ(boxes[0].text, PickText(L"Aborted (wrong argument / missing file).\r\r",
                                      L"Abbruch (falscher Parameter / fehlende Datei).\r\r") + note);
    EXPECT_TRUE(FilesIn(target).empty());
  }
  sourceFolder = source;
  targetFolder = target;
  jobFile = L"r128_3s.m4a";
  for (const wchar_t* value : {L"-R128=-70", L"-R128=-5", L"-R128=-23.5"}) {
    SCOPED_TRACE(Utf8(value));
    SetCurrentDirectoryW(programFolder.c_str());
    const JobBuild build = BuildFileCommand(nullptr, jobFile, OptionsOf(IDC_M4A, false, value));
    EXPECT_EQ(build.status, kCommandBuilt);
    EXPECT_DOUBLE_EQ(build.loudnessTarget, std::wcstod(value + 6, nullptr));
  }
}

// A source under the measurement's gate of -70 LUFS is skipped, and the
// message says why.
TEST_F(LoudnessTest, SourceUnderTheGateIsSkippedSayingSo) {
  const std::wstring source = Folder(L"r128_gate_src");
  const std::wstring target = Folder(L"r128_gate_out");
  CopyMedia(L"r128_gate.m4a", source);
  CopyMedia(L"r128_3s.m4a", source, L"z_after.m4a");
  if (HasFatalFailure()) return;
  UseFiles(source, target, {L"r128_gate.m4a", L"z_after.m4a"});
  Kind(IDC_M4A);
  Extra(L"-R128");
  const std::vector<SeenWindow> boxes = Press(IDOK);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, PickText(L"Loudness (EBU R128)", L"Lautheit (EBU R128)"));
  EXPECT_EQ(boxes[0].text,
            source + L"r128_gate.m4a\r\r" +
                PickText(L"is quieter than -70 LUFS, the gate of the loudness measurement: nothing to measure "
                         L"(-R128): skipped.",
                         L"ist leiser als -70 LUFS, die Schwelle der Lautheitsmessung: nichts zu messen (-R128): "
                         L"\u00FCbersprungen."));
  // Skipped, and the batch goes on.
  EXPECT_EQ(FilesIn(target), std::vector<std::wstring>{OutputPrefix() + L"z_after.m4a"});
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
      {L"r128_3s.m4a", L"-sseof -2 -R128", unknowable},
      {L"r128_3s.m4a", L"-R128 -lavfi \"[0:a]atempo=2[a]\" -map [a]", unknowable},
      {L"r128_3s.m4a", L"-R128 -af", unknowable},  // a filter the line does not finish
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

// One decimal as the failure box writes it.
std::wstring Decimal(double value) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%.1f", value);
  std::wstring number = text;
  if (uiGerman)
    for (wchar_t& c : number)
      if (c == L'.') c = L',';
  return number;
}

// Pink noise cannot reach -5 LUFS under the -1 dBTP limit: the written file's
// own measurement says where it ended, naming the stream, and the file
// counts as failed.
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
  // The output stays for the user to hear; the next file is not started.
  const Loudness written = MeasureWithEbur128(target + OutputPrefix() + L"r128_noise.m4a");
  ASSERT_TRUE(written.ok);
  EXPECT_LT(written.integrated, -6.0);
  EXPECT_EQ(FilesIn(target), std::vector<std::wstring>{OutputPrefix() + L"r128_noise.m4a"});
  const std::wstring line =
      PickText(L"Aborted (wrong argument / missing file).\r\rLoudness of ",
               L"Abbruch (falscher Parameter / fehlende Datei).\r\rLautheit von ") +
      OutputPrefix() + L"r128_noise.m4a" + PickText(L", audio stream 1: ", L", Audio-Stream 1: ") +
      Decimal(written.integrated) + L" LUFS, " + Decimal(written.truePeak) + L" dBTP; " +
      PickText(L"target -5.0 LUFS (\u00B11 LU), true peak at most -1.0 dBTP.",
               L"Ziel -5,0 LUFS (\u00B11 LU), Spitzenpegel h\u00F6chstens -1,0 dBTP.");
  EXPECT_EQ(boxes[0].text, line);
}

TEST_F(LoudnessTest, SourceWithoutAudioIsSkippedWithAMessage) {
  const std::wstring source = Folder(L"r128_none_src");
  const std::wstring target = Folder(L"r128_none_out");
  CopyMedia(L"no_audio.mp4", source);
  CopyMedia(L"clip.mkv", source);
  if (HasFatalFailure()) return;
  // clip.mkv has audio and is converted. One box for two files shows that only the file without
  // audio is reported.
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
