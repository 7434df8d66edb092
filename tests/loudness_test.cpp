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

std::vector<std::string> Lines(const std::string& text) { return SplitLines(text, "\n"); }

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
  const LoudnessMeasurement m = LoudnessFromReport(Lines(kToneReport));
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
  const LoudnessMeasurement none = LoudnessFromReport(Lines(
      "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'C:\\a\\no_audio.mp4':\n"
      "    Stream #0:0(und): Video: h264 (High 4:4:4 Predictive), yuv444p, 160x120, 10 fps\n"
      "Stream map '0:a:0' matches no streams.\n"));
  EXPECT_FALSE(none.hasAudio);
  EXPECT_FALSE(none.Usable());

  std::string silent = kToneReport;
  silent.replace(silent.find("\"-43.75\""), 8, "\"-inf\"");
  const LoudnessMeasurement quiet = LoudnessFromReport(Lines(silent));
  EXPECT_TRUE(quiet.hasAudio);
  EXPECT_EQ(quiet.inputI, "-inf");
  EXPECT_FALSE(quiet.Usable());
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
  LoudnessMeasurement m = LoudnessFromReport(Lines(kToneReport));
  EXPECT_EQ(LoudnormArguments(m, L"-16"),
            L"-af \"aformat=channel_layouts=stereo,loudnorm=I=-16:TP=-1:LRA=20:measured_I=-43.75:"
            L"measured_TP=-40.00:measured_LRA=0.00:measured_thresh=-53.75:offset=-0.05:"
            L"linear=true\" -ar 44100");
  m.sampleRate.clear();  // no rate in the stream line: the usual 48 kHz
  EXPECT_EQ(LoudnormArguments(m, L"-23"),
            L"-af \"aformat=channel_layouts=stereo,loudnorm=I=-23:TP=-1:LRA=20:measured_I=-43.75:"
            L"measured_TP=-40.00:measured_LRA=0.00:measured_thresh=-53.75:offset=-0.05:"
            L"linear=true\" -ar 48000");
}

class LoudnessTest : public ExtrasTest {};

TEST_F(LoudnessTest, BuiltCommandsToTheCharacter) {
  const std::wstring source = Folder(L"r128_build_src");
  const std::wstring target = Folder(L"r128_build_out");
  for (const wchar_t* clip : {L"r128_quiet.m4a", L"r128_loud.m4a", L"clip.mkv"}) CopyMedia(clip, source);
  if (HasFatalFailure()) return;
  UseFolders(dialog, source, target);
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
            L"aformat=channel_layouts=stereo,loudnorm=I=-23:TP=-1:LRA=20:measured_I=-43.75:measured_TP=-43.01:measured_LRA=0.00:"
            L"measured_thresh=-53.75:offset=-0.05:linear=true\" -ar 44100 -f mp4 " +
           out + L"r128_quiet.m4a\""},
      {L"r128_loud.m4a", IDC_MP3, false, L"-R128",
       in + L"r128_loud.m4a\" -vn -sn -map 0:a? -c:a libmp3lame -ac 2 -aq 3 -af \""
            L"aformat=channel_layouts=stereo,loudnorm=I=-23:TP=-1:LRA=20:measured_I=-3.75:measured_TP=-3.01:measured_LRA=0.00:"
            L"measured_thresh=-13.75:offset=-0.05:linear=true\" -ar 44100 -f mp3 " +
           out + L"r128_loud.mp3\""},
      {L"clip.mkv", IDC_MP4, false, L"-R128=-16",
       in + L"clip.mkv\" -map 0:v -c:v libx264  -preset medium -movflags faststart -crf 25 "
            L"-map 0:a? -c:a aac -b:a 96k -ac 2 -af \"aformat=channel_layouts=stereo,"
            L"loudnorm=I=-16:TP=-1:LRA=20:measured_I=-21.77:measured_TP=-20.95:measured_LRA=0.00:measured_thresh=-31.77:"
            L"offset=-0.04:linear=true\" -ar 44100 -c:s mov_text -ignore_unknown -f mp4 " +
           out + L"clip.mp4\""},
      // Video copy: the video stays, the audio is encoded with the filter.
      {L"clip.mkv", IDC_VIDEO_COPY, true, L"-R128 -t 2",
       in + L"clip.mkv\"  -c:s copy -c:v copy -map 0 -c:a aac -b:a 96k -ac 2 -ignore_unknown "
            L"-af \"aformat=channel_layouts=stereo,loudnorm=I=-23:TP=-1:LRA=20:measured_I=-21.77:"
            L"measured_TP=-20.95:measured_LRA=0.00:measured_thresh=-31.77:offset=-0.04:linear=true\" -ar 44100 -t 2 " +
           out + L"clip.mkv\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf8(row.file) + " " + Utf8(row.extra));
    Kind(row.kind);
    Choose(IDC_SIZE, 4);
    AudioCopy(row.audioCopy);
    Extra(row.extra);
    currentFile = row.file;
    SetCurrentDirectoryW(programFolder.c_str());
    ASSERT_EQ(BuildFileCommand(dialog), kCommandBuilt);
    EXPECT_EQ(commandLine, row.command);
    // Re-encoded audio at the source's own size, as for any "-af ".
    EXPECT_FALSE(IsChecked(dialog, IDC_AUDIO_COPY));
    EXPECT_EQ(ComboSelection(dialog, IDC_SIZE), 6);
    EXPECT_TRUE(loudnessMark);
  }
  // Without Cut/Extra the keyword does nothing.
  Kind(IDC_M4A);
  Extra(L"-R128");
  CheckDlgButton(dialog, IDC_EXTRA_ON, BST_UNCHECKED);
  currentFile = L"r128_quiet.m4a";
  ASSERT_EQ(BuildFileCommand(dialog), kCommandBuilt);
  EXPECT_EQ(commandLine, in + L"r128_quiet.m4a\" -vn -sn -c:a aac -b:a 96k -ac 2 -map 0:a:0 -f mp4 " +
                             out + L"r128_quiet.m4a\"");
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
