// The keywords of the Cut/Extra text that expand into FFmpeg arguments and
// switch the option controls before the command is built.
#include "core/state.h"
#include "core/text.h"
#include "jobs/batch_script.h"
#include "jobs/command_steps.h"
#include "jobs/media_probes.h"
#include "mainwindow/control_ids.h"

namespace {

// A plain stream copy of everything, at the source's own size.
void CopySetup(HWND window) {
  CheckItem(window, IDC_VIDEO_COPY, true);
  CheckItem(window, IDC_AUDIO_COPY, true);
  CheckItem(window, IDC_MP4, false);
  CheckItem(window, IDC_MKV, false);
  SelectSize(window, kSizeOriginal);
}

// A drawtext overlay needs a re-encode; the audio is copied.
void OverlaySetup(HWND window) {
  CheckItem(window, IDC_MP4, true);
  SelectSize(window, kSizeOriginal);
  CheckItem(window, IDC_VIDEO_COPY, false);
  CheckItem(window, IDC_AUDIO_COPY, true);
}

// What the subtitle macros -sn, -sx and CC do to the controls.
void SubtitleCopySetup(HWND window) {
  CheckItem(window, IDC_MP4, false);
  CheckItem(window, IDC_MKV, false);
  SelectSize(window, kSizeOriginal);
  CheckItem(window, IDC_VIDEO_COPY, true);
  CheckItem(window, IDC_AUDIO_COPY, true);
}

// The filters below re-encode the video at the size they give.
void FilterSetup(HWND window) {
  SelectSize(window, kSizeOriginal);
  CheckItem(window, IDC_VIDEO_COPY, false);
  CheckItem(window, IDC_AUDIO_COPY, true);
}

void ScaleSetup(HWND window) {
  if (ItemChecked(window, IDC_VIDEO_COPY)) {
    CheckItem(window, IDC_VIDEO_COPY, false);
    CheckItem(window, IDC_MP4, true);
  }
  SelectSize(window, kSizeOriginal);
  CheckItem(window, IDC_VIDEO_COPY, false);
}

void ApplyRotation() {
  static const wchar_t* const rotations[][2] = {
      {L"-rotate 0\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"0\""},
      {L"-rotate 90\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"90\""},
      {L"-rotate 180\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"180\""},
      {L"-rotate 270\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"270\""},
  };
  for (const auto& rotation : rotations) {
    if (Contains(extraText, rotation[0])) {
      extraText = rotation[1];
      return;
    }
  }
}

// Wraps what is left of the text, unchanged, into a drawtext filter.
void MakeOverlay(HWND window, const wchar_t* keyword, const wchar_t* head, const wchar_t* tail) {
  RemoveAll(extraText, keyword);
  extraText = head + extraText + tail;
  OverlaySetup(window);
}

// The subtitles filter reads the file's own subtitle track; its path goes
// into the filter text, so it must survive FFmpeg's filter syntax.
bool BurnInSubtitles(HWND window) {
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
    MessageBoxExW(window, text.c_str(), PickText(L"Hardcoded Subtitles", L"Hart kodierte Untertitel"),
                  MB_OK | MB_ICONWARNING, UiLanguageId());
    return false;
  }
  ReplaceAll(extraText, L"-vf subtitles", L"-vf subtitles='");
  extraText += sourceFolder;
  extraText += currentFile;
  extraText += L"':force_style='FontName=Verdana,PrimaryColour=&H007FFFFF' ";
  // Backslashes doubled, colons escaped, by way of a character paths lack.
  ReplaceAll(extraText, L"\\", L"\u00A7");
  ReplaceAll(extraText, L"\u00A7", L"\\\\");
  ReplaceAll(extraText, L":", L"\u00A7");
  ReplaceAll(extraText, L"\u00A7", L"\\:");
  FilterSetup(window);
  return true;
}

}  // namespace

