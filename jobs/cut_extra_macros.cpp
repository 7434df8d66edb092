// The keywords of the Cut/Extra text that expand into FFmpeg arguments and
// switch the option controls before the command is built.
#include <cwctype>

#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/command_steps.h"
#include "jobs/cut_extra_words.h"
#include "jobs/media_probes.h"

namespace {

// A drawtext overlay needs a re-encode; the audio is copied.
void OverlaySetup(JobBuild& build) {
  build.Mark(JobKind::kMp4, true);
  build.SelectSize(kSizeOriginal);
  build.Mark(JobKind::kVideoCopy, false);
  build.Mark(OptionControl::kAudioCopy, true);
}

// The filters below re-encode the video at the size they give.
void FilterSetup(JobBuild& build) {
  build.SelectSize(kSizeOriginal);
  build.Mark(JobKind::kVideoCopy, false);
  build.Mark(OptionControl::kAudioCopy, true);
}

void ScaleSetup(JobBuild& build) {
  if (build.options.kinds.Has(JobKind::kVideoCopy)) {
    build.Mark(JobKind::kVideoCopy, false);
    build.Mark(JobKind::kMp4, true);
  }
  build.SelectSize(kSizeOriginal);
  build.Mark(JobKind::kVideoCopy, false);
}

// "-rotate 90°" and its kin: the argument and its angle become the
// rotation tag; the rest of the line stays. Another angle is left as typed.
void ApplyRotation(JobBuild& build) {
  static const wchar_t* const rotations[][2] = {
      {L"0\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"0\""},
      {L"90\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"90\""},
      {L"180\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"180\""},
      {L"270\u00B0", L"-map_metadata 0 -metadata:s:v rotate=\"270\""},
  };
  std::wstring& text = build.extraText;
  const std::vector<CutExtraWord> words = CutExtraWords(text);
  for (const auto& rotation : rotations) {
    size_t k = 0;
    if (FindOptionValue(text, words, L"-rotate",
                        [&](const std::wstring& angle) { return angle == rotation[0]; }, k)) {
      ReplaceWords(text, words, k, k + 1, rotation[1]);
      return;
    }
  }
}

// Removes every argument that is the keyword (letters ignored); the blanks
// around it stay, as the plain removal of the keyword leaves them.
void RemoveKeyword(std::wstring& text, const wchar_t* keyword) {
  const std::vector<CutExtraWord> words = CutExtraWords(text);
  for (size_t k = words.size(); k-- > 0;)
    if (IsWord(text, words[k], keyword, KeywordCase::kIgnored)) ReplaceWords(text, words, k, k, L"");
}

bool StartsAnOption(const std::wstring& word) {
  return word.size() >= 2 && word[0] == L'-' &&
         ((word[1] >= L'a' && word[1] <= L'z') || (word[1] >= L'A' && word[1] <= L'Z'));
}

// Wraps the text that follows the keyword, unchanged, into a drawtext
// filter: up to the next option of the line, else to its end. What comes
// before the keyword and the options after the text stay as typed.
void MakeOverlay(JobBuild& build, const wchar_t* keyword, const wchar_t* head, const wchar_t* tail) {
  std::wstring& text = build.extraText;
  const std::vector<CutExtraWord> words = CutExtraWords(text);
  const size_t k = FindOption(text, words, keyword);
  const size_t start = words[k].at;
  const size_t keywordEnd = start + words[k].length;
  const size_t from = keywordEnd + 1;  // behind the keyword's blank
  size_t end = text.size();
  for (size_t next = k + 1; next < words.size(); ++next) {
    if (StartsAnOption(WordText(text, words[next]))) {
      end = next == k + 1 ? keywordEnd : words[next - 1].at + words[next - 1].length;
      break;
    }
  }
  const std::wstring title = end > from ? text.substr(from, end - from) : std::wstring();
  text.replace(start, (end > keywordEnd ? end : keywordEnd) - start, head + title + tail);
  OverlaySetup(build);
}

// The volume line of the list ("?dB"), or the line the volume detection
// put into the box (its measured gain, shown with the detection's remark).
bool IsVolumeMacroValue(const std::wstring& value, bool detectedLine) {
  if (EqualsLettersNoCase(value, L"\"volume=?dB\"")) return true;
  if (!detectedLine || !StartsWithLettersNoCase(value, L"\"volume=")) return false;
  // "volume=19.7dB": the form the detection writes.
  size_t at = 8, digits = 0;
  while (at < value.size() && iswdigit(value[at])) ++at, ++digits;
  if (digits == 0 || at + 2 >= value.size() || value[at] != L'.' || !iswdigit(value[at + 1]))
    return false;
  return EqualsLettersNoCase(value.substr(at + 2), L"dB\"");
}

// A plain factor "N" or "N.N" of "setpts=N*PTS"; empty otherwise.
std::wstring SlowMotionFactor(const std::wstring& value) {
  if (!StartsWithLettersNoCase(value, L"\"setpts=") || value.size() < 14) return {};
  const std::wstring factor = value.substr(8, value.size() - 8 - 5);
  if (!EqualsLettersNoCase(value.substr(value.size() - 5), L"*PTS\"")) return {};
  size_t digits = 0, points = 0;
  for (wchar_t c : factor) {
    if (iswdigit(c)) ++digits;
    else if (c == L'.') ++points;
    else return {};
  }
  if (digits == 0 || points > 1 || factor.front() == L'.' || factor.back() == L'.') return {};
  return factor;
}

// The subtitles filter reads the file's own subtitle track; its path goes
// into the filter text, so it must survive FFmpeg's filter syntax.
bool BurnInSubtitles(JobBuild& build, JobAnalyses& analyses, const std::vector<CutExtraWord>& words,
                     size_t index) {
  // A single quote would end the quoted filter argument and let the rest of
  // the name be read as filter text, so it counts as a special character.
  const bool quoteFree = sourceFolder.find(L'\'') == std::wstring::npos &&
                         build.file.find(L'\'') == std::wstring::npos;
  if (!IsPlainPath(sourceFolder) || !IsPlainPath(build.file) || !quoteFree) {
    const std::wstring text =
        sourceFolder + build.file + L"\r\r" +
        UiText(TextId::SubtitlePathUnusable);
    analyses.Warn(text, UiText(TextId::HardcodedSubtitlesCaption));
    return false;
  }
  std::wstring filter = L"-vf subtitles='" + sourceFolder + build.file +
                       L"':force_style='FontName=Verdana,PrimaryColour=&H007FFFFF' ";
  // Backslashes doubled, colons escaped, by way of a character paths lack;
  // only in the filter: the user's other arguments keep their colons.
  ReplaceAll(filter, L"\\", L"\u00A7");
  ReplaceAll(filter, L"\u00A7", L"\\\\");
  ReplaceAll(filter, L":", L"\u00A7");
  ReplaceAll(filter, L"\u00A7", L"\\:");
  ReplaceWords(build.extraText, words, index, index + 1, filter);
  build.burnIn = true;
  FilterSetup(build);
  return true;
}

}  // namespace

