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
#include "core/files.h"
#include "jobs/command_builder.h"
#include "jobs/container_duration.h"
#include "jobs/conversion_progress.h"
#include "jobs/conversion_report.h"
#include "jobs/conversion_verdict.h"
#include "jobs/job_failure_note.h"
#include "jobs/number_text.h"
#include "jobs/output_length.h"
#include "jobs/probe_reports.h"
#include "support/media.h"
#include "support/media_check.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/text_lines.h"

namespace {

// Each row pairs a text with the seconds it must give, or with a refusal. In the colon forms only
// the leading hours may pass 59: "100:00:00" gives 360000, while "60:00" and "1:60:00" fail
// because 60 stands in the minutes. A bare ".5" is a time, but "00:.5" is not, since the seconds
// after a colon need a digit of their own.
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
      {L"59:59", true, 3599},   {L"60:00", false, 0},          {L"1:60:00", false, 0},
      {L"1:2:3:4", false, 0},   {L"abc", false, 0},            {L"", false, 0},
      {L"1.2.3", false, 0},     {L"5x", false, 0},             {L"00:.5", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    // The start value -99 is no row's expected result, so a reader that returns true without
    // setting the seconds fails the comparison below. For refused texts the value left behind is
    // not looked at.
    double seconds = -99;
    // This assertion leaves the test at the first wrong answer, so the rows after it are not
    // tried.
    ASSERT_EQ(ReadFfmpegTime(c.text, seconds), c.ok);
    if (c.ok) {
      EXPECT_NEAR(seconds, c.seconds, 1e-9);
    }
  }
}

// One input, then output options, then the output: what the output must last.
TEST(OutputLength, AskedByTheCommand) {
  // The input's name contains " -t 3" and the output's name "-ss 5". Both stand inside quotes and
  // must not count as options: the first row asks for the whole 8 s, which fails if either one is
  // taken for a cut.
  const std::wstring in = L"FFmpeg.exe -y -i \"C:\\v\\a -t 3.mp4\" ";
  const std::wstring out = L" \"D:\\o\\_NEW--ss 5.mp4\"";
  // The length asked is the smaller of what -t or -to allows and what the source has left after
  // -ss: "-ss 6 -t 3" of 8 s gives min(3, 8 - 6) = 2. A setpts factor scales the length, 8 s times
  // 2 being 16, but only where atempo changes the sound by the same amount; 1/3 against 2 is not
  // judged. Any filter or option whose effect on the length cannot be told gives -1 rather than a
  // guess.
  const struct {
    // Rows with atrim repeat a cut inside the filter. "start=2:duration=3" next to "-ss 2 -t 3" is
    // one cut of 3 s, not two in a row. Times in a filter have escaped colons: "00\:01\:30" is 90
    // s, so an end of 100 leaves 10 s, while "2\:30" is 150 s and lies after its end of 4, which
    // gives -1.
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
    // The -1 rows go through the same comparison, because a length that is asked for is never
    // negative in this table and so cannot be mistaken for "not judged".
    EXPECT_NEAR(AskedOutputSeconds(in + c.options + out, c.source), c.asked, 1e-9);
  }
  // Without a positive source length there is nothing to measure a cut against, so even a command
  // with no options at all is not judged.
  EXPECT_EQ(AskedOutputSeconds(in + out, 0), -1);   // "Duration: N/A" or none
  EXPECT_EQ(AskedOutputSeconds(in + out, -1), -1);
  // A command that stops after -i has neither an input nor an output to find; it must give -1
  // instead of reading past its end.
  EXPECT_EQ(AskedOutputSeconds(L"FFmpeg.exe -y -i", 8), -1);
}

// Up to 50 s the allowance is 1 s, above that 2 %: 8 s may lose 1 s, 100 s may lose 2 s and 3600 s
// may lose 72 s, which puts the border at 3528 s. A shortfall of exactly the allowance still
// passes, as 7.0 of 8 and 98.0 of 100 show, and an output longer than asked is not short.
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
  // uiGerman is a global that other tests read too, so its value is kept here and put back at the
  // end. The checks between are EXPECT and not ASSERT: an ASSERT that fails would return before
  // the value is restored.
  const bool german = uiGerman;
  uiGerman = false;
  // The value is rounded to one decimal, which is also kept for whole numbers, so 8 becomes "8.0".
  // The language changes only the decimal sign.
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
  // Splitting at "\n" alone leaves the three progress records, which end in "\r", together in one
  // element. The written length must therefore come from the last "time=" within a line, 2.92, and
  // not from the first, 0.36.
  const std::vector<std::string> log = SplitLines(kTruncatedLog, "\n");
  // The log holds four other durations that must be passed over: one in the echoed command line,
  // one in the input's file name, one in the title tag and one below "Output #0". Only the line
  // that starts with "Duration:" within the input's own block gives 8.02.
  EXPECT_NEAR(InputDurationFromReport(log), 8.02, 1e-9);
  EXPECT_NEAR(WrittenSecondsFromReport(log), 2.92, 1e-9);

  // Here -1 stands for "not known", for both values. A last "time=N/A" does not wipe out an
  // earlier readable time, so 3.01 stays. Where FFmpeg says that it estimated the duration from
  // the bitrate, the 4 minutes it prints afterwards are not used, because a judgement on the
  // output's length would rest on a guess.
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

