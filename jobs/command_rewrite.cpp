// Rewrites of the finished command line, applied in a fixed order.
#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/command_steps.h"
#include "jobs/cut_extra_words.h"
#include "jobs/subtitle_language.h"

namespace {

// The subtitle file that "CC" adds: the source's own .srt or .vtt, else the
// folder's CC.srt; then the stream arguments and the guessed language.
std::wstring SubtitleInputText(const std::wstring& file) {
  std::wstring input;
  std::wstring subtitleFile;
  const std::wstring srtName = ChangeExtension(file, L"srt");
  const std::wstring vttName = ChangeExtension(file, L"vtt");
  if (PathExists(sourceFolder + srtName)) {
    subtitleFile = sourceFolder + srtName;
    input = L"-f srt -i \"" + subtitleFile + L"\" ";
  } else if (PathExists(sourceFolder + vttName)) {
    subtitleFile = sourceFolder + vttName;
    input = L"-f webvtt -i \"" + subtitleFile + L"\" ";
  } else {
    subtitleFile = sourceFolder + L"CC.srt";
    input = L"-f srt -i \"" + subtitleFile + L"\"";
  }
  input += L" -c:v copy -c:a copy -map 0:? -map 1:? ";
  input += EndsWithNoCase(file, L".mkv") ? L" -c:s srt " : L" -c:s mov_text ";
  input += GuessSubtitleLanguage(subtitleFile);
  return input;
}

// The rules below change arguments only, never a quoted path: a file named
// "demo libx264.mp4" keeps its name whatever the rules replace.
void Rewrite(std::wstring& command, const wchar_t* pattern, const wchar_t* replacement) {
  ReplaceOutsideQuotes(command, pattern, replacement, false, true);
}

void RewriteNoCase(std::wstring& command, const wchar_t* pattern, const wchar_t* replacement) {
  ReplaceOutsideQuotes(command, pattern, replacement, true, true);
}

void Strip(std::wstring& command, const wchar_t* pattern) { Rewrite(command, pattern, L""); }

void StripNoCase(std::wstring& command, const wchar_t* pattern) { RewriteNoCase(command, pattern, L""); }

bool HasArgument(const std::wstring& command, const wchar_t* pattern) {
  return FindOutsideQuotes(command, pattern, true) != kNotFound;
}

// Replaces the "CC" of the Cut/Extra text: the first argument that is CC
// of its own, so neither a "cc" in a path nor one inside another argument
// ("-metadata title=CCTV") is taken.
void ReplaceSubtitleToken(std::wstring& command, const std::wstring& replacement) {
  const std::vector<CutExtraWord> words = CutExtraWords(command);
  const size_t token = FindWord(command, words, L"CC", KeywordCase::kIgnored);
  if (token != kNoWord) ReplaceWords(command, words, token, token, replacement);
}

void AddSubtitles(std::wstring& command, const std::wstring& file) {
  // Twice: a removal can bring the next "-map 0 " to the same place, where
  // the replace loop stops.
  Strip(command, L"-map 0 ");
  Strip(command, L"-map 0 ");
  Strip(command, L"-ignore_unknown");
  Strip(command, L"-c copy ");
  Strip(command, L"-c:v copy ");
  ReplaceSubtitleToken(command, SubtitleInputText(file));
}

}  // namespace

void ApplyCommandRules(JobBuild& build) {
  // Burnt-in subtitles need no subtitle stream.
  if (build.burnIn && build.options.extraOn) {
    Rewrite(build.command, L"-c:s mov_text", L"-sn");
    Rewrite(build.command, L"-c:s srt", L"-sn");
    Rewrite(build.command, L"-c:s copy", L"-sn");
  }
  if (build.options.hevc) Rewrite(build.command, L"libx264", L"libx265 -threads 0");
  // MPEG-TS sources get no subtitle streams.
  if (EndsWithNoCase(build.file, L".ts")) {
    Rewrite(build.command, L"mov_text", L"srt");
    Rewrite(build.command, L"-c:s copy", L"-sn ");
    Rewrite(build.command, L"-c:s", L"-sn ");
    Strip(build.command, L"srt ");
  }
}

void ApplyNormalRunRules(JobBuild& build) {
  if (build.addSubtitles) AddSubtitles(build.command, build.file);
  Rewrite(build.command, L"\"\"", L"\"");
  // A crop given by its option names ("crop w=1280:h=536") keeps the width.
  size_t crop = 0;
  if (build.options.extraOn &&
      FindOptionValue(build.extraText, CutExtraWords(build.extraText), L"-vf",
                      [](const std::wstring& value) { return StartsWithLettersNoCase(value, L"\"crop "); },
                      crop)) {
    RewriteNoCase(build.command, L"-s hd720", L"-s 1280:-1");
    RewriteNoCase(build.command, L"-s hd1080", L"-s 1920:-1");
  }
  if (build.options.presetIndex == 0) {
    // "lossless": FFV1 video and FLAC audio, no quality or bit rate.
    RewriteNoCase(build.command, L"-c:v libx264", L"-c:v ffv1");
    RewriteNoCase(build.command, L"-c:v libx265", L"-c:v ffv1");
    for (const wchar_t* crf : {L"-crf 23", L"-crf 24", L"-crf 25", L"-crf 30"})
      StripNoCase(build.command, crf);
    RewriteNoCase(build.command, L"-c:a aac", L"-c:a flac");
    StripNoCase(build.command, L"-b:a 96k");
  }
  if (build.options.audio64k) {
    RewriteNoCase(build.command, L"-b:a:0 96k", L"-b:a:0 64k");
    RewriteNoCase(build.command, L"-b:a 96k", L"-b:a 64k");
  }
  // The measured gain goes to the first audio stream.
  if (build.volumeFilter) RewriteNoCase(build.command, L"-af \"volume", L"-af \"[a:0] volume");
  // The chapter input brings its own metadata; its streams are not copied.
  if (HasArgument(build.command, L"-map_metadata 1")) {
    Strip(build.command, L"-c:v copy");
    Strip(build.command, L"-c:s copy");
  }
  std::wstring& command = build.command;
  if (!HasArgument(command, L"-map 0")) {
    if (HasArgument(command, L"-c:v ")) ReplaceOutsideQuotes(command, L"-c:v ", L"-map 0:v -c:v ", false, false);
    if (HasArgument(command, L"-c:a ")) ReplaceOutsideQuotes(command, L"-c:a ", L"-map 0:a? -c:a ", false, false);
  }
}
