// The keywords of the Cut/Extra text that expand into FFmpeg arguments and
// switch the option controls before the command is built.
#include "core/state.h"
#include "core/text.h"
#include "jobs/batch_script.h"
#include "jobs/command_steps.h"
#include "jobs/media_probes.h"

namespace {

// A plain stream copy of everything, at the source's own size.
void CopySetup(JobBuild& build) {
  build.Mark(OptionControl::kVideoCopy, true);
  build.Mark(OptionControl::kAudioCopy, true);
  build.Mark(OptionControl::kMp4, false);
  build.Mark(OptionControl::kMkv, false);
  build.SelectSize(kSizeOriginal);
}

// A drawtext overlay needs a re-encode; the audio is copied.
void OverlaySetup(JobBuild& build) {
  build.Mark(OptionControl::kMp4, true);
  build.SelectSize(kSizeOriginal);
  build.Mark(OptionControl::kVideoCopy, false);
  build.Mark(OptionControl::kAudioCopy, true);
}

// What the subtitle macros -sn, -sx and CC do to the controls.
void SubtitleCopySetup(JobBuild& build) {
  build.Mark(OptionControl::kMp4, false);
  build.Mark(OptionControl::kMkv, false);
  build.SelectSize(kSizeOriginal);
  build.Mark(OptionControl::kVideoCopy, true);
  build.Mark(OptionControl::kAudioCopy, true);
}

// The filters below re-encode the video at the size they give.
void FilterSetup(JobBuild& build) {
  build.SelectSize(kSizeOriginal);
  build.Mark(OptionControl::kVideoCopy, false);
  build.Mark(OptionControl::kAudioCopy, true);
}

void ScaleSetup(JobBuild& build) {
  if (build.options.videoCopy) {
    build.Mark(OptionControl::kVideoCopy, false);
    build.Mark(OptionControl::kMp4, true);
  }
  build.SelectSize(kSizeOriginal);
  build.Mark(OptionControl::kVideoCopy, false);
}

void ApplyRotation(JobBuild& build) {
  static const wchar_t* const rotations[][2] = {
      {L"-rotate 0\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"0\""},
      {L"-rotate 90\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"90\""},
      {L"-rotate 180\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"180\""},
      {L"-rotate 270\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"270\""},
  };
  for (const auto& rotation : rotations) {
    if (Contains(build.extraText, rotation[0])) {
      build.extraText = rotation[1];
      return;
    }
  }
}

// Wraps what is left of the text, unchanged, into a drawtext filter.
void MakeOverlay(JobBuild& build, const wchar_t* keyword, const wchar_t* head, const wchar_t* tail) {
  RemoveAll(build.extraText, keyword);
  build.extraText = head + build.extraText + tail;
  OverlaySetup(build);
}

// The subtitles filter reads the file's own subtitle track; its path goes
// into the filter text, so it must survive FFmpeg's filter syntax.
bool BurnInSubtitles(HWND owner, JobBuild& build) {
  // A single quote would end the quoted filter argument and let the rest of
  // the name be read as filter text, so it counts as a special character.
  const bool quoteFree = sourceFolder.find(L'\'') == std::wstring::npos &&
                         currentFile.find(L'\'') == std::wstring::npos;
  if (!IsPlainPath(sourceFolder) || !IsPlainPath(currentFile) || !quoteFree) {
    const std::wstring text =
        sourceFolder + currentFile + L"\r\r" +
        PickText(L"may not contain spaces/special chars when using this feature! Use e.g. "
                 L"\"C:\\0\\video.mp4\" temporarily.",
                 L"darf f\u00FCr diese Funktion keine Leerzeichen/Sonderzeichen enthalten! "
                 L"Tempor\u00E4r z.B. \"C:\\0\\video.mp4\" verwenden.");
    MessageBoxExW(owner, text.c_str(), PickText(L"Hardcoded Subtitles", L"Hart kodierte Untertitel"),
                  MB_OK | MB_ICONWARNING, UiLanguageId());
    return false;
  }
  ReplaceAll(build.extraText, L"-vf subtitles", L"-vf subtitles='");
  build.extraText += sourceFolder;
  build.extraText += currentFile;
  build.extraText += L"':force_style='FontName=Verdana,PrimaryColour=&H007FFFFF' ";
  // Backslashes doubled, colons escaped, by way of a character paths lack.
  ReplaceAll(build.extraText, L"\\", L"\u00A7");
  ReplaceAll(build.extraText, L"\u00A7", L"\\\\");
  ReplaceAll(build.extraText, L":", L"\u00A7");
  ReplaceAll(build.extraText, L"\u00A7", L"\\:");
  FilterSetup(build);
  return true;
}

}  // namespace