// The conversion's log goes to the temp folder whatever its name holds:
// FFmpeg reads "%t" or "%p" in FFREPORT's file as its name template, and a
// quote would end the value. The user's own FFREPORT comes back afterwards.
TEST(ConversionLog, ReportInATempFolderOfAnyName) {
  const std::wstring clip = TestMedia(L"clip.mp4");
  ASSERT_FALSE(clip.empty());
  wchar_t savedTmp[2048] = {};
  // The call returns 0 when TMP is not set, and this decides at the end whether the old value is
  // written back or the variable is removed again.
  const DWORD hadTmp = GetEnvironmentVariableW(L"TMP", savedTmp, 2048);
  // The output has a folder of its own outside the loop, so the odd characters in the temp
  // folder's name touch the log's path only.
  const std::wstring output = FreshFolder(L"conversion_report") + L"out.mkv";
  for (const wchar_t* name : {L"report %t 100%p", L"report it's"}) {
    SCOPED_TRACE(Utf8(name));
    const std::wstring temp = FreshFolder(name);
    // Windows looks at TMP first when it is asked for the temp folder, so setting it moves the
    // report into the folder with the odd name.
    ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", temp.c_str()));
    // This plays the part of a value the user had set before. It must be out of force while the
    // conversion's report runs and be back unchanged after it.
    ASSERT_TRUE(SetEnvironmentVariableW(L"FFREPORT", L"level=8"));
    const ConversionReport report = StartConversionReport();
    ASSERT_FALSE(report.path.empty());
    // The path of the log is available to others only between start and end; after
    // EndConversionReport the same call has to return an empty text.
    EXPECT_EQ(RunningConversionLog(), report.path);
    // FFmpeg reads FFREPORT from the environment it is started with, so the run has to lie between
    // StartConversionReport and EndConversionReport. Both passes write the same out.mkv, which
    // needs -y, and a stream copy is enough because only the log matters.
    const ProgramResult run = RunFfmpegTool(L"-y -hide_banner -i " + Quoted(clip) + L" -c copy " + Quoted(output));
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    // Ending the report does three things that the lines below check: it hands back the log's
    // lines, deletes the file and restores FFREPORT. A positive input duration shows that FFmpeg
    // really wrote its log to the path given, since an empty log would yield -1.
    const std::vector<std::string> lines = EndConversionReport(report);
    EXPECT_GT(InputDurationFromReport(lines), 0);
    EXPECT_TRUE(RunningConversionLog().empty());
    EXPECT_FALSE(PathExists(report.path));
    wchar_t variable[64] = {};
    // The function returns the number of characters without the closing zero, and "level=8" has 7.
    // A variable that was removed instead of restored would give 0.
    EXPECT_EQ(GetEnvironmentVariableW(L"FFREPORT", variable, 64), 7u);
    EXPECT_EQ(std::wstring(variable), L"level=8");
  }
  SetEnvironmentVariableW(L"FFREPORT", nullptr);
  // A null value deletes the variable, so a TMP that did not exist before does not stay behind as
  // an empty one or point the next tests at this test's folder.
  SetEnvironmentVariableW(L"TMP", hadTmp ? savedTmp : nullptr);
}

