// The output check's rules: FFmpeg's time syntax, the length a command asks
// for, the max(1 s, 2 %) limit, FFmpeg 4.1's log of a conversion read back
// (lengths, progress lines sharing one line of the log), and the verdict on
// the job in work that the failure box shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "jobs/command_builder.h"
#include "jobs/conversion_verdict.h"
#include "jobs/job_failure_note.h"
#include "jobs/number_text.h"
#include "jobs/output_length.h"
#include "jobs/probe_reports.h"
#include "support/paths.h"
#include "support/text_lines.h"

namespace {

TEST(OutputLength, FfmpegTimes) {
  const struct {
    const wchar_t* text;
    bool ok;
    double seconds;
  } cases[] = {
      {L"5", true, 5},          {L"2.5", true, 2.5},           {L".5", true, 0.5},
      {L"1500ms", true, 1.5},   {L"250000us", true, 0.25},     {L"3s", true, 3},
      {L"00:01", true, 1},      {L"01:02:03.5", true, 3723.5}, {L"1:00:00", true, 3600},
      {L"00:00:59.99", true, 59.99}, {L"100:00:00", true, 360000},
      {L"-2", true, -2},        {L"00:60", false, 0},          {L"00:00:60", false, 0},
      {L"1:2:3:4", false, 0},   {L"abc", false, 0},            {L"", false, 0},
      {L"1.2.3", false, 0},     {L"5x", false, 0},             {L"00:.5", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    double seconds = -99;
    ASSERT_EQ(ReadFfmpegTime(c.text, seconds), c.ok);
    if (c.ok) {
      EXPECT_NEAR(seconds, c.seconds, 1e-9);
    }
  }
}

// One input, then output options, then the output: what the output must last.
TEST(OutputLength, AskedByTheCommand) {
  const std::wstring in = L"FFmpeg.exe -y -i \"C:\\v\\a -t 3.mp4\" ";
  const std::wstring out = L" \"D:\\o\\_NEW--ss 5.mp4\"";
  const struct {
    std::wstring options;
    double source;
    double asked;  // -1: not judged
  } cases[] = {
      {L"-c:v libx264 -crf 25", 8, 8},
      {L"-ss 2 -t 3", 8, 3},
      {L"-ss 2 -to 5", 8, 3},
      {L"-to 5 -ss 2", 8, 3},            // order does not matter
      {L"-ss 2 -t 3 -to 7", 8, 3},       // -t wins over -to
      {L"-ss 6 -t 3", 8, 2},             // the cut ends with the source
      {L"-ss 00:00:01.5", 8, 6.5},
      {L"-t 2 -t 15", 8, 8},             // the last one counts: a test run's -t 15
      {L"-t 15", 3, 3},
      {L"-ss 9", 8, -1},                 // nothing left to ask for
      {L"-to 1 -ss 2", 8, -1},
      {L"-vf \"setpts=2*PTS\" -af \"atempo=1/2\"", 8, 16},
      {L"-vf \"setpts=0.5*PTS\" -af \"atempo=1/0.5\"", 8, 4},
      {L"-vf \"setpts=2*PTS\" -af \"atempo=1/2\" -t 10", 8, 10},  // -t counts the slowed output
      {L"-vf \"setpts=2*PTS\" -af \"atempo=1/3\"", 8, -1},
      {L"-vf \"setpts=PTS-STARTPTS\"", 8, -1},
      {L"-af \"atempo=2\"", 8, -1},
      {L"-af \"atrim=start=2:duration=3,loudnorm=I=-23\" -ss 2 -t 3", 8, 3},
      {L"-af \"atrim=start=00\\:01\\:30:end=100\"", 200, 10},
      {L"-af \"atrim=start=2\\:30:end=4\"", 200, -1},
      {L"-af \"[a:0] volume=5.0dB\"", 8, 8},
      {L"-vf \"scale=(iw*sar)*min(320/(iw*sar)\\,180/ih):ih, pad=320:180\"", 8, 8},
      {L"-vf \"select=gt(scene\\,0.4)\"", 8, -1},
      {L"-af asetrate=88200", 8, -1},
      {L"-frames:v 10", 8, -1},
      {L"-vframes 10", 8, -1},
      {L"-fs 1M", 8, -1},
      {L"-shortest", 8, -1},
      {L"-filter_complex \"[0:v]trim=1[v]\"", 8, -1},
      {L"-f srt -i \"C:\\v\\CC.srt\" -map 0:? -map 1:?", 8, -1},  // a second input
      {L"-ss abc", 8, -1},
      {L"-t", 8, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.options));
    EXPECT_NEAR(AskedOutputSeconds(in + c.options + out, c.source), c.asked, 1e-9);
  }
  EXPECT_EQ(AskedOutputSeconds(in + out, 0), -1);   // "Duration: N/A" or none
  EXPECT_EQ(AskedOutputSeconds(in + out, -1), -1);
  EXPECT_EQ(AskedOutputSeconds(L"FFmpeg.exe -y -i", 8), -1);
}

TEST(OutputLength, ShortByMoreThanOneSecondAndTwoPercent) {
  const struct {
    double asked, written;
    bool shortOutput;
  } cases[] = {
      {8, 7.0, false},   {8, 6.99, true},   {8, 2.9, true},  {8, 9, false},
      {50, 49.0, false}, {50, 48.99, true},  // 2 % of 50 is 1 s too
      {100, 98.0, false}, {100, 97.9, true}, {3600, 3528.5, false}, {3600, 3527, true},
      {0.5, 0, false},  // less than a second asked: never short
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsShortOutput(c.asked, c.written), c.shortOutput) << c.asked << " " << c.written;
}

TEST(OutputLength, SecondsInTheUiLanguage) {
  const bool german = uiGerman;
  uiGerman = false;
  EXPECT_EQ(OneDecimalText(2.94), L"2.9");
  EXPECT_EQ(OneDecimalText(8), L"8.0");
  uiGerman = true;
  EXPECT_EQ(OneDecimalText(2.94), L"2,9");
  uiGerman = german;
}

// FFmpeg 4.1's FFREPORT log of the truncated 8 s clip's conversion (shortened).
const char* const kTruncatedLog =
    "ffmpeg started on 2026-12-24 at 14:18:25\n"
    "Report written to \"C:\\t\\tavix1-1-conversion.log\"\n"
    "Command line:\n"
    "\"FFmpeg.exe\" -y -i \"C:\\\\v\\\\  Duration: 00:09:00.00 time=00:09:00.00 size=1.mp4\" out.mp4\n"
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'C:\\v\\  Duration: 00:09:00.00 time=00:09:00.00.mp4':\n"
    "  Metadata:\n"
    "    title           : Duration: 00:07:00.00\n"
    "  Duration: 00:00:08.02, start: 0.000000, bitrate: 100 kb/s\n"
    "    Stream #0:0(und): Video: h264, yuv420p, 320x240, 25 fps\n"
    "Output #0, mp4, to 'out.mp4':\n"
    "  Duration: 00:05:00.00\n"
    "frame=   10 fps=0.0 q=0.0 size=       0kB time=00:00:00.36 bitrate=   1.1kbits/s speed=0.7x    \r"
    "frame=   50 fps= 49 q=28.0 size=      12kB time=00:00:01.96 bitrate=  50.0kbits/s speed=1.9x    \r"
    "frame=   73 fps= 50 q=-1.0 Lsize=      30kB time=00:00:02.92 bitrate=  84.1kbits/s speed=2.0x    \n"
    "video:25kB audio:4kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 3.1%\n"
    "[libx264 @ 000000000001] frame I:1     Avg QP:20.00  size:  1000\n";

TEST(ConversionLog, InputDurationAndWrittenLength) {
  const std::vector<std::string> log = SplitLines(kTruncatedLog, "\n");
  EXPECT_NEAR(InputDurationFromReport(log), 8.02, 1e-9);
  EXPECT_NEAR(WrittenSecondsFromReport(log), 2.92, 1e-9);

  const struct {
    const char* log;
    double duration, written;
  } cases[] = {
      {"  Duration: N/A, start: 0.000000, bitrate: N/A\nsize=N/A time=N/A bitrate=N/A\n", -1, -1},
      {"Output #0, mp4, to 'x.mp4':\n  Duration: 00:00:05.00\n", -1, -1},  // an output's, not the input's
      {"size=      10kB time=00:00:03.01 bitrate=  26.6kbits/s speed=42.8x    \n", -1, 3.01},
      {"size=      10kB time=00:00:03.01 bitrate=  26.6kbits/s\rsize=  11kB time=N/A\n", -1, 3.01},
      {"  Duration: 01:00:00.00, start: 1.4\n", 3600, -1},
      {"[mp3 @ 0000000000d5] Estimating duration from bitrate, this may be inaccurate\n"
       "Input #0, mp3, from 'vbr.mp3':\n  Duration: 00:04:00.00, start: 0.0\n", -1, -1},
      {"", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    EXPECT_NEAR(InputDurationFromReport(SplitLines(c.log, "\n")), c.duration, 1e-9);
    EXPECT_NEAR(WrittenSecondsFromReport(SplitLines(c.log, "\n")), c.written, 1e-9);
  }
}

// The verdict on the job in work from its log: too short, or (-R128) a
// level loudnorm did not bring within 1 LU of the target, is a failed file.
TEST(ConversionVerdict, ShortOrOffTheTargetOutputIsAFailedFile) {
  const std::string input =
      "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'C:\\v\\a.mp4':\n"
      "  Duration: 00:00:08.02, start: 0.000000, bitrate: 100 kb/s\n"
      "    Stream #0:0(und): Audio: aac (LC), 44100 Hz, stereo, fltp, 96 kb/s\n"
      "Output #0, mp4, to 'D:\\o\\_NEW-a.mp4':\n";
  const auto progress = [](const char* time) {
    return std::string("size=      90kB time=") + time + " bitrate=  92.0kbits/s speed=40x    \n";
  };
  const auto loudnorm = [](const char* outputI) {
    return std::string("[Parsed_loudnorm_1 @ 0000000000d5e900] \n{\n\t\"input_i\" : \"-30.10\",\n"
                       "\t\"output_i\" : \"") + outputI + "\",\n\t\"normalization_type\" : \"linear\",\n"
                       "\t\"target_offset\" : \"0.02\"\n}\n";
  };
  const std::string whole = input + progress("00:00:08.00");
  const struct {
    const char* what;
    std::string log;
    bool loudness, test;  // -R128 to -23 LUFS; a test run
    int verdict;
    const wchar_t* note;
  } cases[] = {
      {"whole length", whole, false, false, 0, L""},
      {"within the 1 s", input + progress("00:00:07.10"), false, false, 0, L""},
      {"truncated", input + progress("00:00:02.92"), false, false, kOutputRejected,
       L"The output _NEW-a.mp4 lasts 2.9 s; the command asked for 8.0 s."},
      // FFmpeg ends with 0 and "Output file is empty, nothing was encoded".
      {"nothing written", input + progress("00:00:00.00"), false, false, kOutputRejected,
       L"The output _NEW-a.mp4 lasts 0.0 s; the command asked for 8.0 s."},
      {"input length unknown", "  Duration: N/A, start: 0.000000\n" + progress("00:00:02.92"),
       false, false, 0, L""},
      {"on the target", whole + loudnorm("-23.40"), true, false, 0, L""},
      {"1 LU off", whole + loudnorm("-22.00"), true, false, 0, L""},
      {"more than 1 LU off", whole + loudnorm("-21.90"), true, false, kOutputRejected,
       L"Loudness of _NEW-a.mp4: -21.9 LUFS (linear), target -23.0 LUFS."},
      {"level no number", whole + loudnorm("-inf"), true, false, kOutputRejected,
       L"Loudness of _NEW-a.mp4: -inf LUFS (linear), target -23.0 LUFS."},
      {"level not judged without -R128", whole + loudnorm("-16.00"), false, false, 0, L""},
      // A test run writes 15 s of what the analysis measured whole.
      {"test run's level", whole + loudnorm("-16.00"), true, true, 0, L""},
  };
  const bool german = uiGerman;
  uiGerman = false;
  commandLine = L"FFmpeg.exe -y -i \"C:\\v\\a.mp4\" -c:v copy -c:a aac -b:a 96k -f mp4 \"D:\\o\\_NEW-a.mp4\"";
  outputPath = L"\"D:\\o\\_NEW-a.mp4\"";
  loudnessTarget = -23;
  TakeJobFailureNote();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    loudnessMark = c.loudness;
    testRun = c.test;
    EXPECT_EQ(JudgeConversion(SplitLines(c.log, "\n")), c.verdict);
    EXPECT_EQ(Utf8(TakeJobFailureNote()), Utf8(c.note));
  }
  loudnessMark = false;
  testRun = false;
  uiGerman = german;
}

}  // namespace