BuildStatus ApplyFirstMacros(HWND window) {
  if (!ItemChecked(window, IDC_EXTRA_ON)) return kCommandBuilt;

  if (Contains(extraText, L"-rotate")) {
    ApplyRotation();
    CopySetup(window);
    extraText += L" -c:s copy";
  }
  if (Contains(extraText, L"-chapters") &&
      (EndsWithNoCase(currentFile, L".mkv") || EndsWithNoCase(currentFile, L".webm"))) {
    RemoveAll(extraText, L"-chapters");
    CopySetup(window);
    std::wstring chapterFile = AnsiToWide(WriteChapterFile());
    // The next file's chapters overwrite this one, so a script keeps a copy.
    if (ScriptBeingMade()) chapterFile = KeepChapterFileForScript(chapterFile);
    commandLine += L" -i \"" + chapterFile + L"\" -map_metadata 1 ";
    extraText += L" -c:s copy";
  }
  if (Contains(extraText, L"-af \"volume=")) {
    CheckItem(window, IDC_VIDEO_COPY, true);
    CheckItem(window, IDC_AUDIO_COPY, false);
    SelectSize(window, kSizeOriginal);
    extraText = DetectVolumeGain(window, sourceFolder + currentFile) + L" -c:s copy";
  }
  if (Contains(extraText, L"MKV\u2194MP4")) {
    RemoveAll(extraText, L"MKV\u2194MP4");
    CheckItem(window, IDC_MKV, false);
    CheckItem(window, IDC_MP4, false);
    SelectSize(window, kSizeOriginal);
    CheckItem(window, IDC_VIDEO_COPY, true);
    CheckItem(window, IDC_AUDIO_COPY, true);
    formatConversionRun = true;
  }
  if (Contains(extraText, L"-shadowtitle ")) {
    MakeOverlay(window, L"-shadowtitle ",
                L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:"
                L"fontcolor=LightYellow:text=",
                L":shadowx=5:shadowy=5:shadowcolor=black@0.5:x=(w-text_w)/2:y=(h-text_h)/2\"");
  }
  if (Contains(extraText, L"-credits ")) {
    MakeOverlay(window, L"-credits ",
                L"-vf drawtext=\"enable='between(t,0.3,7.7)':fontsize=main_h/12:font=Verdana:"
                L"fontcolor=LightYellow:text=",
                L":shadowx=5:shadowy=5:shadowcolor=black@0.5:x=(w-text_w)/2:y=h-n*2\"");
  }
  if (Contains(extraText, L"-title ")) {
    MakeOverlay(window, L"-title ",
                L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:"
                L"fontcolor=black:text=",
                L":box=1:boxborderw=8:bordercolor=black:boxcolor=white@0.5:x=(w-text_w)/2:"
                L"y=(h-text_h)/2\"");
  }
  if (ContainsExact(extraText, L"-sn")) {
    extractSubtitles = true;
    SubtitleCopySetup(window);
  }
  if (ContainsExact(extraText, L"-sx")) {
    extractSubtitles = true;
    SubtitleCopySetup(window);
  }
  if (Contains(extraText, L"CC")) {
    addSubtitlesMark = true;
    SubtitleCopySetup(window);
  }
  if (Contains(extraText, L"-AL")) return kAudioLanguageJob;
  if (Contains(extraText, L"-X")) return kExtractAllJob;
  return kCommandBuilt;
}

bool ApplySecondMacros(HWND window) {
  if (!ItemChecked(window, IDC_EXTRA_ON)) return true;

  if (Contains(extraText, L"-vf \"crop=1280") || Contains(extraText, L"-vf \"crop=1920"))
    FilterSetup(window);
  if (Contains(extraText, L"-vf subtitles") && !BurnInSubtitles(window)) return false;
  if (Contains(extraText, L"\"setpts=")) {
    // The matching audio speed: "setpts=2*PTS" slows down, so "atempo=1/2".
    std::wstring tempo = extraText;
    ReplaceAllNoCase(tempo, L"-vf \"setpts", L"-af \"atempo");
    ReplaceText(tempo, L"*PTS", L"", true, true);
    ReplaceAllNoCase(tempo, L"=", L"=1/");
    extraText += L" " + tempo + L" ";
    CheckItem(window, IDC_MP4, true);
    SelectSize(window, kSizeOriginal);
    CheckItem(window, IDC_VIDEO_COPY, false);
    CheckItem(window, IDC_AUDIO_COPY, false);
  }
  if (Contains(extraText, L"-scale 1280")) {
    extraText = L"-vf \"scale=1280:-1\"";
    ScaleSetup(window);
  }
  if (Contains(extraText, L"crop=1024:")) {
    extraText = L"-vf \"scale=1024:576,crop=1024:432:0:72\"";
    ScaleSetup(window);
  }
  return true;
}