// The status line's progress: the share done and, once it is known, the
// time left at the pace so far (hours from one hour on).
TEST(ConversionLog, ProgressTextWithTheTimeLeft) {
  const bool german = uiGerman;
  uiGerman = false;
  // The time left is the time spent times (1 - share) / share: 1 % after 1 s leaves 99 s, shown as
  // 1:39, and 20 % after 1000 s leaves 4000 s, shown as 1:06:40. It is left out at a share of
  // 0.005 and after 0.5 s, and is there from 1 % and 1 s in these rows.
  const struct {
    double share, seconds;
    const wchar_t* text;
  } cases[] = {
      {0, 0, L"0 % done"},
      {0.005, 30, L"0 % done"},              // too little done to tell the time left
      {0.5, 0.5, L"50 % done"},              // too early to tell
      {0.01, 1, L"1 % done, 1:39 left"},
      {0.5, 10, L"50 % done, 0:10 left"},
      {0.25, 20, L"25 % done, 1:00 left"},
      {0.5, 3599, L"50 % done, 59:59 left"},
      {0.5, 3600, L"50 % done, 1:00:00 left"},
      {0.2, 1000, L"20 % done, 1:06:40 left"},
      {1, 100, L"100 % done, 0:00 left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.share << " " << c.seconds);
    EXPECT_EQ(Utf8(ProgressText(c.share, c.seconds)), Utf8(c.text));
  }
  uiGerman = german;
}

// A conversion's log at "verbose" in FFmpeg 4.1's form: an 8 s source with
// video, audio (and subtitles), the mapping, the output's streams, the last
// progress time and the packets muxed per stream.
struct LogOf {
  // The callers name the fields they change, and C++ wants such names in the order of declaration.
  // A new field therefore has to go where the existing calls still compile, and needs a default
  // that leaves their logs as they are. This time goes into the last progress record only.
  const char* time = "00:00:08.00";
  // A count of 0 means that the stream is mapped and listed but got no packet, which is the case
  // the verdict looks for. Only subtitles and secondAudio can be left out with -1; the lines for
  // video and the first audio stream are written in every log.
  long long video = 200, audio = 345, subtitles = -1;  // -1: no such stream
  bool copy = false;     // the video copied
  bool newer = false;    // FFmpeg 7.1's form
  // The second audio stream is made from the same source stream as the first, #0:1, and becomes
  // output stream #0:2.
  long long secondAudio = -1;
  // This changes only the codec in the output's stream line to mjpeg. No "(attached pic)" is
  // added, so the codec is the sole sign that the picture is a cover.
  bool cover = false;    // the video is a cover picture
};

// The parts follow the order in which FFmpeg logs them: input, mapping, output, progress, then the
// packet statistics. Input and output streams have lines of the same shape, so a reader can tell
// them apart only by the heading they stand under.
std::string ConversionLog(const LogOf& o) {
  const std::string in = o.newer ? "  " : "    ";  // stream lines: 4.1 indents by 4, 5.x on by 2
  const std::string out = o.newer ? "[out#0/mp4 @ 0x5612] " : "";
  std::string log =
      "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'C:\\v\\a.mp4':\n"
      "  Duration: 00:00:08.02, start: 0.000000, bitrate: 100 kb/s\n" +
      in + (o.newer ? "Stream #0:0[0x1](und): Video: h264" : "Stream #0:0(und): Video: h264") +
      " (High), yuv420p, 320x240, 25 fps\n" + in +
      (o.newer ? "Stream #0:1[0x2](und): Audio: aac" : "Stream #0:1(und): Audio: aac") +
      " (LC), 44100 Hz, stereo, fltp, 96 kb/s\n";
  if (o.subtitles >= 0) log += in + "Stream #0:2(eng): Subtitle: mov_text (tx3g / 0x67337874)\n";
  log += "Stream mapping:\n";
  log += o.copy ? "  Stream #0:0 -> #0:0 (copy)\n" : "  Stream #0:0 -> #0:0 (h264 (native) -> h264 (libx264))\n";
  log += "  Stream #0:1 -> #0:1 (aac (native) -> aac (native))\n";
  if (o.secondAudio >= 0) log += "  Stream #0:1 -> #0:2 (aac (native) -> aac (native))\n";
  // Subtitles are output stream #0:3 even without a second audio stream; the numbers then go from
  // #0:1 straight to #0:3.
  if (o.subtitles >= 0) log += "  Stream #0:2 -> #0:3 (mov_text (native) -> mov_text (native))\n";
  log += out + "Output #0, mp4, to 'D:\\o\\_NEW-a.mp4':\n";
  log += in + (o.cover ? "Stream #0:0: Video: mjpeg (Baseline), yuvj420p(pc), 64x64, 90k tbr\n"
                       : "Stream #0:0(und): Video: h264 (libx264), yuv420p, 320x240, q=-1--1, 25 fps\n");
  log += in + "Stream #0:1(und): Audio: aac (LC), 44100 Hz, stereo, fltp, 96 kb/s\n";
  if (o.secondAudio >= 0) log += in + "Stream #0:2(und): Audio: aac (LC), 44100 Hz, stereo, fltp\n";
  if (o.subtitles >= 0) log += in + "Stream #0:3(eng): Subtitle: mov_text\n";
  // The first record ends in "\r" and so shares a line with the second. With o.time at "N/A" the
  // line still holds the earlier 0.36 s.
  log += std::string("frame=   10 fps=0.0 q=0.0 size=       0kB time=00:00:00.36 bitrate=   1.1kbits/s speed=0.7x    \r"
                     "frame=  200 fps= 49 q=-1.0 Lsize=      90kB time=") + o.time +
         " bitrate=  92.0kbits/s speed=40x    \n";
  log += "video:25kB audio:40kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 3.1%\n";
  const std::string inStat = o.newer ? "[in#0/mov,mp4,m4a,3gp,3g2,mj2 @ 0x5611] " : "";
  log += inStat + "Input file #0 (C:\\v\\a.mp4):\n";
  // No line is written for the source's audio stream, which gives the tests a stream whose packets
  // read are unknown.
  log += inStat + "  Input stream #0:0 (video): 200 packets read (87977 bytes); \n";
  // The source always delivers 2 subtitle packets when it has subtitles. With o.subtitles at 0 the
  // log thus says that packets were read and none was written, which differs from a source that
  // had none to give.
  if (o.subtitles >= 0) log += inStat + "  Input stream #0:2 (subtitle): 2 packets read (40 bytes); \n";
  log += out + "Output file #0 (D:\\o\\_NEW-a.mp4):\n";
  // A copied stream is never encoded, so its line goes straight to the packets muxed and a reader
  // must not rely on the "frames encoded" part.
  log += out + "  Output stream #0:0 (video): " + (o.copy ? "" : "200 frames encoded; ") + std::to_string(o.video) +
         " packets muxed (8000 bytes); \n";
  log += out + "  Output stream #0:1 (audio): 344 frames encoded (352256 samples); " + std::to_string(o.audio) +
         " packets muxed (40000 bytes); \n";
  if (o.secondAudio >= 0)
    log += out + "  Output stream #0:2 (audio): 1 frames encoded (1024 samples); " + std::to_string(o.secondAudio) +
           " packets muxed (300 bytes); \n";
  if (o.subtitles >= 0)
    log += out + "  Output stream #0:3 (subtitle): " + std::to_string(o.subtitles) + " packets muxed (0 bytes); \n";
  return log;
}

// The written file read back: its description and, for -R128, each audio
// stream's ebur128 summary.
std::string WrittenReport(const char* duration, std::vector<std::pair<double, double>> loudness = {}) {
  std::string report = std::string("Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'D:\\o\\_NEW-a.mp4':\n  Duration: ") +
                       duration + ", start: 0.000000, bitrate: 92 kb/s\n"
                       "    Stream #0:0(und): Video: h264 (High), yuv420p, 320x240, 25 fps\n";
  // Each pair is the integrated loudness and the true peak of one audio stream. The filter names
  // count from 0 (a0, a1), while the failure notes call the same streams 1 and 2. The threshold
  // line also ends in LUFS and must not be taken for the loudness.
  for (size_t k = 0; k < loudness.size(); ++k) {
    char summary[400];
    std::snprintf(summary, sizeof summary,
                  "[ebur128@a%zu @ 0000000000e4ce40] Summary:\n\n  Integrated loudness:\n    I:  %8.1f LUFS\n"
                  "    Threshold: -33.0 LUFS\n\n  True peak:\n    Peak:  %8.1f dBFS\n",
                  k, loudness[k].first, loudness[k].second);
    report += summary;
  }
  return report;
}

// The verdict on the job in work: its log, and the written file where the
// log leaves the verdict open (the last progress time lags behind a low
// frame rate's file; -R128 measures every audio stream).
TEST(ConversionVerdict, FromTheLogAndTheFileWritten) {
  // The source lasts 8.02 s and the progress stops at 5.00, which is more than the 1 s allowed.
  // The log alone would call this short, so the written file has to decide.
  const std::string lagging = ConversionLog({.time = "00:00:05.00"});
  // This is output without any "Input #0" block. It counts as proof that the file cannot be read,
  // unlike an empty read-back, which says nothing about the file and lets the job pass.
  const std::string unreadable =
      "[mov,mp4,m4a,3gp,3g2,mj2 @ 0000000000d5] moov atom not found\n"
      "D:\\o\\_NEW-a.mp4: Invalid data found when processing input\n";
  const std::wstring noneInCut =
      L" A stream copy can only start at a key frame, and the cut from 2.0 s holds none: re-encode, or cut at a key frame.";
  // The rows show an order of judgement. Streams without packets are settled from the log, with no
  // read-back. Then comes the length: a time of 7.10 is 0.92 s short and passes at once, 5.00
  // calls for the file. Loudness comes last, so an output of 2.94 s is rejected for its length
  // although its level of -16 LUFS is off as well.
  const struct {
    const char* what;
    const wchar_t* options;  // of the command, between the input and the output
    std::string log, written;
    // The loudness limits include their ends: -22.0 LUFS is exactly 1 LU from -23 and passes,
    // -21.9 does not; a peak of -1.0 passes, -0.9 does not. A test run is not measured, even with
    // loudness set.
    bool loudness, test;     // -R128 to -23 LUFS; a test run
    bool readBack;           // the file must be read back
    // 0 lets the job count as done, and each kOutputRejected row comes with a note. The passing
    // rows expect an empty note, so a verdict of 0 must not leave one behind.
    int verdict;
    std::wstring note;
  } cases[] = {
      {"whole length", L"-c:v libx264", ConversionLog({}), "", false, false, false, 0, L""},
      {"within the 1 s", L"-c:v libx264", ConversionLog({.time = "00:00:07.10"}), "", false, false, false, 0, L""},
      // The progress lags (1 fps): the file lasts what was asked.
      {"progress behind the file", L"-c:v libx264", lagging, WrittenReport("00:00:08.00"), false, false, true, 0, L""},
      {"progress behind, 7.1's log", L"-c:v libx264", ConversionLog({.time = "00:00:05.00", .newer = true}),
       WrittenReport("00:00:08.00"), false, false, true, 0, L""},
      {"no progress time", L"-c:v libx264", ConversionLog({.time = "N/A"}), WrittenReport("00:00:08.01"), false,
       false, true, 0, L""},
      {"truncated", L"-c:v libx264", ConversionLog({.time = "00:00:02.92"}), WrittenReport("00:00:02.94"), false,
       false, true, kOutputRejected, L"The output _NEW-a.mp4 lasts 2.9 s; the command asked for 8.0 s."},
      // FFmpeg ends with 0 and "Output file is empty, nothing was encoded".
      {"nothing written", L"-c:v libx264", ConversionLog({.time = "00:00:00.00"}), WrittenReport("00:00:00.00"),
       false, false, true, kOutputRejected, L"The output _NEW-a.mp4 lasts 0.0 s; the command asked for 8.0 s."},
      {"file length not given", L"-c:v libx264", lagging, WrittenReport("N/A"), false, false, true, 0, L""},
      {"file not readable", L"-c:v libx264", lagging, unreadable, false, false, true, kOutputRejected,
       L"The output _NEW-a.mp4 cannot be read back."},
      {"read-back never ran", L"-c:v libx264", lagging, "", false, false, true, 0, L""},
      {"cut asked, cut written", L"-ss 2 -t 3", ConversionLog({.time = "00:00:01.00"}), WrittenReport("00:00:03.00"),
       false, false, true, 0, L""},
      {"cut past the end", L"-ss 9", ConversionLog({.time = "00:00:00.00", .video = 0, .audio = 0}), "", false,
       false, false, kOutputRejected,
       L"The output _NEW-a.mp4 is empty: the cut starts at 9.0 s, after the end of the source (8.0 s)."},
      {"cut from the very end", L"-ss 8.02", ConversionLog({.time = "00:00:00.00", .video = 0, .audio = 0}), "",
       false, false, false, kOutputRejected,
       L"The output _NEW-a.mp4 is empty: the cut starts at 8.0 s, after the end of the source (8.0 s)."},
      {"copy cut before the only key frame", L"-ss 2 -t 3 -c:v copy",
       ConversionLog({.time = "00:00:03.01", .video = 0, .copy = true}), "", false, false, false, kOutputRejected,
       L"The output _NEW-a.mp4 holds no video." + noneInCut},
      {"the same in 7.1's log", L"-ss 2 -t 3 -c:v copy",
       ConversionLog({.time = "00:00:03.01", .video = 0, .copy = true, .newer = true}), "", false, false, false,
       kOutputRejected, L"The output _NEW-a.mp4 holds no video." + noneInCut},
      {"encoded video missing, no cut", L"-c:v libx264", ConversionLog({.video = 0}), "", false, false, false,
       kOutputRejected, L"The output _NEW-a.mp4 holds no video."},
      // Only a copy cut after the start can miss its key frame.
      {"copied video missing, no cut", L"-c:v copy", ConversionLog({.video = 0, .copy = true}), "", false, false,
       false, kOutputRejected, L"The output _NEW-a.mp4 holds no video."},
      {"audio missing", L"-c:v libx264", ConversionLog({.audio = 0}), "", false, false, false, kOutputRejected,
       L"The output _NEW-a.mp4 holds no audio."},
      {"one of two audio streams", L"-c:v libx264", ConversionLog({.secondAudio = 0}), "", false, false, false,
       kOutputRejected, L"The output _NEW-a.mp4 lacks 1 of its 2 audio streams."},
      {"the last packet in", L"-c:v libx264", ConversionLog({.video = 1, .secondAudio = 1}), "", false, false, false,
       0, L""},
      // An MP3's cover, copied with a cut, is left out: no fault.
      {"cover left out", L"-ss 2 -c copy", ConversionLog({.time = "00:00:06.00", .video = 0, .copy = true, .cover = true}),
       "", false, false, false, 0, L""},
      {"subtitles of the whole source missing", L"-c:v libx264", ConversionLog({.subtitles = 0}), "", false, false,
       false, kOutputRejected, L"The output _NEW-a.mp4 holds no subtitles."},
      {"a cut may hold no subtitle", L"-ss 2 -t 3", ConversionLog({.time = "00:00:03.00", .subtitles = 0}), "",
       false, false, false, 0, L""},
      {"subtitles written", L"-c:v libx264", ConversionLog({.subtitles = 2}), "", false, false, false, 0, L""},
      // -R128: every audio stream of the written file within 1 LU, at most -1 dBTP.
      {"on the target", L"-c:v libx264", ConversionLog({}), WrittenReport("00:00:08.00", {{-23.4, -3.0}}), true,
       false, true, 0, L""},
      {"1 LU off, at -1 dBTP", L"-c:v libx264", ConversionLog({}), WrittenReport("00:00:08.00", {{-22.0, -1.0}}),
       true, false, true, 0, L""},
      {"more than 1 LU off", L"-c:v libx264", ConversionLog({}), WrittenReport("00:00:08.00", {{-21.9, -3.0}}),
       true, false, true, kOutputRejected,
       L"Loudness of _NEW-a.mp4, audio stream 1: -21.9 LUFS, -3.0 dBTP; target -23.0 LUFS (\u00B11 LU), true peak "
       L"at most -1.0 dBTP."},
      {"peak over the limit", L"-c:v libx264", ConversionLog({}), WrittenReport("00:00:08.00", {{-23.0, -0.9}}),
       true, false, true, kOutputRejected,
       L"Loudness of _NEW-a.mp4, audio stream 1: -23.0 LUFS, -0.9 dBTP; target -23.0 LUFS (\u00B11 LU), true peak "
       L"at most -1.0 dBTP."},
      {"second stream off", L"-c:v libx264", ConversionLog({.secondAudio = 30}),
       WrittenReport("00:00:08.00", {{-23.1, -3.0}, {-5.1, 7.0}}), true, false, true, kOutputRejected,
       L"Loudness of _NEW-a.mp4, audio stream 2: -5.1 LUFS, 7.0 dBTP; target -23.0 LUFS (\u00B11 LU), true peak "
       L"at most -1.0 dBTP."},
      {"second stream not measured", L"-c:v libx264", ConversionLog({.secondAudio = 30}),
       WrittenReport("00:00:08.00", {{-23.1, -3.0}}), true, false, true, kOutputRejected,
       L"Loudness of _NEW-a.mp4, audio stream 2: not measurable."},
      {"short before the level", L"-c:v libx264", ConversionLog({.time = "00:00:02.92"}),
       WrittenReport("00:00:02.94", {{-16.0, -3.0}}), true, false, true, kOutputRejected,
       L"The output _NEW-a.mp4 lasts 2.9 s; the command asked for 8.0 s."},
      // A test run writes 15 s of what the measurement took whole.
      {"test run's level", L"-c:v libx264 -t 15", ConversionLog({}), "", true, true, false, 0, L""},
      {"level not judged without -R128", L"-c:v libx264", ConversionLog({}), "", false, false, false, 0, L""},
  };
  const bool german = uiGerman;
  uiGerman = false;
  JobBuild job;
  // The path is held with its quotes, as it stands in the command; the notes show the bare file
  // name without folder or quotes.
  job.outputPath = L"\"D:\\o\\_NEW-a.mp4\"";
  job.loudnessTarget = -23;
  // The note is kept outside the job, so one left by an earlier test would turn up in the first
  // row. Taking it here throws it away.
  TakeJobFailureNote();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The audio options follow the row's own, so audio is encoded even in the row with "-c copy".
    // This agrees with the log, whose mapping always shows aac being encoded.
    job.command = std::wstring(L"FFmpeg.exe -y -i \"C:\\v\\a.mp4\" ") + c.options +
                  L" -c:a aac -b:a 96k -f mp4 \"D:\\o\\_NEW-a.mp4\"";
    job.loudness = c.loudness;
    job.options.testRun = c.test;
    const std::vector<std::string> log = SplitLines(c.log, "\n");
    // The decision to read the file back is made from the command and the log alone. Rows that
    // need no read-back hand VerdictOn an empty text below, just as a job would that skipped it.
    const ReadBack back = ReadBackNeeded(job, log);
    EXPECT_EQ(back.needed, c.readBack);
    // The loudness is measured only as part of a read-back. The test run asks for loudness but
    // needs no read-back, so both are false there.
    EXPECT_EQ(back.loudness, c.readBack && c.loudness);
    if (back.loudness) {
      // The number of streams to measure comes from the output streams in the log, 1 by default
      // and 2 with a second audio stream. Without it a stream that has no summary could not be
      // reported as "not measurable".
      EXPECT_EQ(back.audioStreams, c.log.find("Output stream #0:2 (audio)") != std::string::npos ? 2u : 1u);
    }
    EXPECT_EQ(VerdictOn(job, log, SplitLines(c.written, "\n")), c.verdict);
    EXPECT_EQ(Utf8(TakeJobFailureNote()), Utf8(c.note));
  }
  // German counts the missing streams in the verb: one "fehlt", more "fehlen".
  uiGerman = true;
  job.command = L"FFmpeg.exe -y -i \"C:\\v\\a.mp4\" -c:v libx264 -c:a aac -f mp4 \"D:\\o\\_NEU-a.mp4\"";
  job.outputPath = L"\"D:\\o\\_NEU-a.mp4\"";
  job.loudness = job.options.testRun = false;
  // No lines of a read-back are given, yet the output is rejected: the second audio stream's 0
  // packets are enough.
  EXPECT_EQ(VerdictOn(job, SplitLines(ConversionLog({.secondAudio = 0}), "\n"), {}), kOutputRejected);
  EXPECT_EQ(Utf8(TakeJobFailureNote()), "Der Ausgabe _NEU-a.mp4 fehlt 1 ihrer 2 Audio-Streams.");
  uiGerman = false;
  // The command that follows writes the _NEW- name again, so the path must go back with it; the
  // note expected below takes its file name from the job.
  job.outputPath = L"\"D:\\o\\_NEW-a.mp4\"";
  // The length the file's header gives, where FFmpeg was not started.
  job.command = L"FFmpeg.exe -y -i \"C:\\v\\a.mp4\" -c:v libx264 -f mp4 \"D:\\o\\_NEW-a.mp4\"";
  job.loudness = job.options.testRun = false;
  const std::vector<std::string> lags = SplitLines(lagging, "\n");
  // The last argument is a length already known for the file, and it takes precedence over the
  // progress time of 5.00 s. With 8.0 the output is 0.02 s short and passes; with 6.9 it is 1.12 s
  // short, over the 1 s allowed, and is rejected.
  EXPECT_EQ(VerdictOn(job, lags, {}, 8.0), 0);
  EXPECT_EQ(VerdictOn(job, lags, {}, 6.9), kOutputRejected);
  EXPECT_EQ(Utf8(TakeJobFailureNote()), "The output _NEW-a.mp4 lasts 6.9 s; the command asked for 8.0 s.");
  uiGerman = german;
}

