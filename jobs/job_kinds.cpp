// The five job kinds: their stream arguments, the Cut/Extra text and the
// output file in the target (or, for a test run, the temporary) folder.
#include "core/output_name.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/command_steps.h"
#include "mainwindow/control_ids.h"

namespace {

void AppendExtra(HWND window) {
  if (ItemChecked(window, IDC_EXTRA_ON)) commandLine += extraText + L" ";
}

void AppendCrf() { commandLine += hevc ? L"-crf 24 " : L"-crf 25 "; }

// Preset, quality and fast start of the two x264 kinds.
void AppendEncoderOptions(HWND window, bool mp4) {
  const int preset = SelectionOf(window, IDC_PRESET);
  static const wchar_t* const presets[] = {
      L" -preset ultrafast ", L" -preset veryfast ", L" -preset faster ", L" -preset fast ",
      L" -preset medium ",    L" -preset slow ",     L" -preset slower ", L" -preset veryslow ",
  };
  if (preset >= 0 && preset < 8) commandLine += presets[preset];
  if (preset == 0) {
    // "lossless" is a Matroska job from the next file on.
    CheckItem(window, IDC_MP4, false);
    CheckItem(window, IDC_MKV, true);
  }
  if (preset < 1) return;
  if (mp4) {
    if (fastStart) commandLine += L"-movflags faststart ";
    AppendCrf();
  } else {
    if (highQuality) AppendCrf();
    if (fastStart) commandLine += L"-movflags faststart ";
  }
}

void AppendEncodeJob(HWND window, int savedSizeIndex, bool mp4) {
  commandLine += L"-c:v libx264" + SizeArgument(savedSizeIndex);
  AppendEncoderOptions(window, mp4);
  AppendLetterboxFilter(savedSizeIndex);
  commandLine += ItemChecked(window, IDC_AUDIO_COPY) ? L"-c:a copy -map 0 " : L"-c:a aac -b:a 96k -ac 2 ";
  AppendExtra(window);
  commandLine += mp4 ? L"-c:s mov_text -ignore_unknown -f mp4 "
                     : L"-c:s srt -ignore_unknown -f matroska ";
  if (testRun) commandLine += L"-t 15 ";
}

// false when the MPEG-TS remux takes the file over.
bool AppendCopyJob(HWND window) {
  commandLine += L" -c:v copy ";
  if (ItemChecked(window, IDC_AUDIO_COPY)) {
    commandLine += L"-map 0 -c copy -ignore_unknown ";
    subtitleFollowUp = extractSubtitles;
    if (formatConversionRun) {
      if (EndsWithNoCase(currentFile, L".ts")) return false;
      // MP4 holds mov_text subtitles, Matroska srt.
      ReplaceAll(commandLine, L"-c:v copy -map 0 -c copy -ignore_unknown ",
                 EndsWithNoCase(currentFile, L".mkv")
                     ? L"-ignore_unknown -c:v copy -map 0:v -c:a copy -map 0:a -c:s mov_text "
                       L"-map 0:s? "
                     : L"-ignore_unknown -c:v copy -map 0:v -c:a copy -map 0:a -c:s srt "
                       L"-map 0:s? ");
      commandLine += L" -movflags +faststart ";
    }
  } else {
    commandLine += L"-c:a:0 aac -b:a 96k -ac 2 -c:s copy ";
    // Takes the video copy and AAC back: the container's default codecs.
    RemoveAll(commandLine, L"-c:v copy -c:a:0 aac -b:a 96k -ac 2 ");
    // The measured gain or loudness filter re-encodes the audio only.
    if (Contains(extraText, L"-af \"volume=") || loudnessMark) {
      commandLine += EndsWithNoCase(currentFile, L".mp3")
                         ? L"-vn -sn -c:a libmp3lame -ac 2 -aq 3 "
                         : L"-c:v copy -map 0 -c:a aac -b:a 96k -ac 2 -ignore_unknown ";
    }
  }
  AppendExtra(window);
  return true;
}

void AppendAudioJob(HWND window, const wchar_t* encode, const wchar_t* format) {
  commandLine += ItemChecked(window, IDC_AUDIO_COPY) ? L"-vn -sn -c:a copy " : encode;
  // A test run plays the plain conversion: no cuts, no filters.
  if (!testRun) AppendExtra(window);
  commandLine += format;
  if (testRun) commandLine += L"-t 15 ";
}

}  // namespace

BuildStatus AppendJobKind(HWND window, int savedSizeIndex) {
  std::wstring name = currentFile;
  if (ItemChecked(window, IDC_VIDEO_COPY)) {
    if (!AppendCopyJob(window)) return kTsRemuxJob;
    // Logo crop and format conversion switch the container.
    if (ItemChecked(window, IDC_AUDIO_COPY) && (cropLogoMode || formatConversionRun))
      name = ChangeExtension(currentFile, EndsWithNoCase(currentFile, L".mkv") ? L"mp4" : L"mkv");
  } else if (ItemChecked(window, IDC_MKV)) {
    AppendEncodeJob(window, savedSizeIndex, false);
    name = ChangeExtension(currentFile, L"mkv");
  } else if (ItemChecked(window, IDC_MP4)) {
    AppendEncodeJob(window, savedSizeIndex, true);
    name = ChangeExtension(currentFile, L"mp4");
  } else if (ItemChecked(window, IDC_MP3)) {
    AppendAudioJob(window, L"-vn -sn -c:a libmp3lame -ac 2 -aq 3 ", L"-f mp3 ");
    name = ChangeExtension(currentFile, L"mp3");
  } else if (ItemChecked(window, IDC_M4A)) {
    AppendAudioJob(window, L"-vn -sn -c:a aac -b:a 96k -ac 2 -map 0:a:0 ", L"-f mp4 ");
    name = ChangeExtension(currentFile, L"m4a");
  }
  const std::wstring& folder = testRun ? tempFolder : targetFolder;
  outputPath = L"\"" + folder + OutputNamePrefix() + name + L"\"";
  commandLine += outputPath;
  return kCommandBuilt;
}
