// The five job kinds: their stream arguments, the Cut/Extra text and the
// output file in the target (or, for a test run, the temporary) folder.
#include "core/output_name.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/command_steps.h"

namespace {

void AppendExtra(JobBuild& build) {
  if (build.options.extraOn) build.command += build.extraText + L" ";
}

void AppendCrf(JobBuild& build) { build.command += build.options.hevc ? L"-crf 24 " : L"-crf 25 "; }

// Preset, quality and fast start of the two x264 kinds.
void AppendEncoderOptions(JobBuild& build, bool mp4) {
  const int preset = build.options.presetIndex;
  static const wchar_t* const presets[] = {
      L" -preset ultrafast ", L" -preset veryfast ", L" -preset faster ", L" -preset fast ",
      L" -preset medium ",    L" -preset slow ",     L" -preset slower ", L" -preset veryslow ",
  };
  if (preset >= 0 && preset < 8) build.command += presets[preset];
  if (preset == 0) {
    // "lossless" is a Matroska job from the next file on.
    build.Mark(OptionControl::kMp4, false);
    build.Mark(OptionControl::kMkv, true);
  }
  if (preset < 1) return;
  if (mp4) {
    if (build.options.fastStart) build.command += L"-movflags faststart ";
    AppendCrf(build);
  } else {
    if (build.options.highQuality) AppendCrf(build);
    if (build.options.fastStart) build.command += L"-movflags faststart ";
  }
}

void AppendEncodeJob(JobBuild& build, int savedSizeIndex, bool mp4) {
  build.command += L"-c:v libx264" + SizeArgument(savedSizeIndex);
  AppendEncoderOptions(build, mp4);
  AppendLetterboxFilter(build, savedSizeIndex);
  build.command += build.options.audioCopy ? L"-c:a copy -map 0 " : L"-c:a aac -b:a 96k -ac 2 ";
  AppendExtra(build);
  build.command += mp4 ? L"-c:s mov_text -ignore_unknown -f mp4 "
                     : L"-c:s srt -ignore_unknown -f matroska ";
  if (build.options.testRun) build.command += L"-t 15 ";
}

// false when the MPEG-TS remux takes the file over.
bool AppendCopyJob(JobBuild& build) {
  build.command += L" -c:v copy ";
  if (build.options.audioCopy) {
    build.command += L"-map 0 -c copy -ignore_unknown ";
    build.subtitleFollowUp = build.options.extractSubtitles;
    if (build.formatConversion) {
      if (EndsWithNoCase(build.file, L".ts")) return false;
      // MP4 holds mov_text subtitles, Matroska srt.
      ReplaceAll(build.command, L"-c:v copy -map 0 -c copy -ignore_unknown ",
                 EndsWithNoCase(build.file, L".mkv")
                     ? L"-ignore_unknown -c:v copy -map 0:v -c:a copy -map 0:a -c:s mov_text "
                       L"-map 0:s? "
                     : L"-ignore_unknown -c:v copy -map 0:v -c:a copy -map 0:a -c:s srt "
                       L"-map 0:s? ");
      build.command += L" -movflags +faststart ";
    }
  } else {
    build.command += L"-c:a:0 aac -b:a 96k -ac 2 -c:s copy ";
    // Takes the video copy and AAC back: the container's default codecs.
    RemoveAll(build.command, L"-c:v copy -c:a:0 aac -b:a 96k -ac 2 ");
    // The measured gain or loudness filter re-encodes the audio only.
    if (build.volumeFilter || build.loudness) {
      build.command += EndsWithNoCase(build.file, L".mp3")
                         ? L"-vn -sn -c:a libmp3lame -ac 2 -aq 3 "
                         : L"-c:v copy -map 0 -c:a aac -b:a 96k -ac 2 -ignore_unknown ";
    }
  }
  AppendExtra(build);
  return true;
}

void AppendAudioJob(JobBuild& build, const wchar_t* encode, const wchar_t* format) {
  build.command += build.options.audioCopy ? L"-vn -sn -c:a copy " : encode;
  // A test run plays the plain conversion: no cuts, no filters.
  if (!build.options.testRun) AppendExtra(build);
  build.command += format;
  if (build.options.testRun) build.command += L"-t 15 ";
}

}  // namespace

BuildStatus AppendJobKind(JobBuild& build, int savedSizeIndex) {
  std::wstring name = build.file;
  if (build.options.videoCopy) {
    if (!AppendCopyJob(build)) return kTsRemuxJob;
    // Logo crop and format conversion switch the container.
    if (build.options.audioCopy && (build.options.cropLogo || build.formatConversion))
      name = ChangeExtension(build.file, EndsWithNoCase(build.file, L".mkv") ? L"mp4" : L"mkv");
  } else if (build.options.mkv) {
    AppendEncodeJob(build, savedSizeIndex, false);
    name = ChangeExtension(build.file, L"mkv");
  } else if (build.options.mp4) {
    AppendEncodeJob(build, savedSizeIndex, true);
    name = ChangeExtension(build.file, L"mp4");
  } else if (build.options.mp3) {
    AppendAudioJob(build, L"-vn -sn -c:a libmp3lame -ac 2 -aq 3 ", L"-f mp3 ");
    name = ChangeExtension(build.file, L"mp3");
  } else if (build.options.m4a) {
    AppendAudioJob(build, L"-vn -sn -c:a aac -b:a 96k -ac 2 -map 0:a:0 ", L"-f mp4 ");
    name = ChangeExtension(build.file, L"m4a");
  }
  const std::wstring& folder = build.options.testRun ? tempFolder : targetFolder;
  build.outputPath = L"\"" + folder + OutputNamePrefix() + name + L"\"";
  build.command += build.outputPath;
  return kCommandBuilt;
}

void AppendLetterboxFilter(JobBuild& build, int savedSizeIndex) {
  if (build.options.letterbox) build.command += LetterboxFilterOf(savedSizeIndex);
  else if (build.options.cropLogo) build.command += LogoCropFilterOf(build.options.sizeIndex);
}
