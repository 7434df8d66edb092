// The job kinds (jobs/job_kind.h): their stream arguments, the Cut/Extra text and the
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

// Preset, quality and fast start of the x264 kinds.
void AppendEncoderOptions(JobBuild& build, const JobKindRow& kind) {
  const int preset = build.options.presetIndex;
  static const wchar_t* const presets[] = {
      L" -preset ultrafast ", L" -preset veryfast ", L" -preset faster ", L" -preset fast ",
      L" -preset medium ",    L" -preset slow ",     L" -preset slower ", L" -preset veryslow ",
  };
  if (preset >= 0 && preset < 8) build.command += presets[preset];
  // "lossless" is a Matroska job from the next file on.
  if (preset == 0) build.Mark(EncodeKindPicked(JobKind::kMkv));
  if (preset < 1) return;
  if (kind.qualityOnlyForHq) {
    if (build.options.highQuality) AppendCrf(build);
    if (build.options.fastStart) build.command += L"-movflags faststart ";
  } else {
    if (build.options.fastStart) build.command += L"-movflags faststart ";
    AppendCrf(build);
  }
}

void AppendEncodeJob(JobBuild& build, int savedSizeIndex, const JobKindRow& kind) {
  build.command += L"-c:v libx264" + SizeArgument(savedSizeIndex);
  AppendEncoderOptions(build, kind);
  AppendLetterboxFilter(build, savedSizeIndex);
  build.command += build.options.audioCopy ? L"-c:a copy -map 0 " : L"-c:a aac -b:a 96k -ac 2 ";
  AppendExtra(build);
  build.command += kind.closing;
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

void AppendAudioJob(JobBuild& build, const JobKindRow& kind) {
  build.command += build.options.audioCopy ? L"-vn -sn -c:a copy " : kind.encode;
  // A test run plays the plain conversion: no cuts, no filters.
  if (!build.options.testRun) AppendExtra(build);
  build.command += kind.closing;
  if (build.options.testRun) build.command += L"-t 15 ";
}

}  // namespace

BuildStatus AppendJobKind(JobBuild& build, int savedSizeIndex) {
  std::wstring name = build.file;
  if (const std::optional<JobKind> marked = build.options.kinds.Kind()) {
    const JobKindRow& kind = RowOf(*marked);
    switch (kind.video) {
      case KindVideo::kCopy:
        if (!AppendCopyJob(build)) return kTsRemuxJob;
        break;
      case KindVideo::kEncode: AppendEncodeJob(build, savedSizeIndex, kind); break;
      case KindVideo::kNone: AppendAudioJob(build, kind); break;
    }
    if (kind.extension) {
      name = ChangeExtension(build.file, kind.extension);
    } else if (build.options.audioCopy && (build.options.cropLogo || build.formatConversion)) {
      // Logo crop and format conversion of a copy switch the container.
      name = ChangeExtension(build.file, EndsWithNoCase(build.file, L".mkv") ? L"mp4" : L"mkv");
    }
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