// The length in the header of files FFmpeg wrote is the one it reads back;
// containers without one, and bytes that are no such file, give none.
TEST(ContainerLength, WrittenFilesGiveTheLengthFfmpegReads) {
  for (const wchar_t* clip : {L"clip.mp4", L"clip.mkv", L"clip.webm", L"eight.mp4", L"fps1_20s.mp4", L"tone.m4a",
                              L"three_audio.mkv", L"duration_tag.mkv", L"r128_two_levels.mkv"}) {
    SCOPED_TRACE(Utf8(clip));
    const std::wstring path = TestMedia(clip);
    ASSERT_FALSE(path.empty());
    const Probe probe = ProbeFile(path);
    ASSERT_TRUE(probe.ok);
    // FFmpeg prints the duration in hundredths of a second, while the header holds finer ticks, so
    // the two may differ a little without either being wrong.
    EXPECT_NEAR(ContainerSeconds(path), probe.seconds, 0.02) << probe.raw;
  }
  // These formats are real media and play normally; -1 here means only that their length has to be
  // found in another way.
  for (const wchar_t* clip : {L"tone.mp3", L"clip.avi", L"clip.ts"}) {
    SCOPED_TRACE(Utf8(clip));
    const std::wstring path = TestMedia(clip);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(ContainerSeconds(path), -1);
  }
  const std::wstring folder = FreshFolder(L"container_length");
  // Builds one MP4 box: a big-endian 32-bit size, a type of four letters, then the body. The size
  // counts its own 8 bytes of header too, so the 8-byte body of ftyp gives a size of 16.
  const auto box = [](const char* type, const std::string& body) {
    const uint32_t size = static_cast<uint32_t>(body.size() + 8);
    return std::string{char(size >> 24), char(size >> 16), char(size >> 8), char(size)} + type + body;
  };
  // Writes the lowest bytes of a number with the highest first, as both MP4 and Matroska store
  // them: be(1000, 4) gives 00 00 03 E8.
  const auto be = [](uint64_t value, int bytes) {
    std::string text;
    for (int k = bytes - 1; k >= 0; --k) text += char(value >> (8 * k));
    return text;
  };
  // Version 1 of the movie header (64-bit times), after a 64-bit sized box.
  const std::string large = std::string("\0\0\0\1mdat", 8) + be(24, 8) + std::string(8, 'x');
  const std::string ftyp = box("ftyp", "isom" + be(512, 4));
  // The first four bytes hold version 1 and no flags, then come two 8-byte dates, the ticks per
  // second and the 8-byte length. 5000000000 ticks at 1000 per second are 5000000 s. The tick
  // count does not fit in 32 bits, so a reader that keeps only half of it gets a wrong length. The
  // 80 zero bytes fill the rest of the header.
  const std::string wide = box("moov", box("mvhd", be(0x01000000, 4) + be(0, 8) + be(0, 8) + be(1000, 4) +
                                                       be(5000000000ull, 8) + std::string(80, '\0')));
  // In version 0 the dates and the length take 4 bytes each, so the fields lie elsewhere than in
  // version 1. 180000 ticks at 90000 per second are 2 s.
  const std::string narrow = box("moov", box("mvhd", be(0, 4) + be(0, 4) + be(0, 4) + be(90000, 4) +
                                                         be(180000, 4) + std::string(80, '\0')));
  // A fragmented file may have a length of 0 in its movie header because the media follows in
  // fragments. This has to come out as "no length", since 0 s would make a good file look empty.
  const std::string fragmented = box("moov", box("mvhd", be(0, 4) + be(0, 4) + be(0, 4) + be(1000, 4) +
                                                             be(0, 4) + std::string(80, '\0')));
  const std::string mkv = ReadFileBytes(TestMedia(L"clip.mkv"));
  // Matroska by hand: an EBML element is its id, its size (here in 8 bytes,
  // or the 1-byte "unknown" 0xFF) and its body.
  const auto element = [&be](const std::string& id, const std::string& body) {
    // The leading 01 says that the size field is 8 bytes long, and the other 7 hold the number.
    // "matroska", with 8 letters, is thus preceded by 01 and a 7-byte 8.
    return id + "\x01" + be(body.size(), 7) + body;
  };
  const std::string ebml = element("\x1A\x45\xDF\xA3", element("\x42\x82", "matroska"));
  // The id stands alone here, without a size, so that the rows below can give the segment either a
  // known size or the unknown one.
  const std::string segment = "\x18\x53\x80\x67";
  const std::string info = "\x15\x49\xA9\x66", scale = "\x2A\xD7\xB1", duration = "\x44\x89";
  // The length is passed along because the bytes contain zeros; built from the plain literal, the
  // string would end at the first of them.
  const std::string floatTicks("\x45\x1C\x40\x00", 4);  // 2500.0f
  const std::string doubleTicks = std::string("\x40\xBF\x40\x00\x00\x00\x00\x00", 8);  // 8000.0
  // The scale is in nanoseconds per tick, so 1000000 makes a tick one millisecond: 2500 ticks are
  // 2.5 s, and the 8000 in the next line are 8 s.
  const std::string floatInfo = element(info, element(scale, be(1000000, 3)) + element(duration, floatTicks));
  const std::string doubleInfo = element(info, element(scale, be(1000000, 3)) + element(duration, doubleTicks));
  // Placed before the Info element, this makes the reader step over an element it does not need by
  // using its size; looking for Info right at the start of the segment would fail.
  const std::string filler = element("\xEC", std::string(200, '\0'));  // a Void element
  // The row "box past the end" lacks its last 4 bytes while both box sizes still count them. The
  // length field itself is intact, but a box that claims more than the file holds is not used, as
  // in a file whose writing broke off.
  const struct {
    const char* what;
    std::string bytes;
    double seconds;
  } files[] = {
      {"version 1, after a large box", ftyp + large + wide, 5000000},
      {"version 0", ftyp + narrow, 2},
      {"no length (fragmented)", ftyp + fragmented, -1},
      {"no movie header", ftyp + large, -1},
      {"box past the end", ftyp + narrow.substr(0, narrow.size() - 4), -1},
      {"Matroska cut before its Info", mkv.substr(0, 40), -1},
      {"Matroska, the length a 4-byte float", ebml + element(segment, filler + floatInfo), 2.5},
      {"Matroska, the length an 8-byte float", ebml + element(segment, doubleInfo), 8},
      // Written live: the segment's size is unknown, in one byte.
      {"Matroska segment of unknown size", ebml + segment + "\xFF" + filler + doubleInfo, 8},
      {"no such file", "Hello, world: no media here.", -1},
      {"empty", "", -1},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.what);
    // All rows write to the same file, so each must replace the bytes of the one before in full;
    // the empty row checks that as well.
    const std::wstring path = folder + L"file.bin";
    ASSERT_TRUE(WriteWholeFile(path, file.bytes));
    EXPECT_NEAR(ContainerSeconds(path), file.seconds, 1e-6);
  }
  EXPECT_EQ(ContainerSeconds(folder + L"missing.mp4"), -1);
}