BuildStatus ApplyFirstMacros(JobBuild& build, JobAnalyses& analyses) {
  if (!build.options.extraOn) return kCommandBuilt;
  constexpr KeywordCase kIgnored = KeywordCase::kIgnored;
  std::wstring& text = build.extraText;

  if (HasWord(text, L"-rotate", kIgnored)) {
    ApplyRotation(build);
    CopySetup(build);
    text += L" -c:s copy";
  }
  if (HasWord(text, L"-chapters", kIgnored) &&
      (EndsWithNoCase(build.file, L".mkv") || EndsWithNoCase(build.file, L".webm"))) {
    RemoveKeyword(text, L"-chapters");
    CopySetup(build);
    if (analyses.chapterFile.empty()) {
      analyses.NeedChapterFile(build.file, DurationProbeRun(sourceFolder + build.file));
      return kAnalysisNeeded;
    }
    build.command += L" -i \"" + analyses.chapterFile + L"\" -map_metadata 1 ";
    text += L" -c:s copy";
  }
  {
    const std::vector<CutExtraWord> words = CutExtraWords(text);
    // The box shows the detection's line when the previous file was measured.
    const bool detectedLine = build.options.extraBox == VolumeLineShown(text);
    size_t k = 0;
    if (FindOptionValue(text, words, L"-af",
                        [&](const std::wstring& value) { return IsVolumeMacroValue(value, detectedLine); },
                        k)) {
      build.Mark(JobKind::kVideoCopy, true);
      build.Mark(OptionControl::kAudioCopy, false);
      build.SelectSize(kSizeOriginal);
      const ReportedRun detection = VolumeDetectRun(sourceFolder + build.file);
      const RunResult* detected = analyses.Find(detection);
      if (!detected) {
        analyses.Need(detection);
        return kAnalysisNeeded;
      }
      const std::wstring gain = VolumeGainOf(*detected);
      ReplaceWords(text, words, k, k + 1, gain);
      // The box shows the measured line from now on.
      if (!gain.empty()) build.ShowExtraText(VolumeLineShown(text));
      build.volumeFilter = !gain.empty();
      text += L" -c:s copy";
    }
  }
  if (HasWord(text, L"MKV\u2194MP4", kIgnored)) {
    RemoveKeyword(text, L"MKV\u2194MP4");
    CopySetup(build);
    build.formatConversion = true;
  }
  if (HasOption(text, L"-shadowtitle")) {
    MakeOverlay(build, L"-shadowtitle",
                L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:"
                L"fontcolor=LightYellow:text=",
                L":shadowx=5:shadowy=5:shadowcolor=black@0.5:x=(w-text_w)/2:y=(h-text_h)/2\"");
  }
  if (HasOption(text, L"-credits")) {
    MakeOverlay(build, L"-credits",
                L"-vf drawtext=\"enable='between(t,0.3,7.7)':fontsize=main_h/12:font=Verdana:"
                L"fontcolor=LightYellow:text=",
                L":shadowx=5:shadowy=5:shadowcolor=black@0.5:x=(w-text_w)/2:y=h-n*2\"");
  }
  if (HasOption(text, L"-title")) {
    MakeOverlay(build, L"-title",
                L"-vf drawtext=\"enable='between(t,0.3,2.8)':fontsize=main_h/12:font=Verdana:"
                L"fontcolor=black:text=",
                L":box=1:boxborderw=8:bordercolor=black:boxcolor=white@0.5:x=(w-text_w)/2:"
                L"y=(h-text_h)/2\"");
  }
  if (HasWord(text, L"-sn", KeywordCase::kExact)) {
    build.options.extractSubtitles = true;
    CopySetup(build);
  }
  if (AsksSubtitlesOnly(text)) {
    build.options.extractSubtitles = true;
    CopySetup(build);
  }
  if (HasWord(text, L"CC", kIgnored)) {
    build.addSubtitles = true;
    CopySetup(build);
  }
  if (HasWord(text, L"-AL", kIgnored)) return kAudioLanguageJob;
  if (HasWord(text, L"-X", kIgnored)) return kExtractAllJob;
  return kCommandBuilt;
}