BuildStatus ApplyFirstMacros(HWND owner, JobBuild& build) {
  if (!build.options.extraOn) return kCommandBuilt;

  if (Contains(build.extraText, L"-rotate")) {
    ApplyRotation(build);
    CopySetup(build);
    build.extraText += L" -c:s copy";
  }
  if (Contains(build.extraText, L"-chapters") &&
      (EndsWithNoCase(currentFile, L".mkv") || EndsWithNoCase(currentFile, L".webm"))) {
    RemoveAll(build.extraText, L"-chapters");
    CopySetup(build);
    std::wstring chapterFile = AnsiToWide(WriteChapterFile());
    // The next file's chapters overwrite this one, so a script keeps a copy.
    if (ScriptBeingMade()) chapterFile = KeepChapterFileForScript(chapterFile);
    build.command += L" -i \"" + chapterFile + L"\" -map_metadata 1 ";
    build.extraText += L" -c:s copy";
  }
  if (Contains(build.extraText, L"-af \"volume=")) {
    build.Mark(OptionControl::kVideoCopy, true);
    build.Mark(OptionControl::kAudioCopy, false);
    build.SelectSize(kSizeOriginal);
    const std::wstring gain = DetectVolumeGain(owner, sourceFolder + currentFile);
    // The box shows the measured line from now on.
    if (!gain.empty()) build.ShowExtraText(VolumeLineShown(gain));
    build.extraText = gain + L" -c:s copy";
  }
  if (Contains(build.extraText, L"MKV\u2194MP4")) {
    RemoveAll(build.extraText, L"MKV\u2194MP4");
    build.Mark(OptionControl::kMkv, false);
    build.Mark(OptionControl::kMp4, false);
    build.SelectSize(kSizeOriginal);
    build.Mark(OptionControl::kVideoCopy, true);
    build.Mark(OptionControl::kAudioCopy, true);
    build.formatConversion = true;
  }
  if (Contains(build.extraText, L"-shadowtitle ")) {
    MakeOverlay(build, L"-shadowtitle ",
                L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:"
                L"fontcolor=LightYellow:text=",
                L":shadowx=5:shadowy=5:shadowcolor=black@0.5:x=(w-text_w)/2:y=(h-text_h)/2\"");
  }
  if (Contains(build.extraText, L"-credits ")) {
    MakeOverlay(build, L"-credits ",
                L"-vf drawtext=\"enable='between(t,0.3,7.7)':fontsize=main_h/12:font=Verdana:"
                L"fontcolor=LightYellow:text=",
                L":shadowx=5:shadowy=5:shadowcolor=black@0.5:x=(w-text_w)/2:y=h-n*2\"");
  }
  if (Contains(build.extraText, L"-title ")) {
    MakeOverlay(build, L"-title ",
                L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:"
                L"fontcolor=black:text=",
                L":box=1:boxborderw=8:bordercolor=black:boxcolor=white@0.5:x=(w-text_w)/2:"
                L"y=(h-text_h)/2\"");
  }
  if (ContainsExact(build.extraText, L"-sn")) {
    build.options.extractSubtitles = true;
    SubtitleCopySetup(build);
  }
  if (ContainsExact(build.extraText, L"-sx")) {
    build.options.extractSubtitles = true;
    SubtitleCopySetup(build);
  }
  if (Contains(build.extraText, L"CC")) {
    build.addSubtitles = true;
    SubtitleCopySetup(build);
  }
  if (Contains(build.extraText, L"-AL")) return kAudioLanguageJob;
  if (Contains(build.extraText, L"-X")) return kExtractAllJob;
  return kCommandBuilt;
}

bool ApplySecondMacros(HWND owner, JobBuild& build) {
  if (!build.options.extraOn) return true;

  if (Contains(build.extraText, L"-vf \"crop=1280") || Contains(build.extraText, L"-vf \"crop=1920"))
    FilterSetup(build);
  if (Contains(build.extraText, L"-vf subtitles") && !BurnInSubtitles(owner, build)) return false;
  if (Contains(build.extraText, L"\"setpts=")) {
    // The matching audio speed: "setpts=2*PTS" slows down, so "atempo=1/2".
    std::wstring tempo = build.extraText;
    ReplaceAllNoCase(tempo, L"-vf \"setpts", L"-af \"atempo");
    ReplaceText(tempo, L"*PTS", L"", true, true);
    ReplaceAllNoCase(tempo, L"=", L"=1/");
    build.extraText += L" " + tempo + L" ";
    build.Mark(OptionControl::kMp4, true);
    build.SelectSize(kSizeOriginal);
    build.Mark(OptionControl::kVideoCopy, false);
    build.Mark(OptionControl::kAudioCopy, false);
  }
  if (Contains(build.extraText, L"-scale 1280")) {
    build.extraText = L"-vf \"scale=1280:-1\"";
    ScaleSetup(build);
  }
  if (Contains(build.extraText, L"crop=1024:")) {
    build.extraText = L"-vf \"scale=1024:576,crop=1024:432:0:72\"";
    ScaleSetup(build);
  }
  return true;
}