// The streams of a conversion's log: kind, source stream, copy, packets.
TEST(ConversionLog, OutputStreamsAndTheirPackets) {
  // Both forms of the log must lead to the same streams, although indentation, stream ids and the
  // prefixes of the statistics differ.
  for (const bool newer : {false, true}) {
    SCOPED_TRACE(newer ? "7.1" : "4.1");
    const std::vector<std::string> log =
        SplitLines(ConversionLog({.video = 0, .subtitles = 2, .copy = true, .newer = newer, .secondAudio = 3}), "\n");
    const std::vector<OutputStreamReport> streams = OutputStreamsFromReport(log);
    // The loop below indexes four entries, so a wrong count has to end the test here.
    ASSERT_EQ(streams.size(), 4u);
    // The second column is the number of the source stream, not of the output stream: both audio
    // streams come from source stream 1. The packets show that a 0 is kept as a real count.
    const struct {
      const char* kind;
      int input;
      bool copied;
      long long packets;
    } expected[] = {{"video", 0, true, 0}, {"audio", 1, false, 345}, {"audio", 1, false, 3}, {"subtitle", 2, false, 2}};
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(streams[k].kind, expected[k].kind) << k;
      EXPECT_EQ(streams[k].input, expected[k].input) << k;
      EXPECT_EQ(streams[k].copied, expected[k].copied) << k;
      EXPECT_EQ(streams[k].packets, expected[k].packets) << k;
    }
    // This count belongs to the source's side: 2 subtitle packets were read. It is looked up by
    // the source's stream number, 2, although the output's subtitle stream is number 3.
    EXPECT_EQ(InputPacketsFromReport(log, 2), 2);
    EXPECT_EQ(InputPacketsFromReport(log, 1), -1);  // not in the log
  }
  // A cover is known by its picture codec (FFmpeg 4.1 does not mark it) or
  // by "(attached pic)"; a video codec makes no cover.
  const struct {
    const char* line;
    bool picture;
  } covers[] = {
      {"Video: mjpeg (Baseline), yuvj420p(pc), 64x64", true}, {"Video: png, rgb24(pc), 64x64", true},
      {"Video: bmp, bgr24, 64x64", true},   {"Video: gif, bgra, 64x64", true},
      {"Video: webp, yuv420p, 64x64", true}, {"Video: tiff, rgb24, 64x64", true},
      {"Video: h264 (High), yuv420p, 64x64 (attached pic)", true},
      {"Video: h264 (libx264), yuv420p, 320x240", false}, {"Video: mpeg4, yuv420p, 320x240", false},
  };
  for (const auto& cover : covers) {
    SCOPED_TRACE(cover.line);
    // Each line is put second, behind an audio stream, as in an MP3 with a cover. The audio stream
    // must not be marked as a picture whatever follows it.
    const std::vector<OutputStreamReport> streams = OutputStreamsFromReport(
        SplitLines(std::string("Output #0, mp3, to 'x.mp3':\n    Stream #0:0: Audio: mp3\n    Stream #0:1: ") +
                       cover.line + "\n",
                   "\n"));
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_FALSE(streams[0].picture);
    EXPECT_EQ(streams[1].picture, cover.picture);
  }
  // A second output's streams are not the first one's.
  const std::vector<OutputStreamReport> first = OutputStreamsFromReport(SplitLines(
      "Output #0, mp4, to 'a.mp4':\n    Stream #0:0: Audio: aac\n    Stream #0:1: Video: h264 (libx264)\n"
      "Output #1, mp3, to 'b.mp3':\n    Stream #1:0: Audio: mp3\n    Stream #1:1: Video: mjpeg\n"
      "    Stream #1:2: Subtitle: mov_text\n",
      "\n"));
  // Five stream lines are in this log, but those numbered #1 belong to the second output. If they
  // were counted, the mjpeg there would also appear as a cover of the first.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].kind, "audio");
  EXPECT_EQ(first[1].kind, "video");
  EXPECT_FALSE(first[1].picture);
  // A log at "info" has the output's streams without their packets.
  const std::vector<OutputStreamReport> info = OutputStreamsFromReport(SplitLines(
      "Output #0, matroska, to 'x.mkv':\n    Stream #0:0: Video: h264\n  Stream #0:1[0x2](eng): Audio: aac\n", "\n"));
  ASSERT_EQ(info.size(), 2u);
  EXPECT_EQ(info[0].kind, "video");
  EXPECT_EQ(info[1].kind, "audio");
  // -1 keeps "not known" apart from 0, "nothing written". Taking the one for the other would
  // reject a good output just because its log was less detailed.
  EXPECT_EQ(info[1].packets, -1);
}

}  // namespace