bool ApplySecondMacros(JobBuild& build, JobAnalyses& analyses) {
  if (!build.options.extraOn) return true;
  std::wstring& text = build.extraText;
  size_t k = 0;

  // The cinemascope crops of the list: a re-encode at the cropped size.
  if (FindOptionValue(text, CutExtraWords(text), L"-vf",
                      [](const std::wstring& value) {
                        for (const wchar_t* crop : {L"\"crop=1280:544:0:88\"", L"\"crop=1920:800:0:140\"",
                                                    L"\"crop=1920:800:0:140,scale=1280:544\""})
                          if (EqualsLettersNoCase(value, crop)) return true;
                        return false;
                      },
                      k))
    FilterSetup(build);
  {
    const std::vector<CutExtraWord> words = CutExtraWords(text);
    if (FindOptionValue(text, words, L"-vf",
                        [](const std::wstring& value) { return EqualsLettersNoCase(value, L"subtitles"); }, k) &&
        !BurnInSubtitles(build, analyses, words, k))
      return false;
  }
  {
    std::wstring factor;
    if (FindOptionValue(text, CutExtraWords(text), L"-vf",
                        [&](const std::wstring& value) {
                          factor = SlowMotionFactor(value);
                          return !factor.empty();
                        },
                        k)) {
      // The matching audio speed: "setpts=2*PTS" slows down, so "atempo=1/2".
      text += L" -af \"atempo=1/" + factor + L"\" ";
      build.Mark(JobKind::kMp4, true);
      build.SelectSize(kSizeOriginal);
      build.Mark(JobKind::kVideoCopy, false);
      build.Mark(OptionControl::kAudioCopy, false);
    }
  }
  {
    const std::vector<CutExtraWord> words = CutExtraWords(text);
    if (FindOptionValue(text, words, L"-scale", [](const std::wstring& value) { return value == L"1280"; },
                        k)) {
      ReplaceWords(text, words, k, k + 1, L"-vf \"scale=1280:-1\"");
      ScaleSetup(build);
    }
  }
  {
    const std::vector<CutExtraWord> words = CutExtraWords(text);
    if (FindOptionValue(text, words, L"-vf",
                        [](const std::wstring& value) {
                          return EqualsLettersNoCase(value, L"\"crop=1024:432:0:72\"");
                        },
                        k)) {
      ReplaceWords(text, words, k, k + 1, L"-vf \"scale=1024:576,crop=1024:432:0:72\"");
      ScaleSetup(build);
    }
  }
  return true;
}
