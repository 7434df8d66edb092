// Rewrites of the finished command line, applied in a fixed order.
#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/command_steps.h"
#include "jobs/subtitle_language.h"
#include "mainwindow/control_ids.h"

namespace {

// The subtitle file that "CC" adds: the source's own .srt or .vtt, else the
// folder's CC.srt; then the stream arguments and the guessed language.
std::wstring SubtitleInputText() {
  std::wstring input;
  std::wstring subtitleFile;
  const std::wstring srtName = ChangeExtension(currentFile, L"srt");
  const std::wstring vttName = ChangeExtension(currentFile, L"vtt");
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
  input += EndsWithNoCase(currentFile, L".mkv") ? L" -c:s srt " : L" -c:s mov_text ";
  input += GuessSubtitleLanguage(subtitleFile);
  return input;
}

// The rules below change arguments only, never a quoted path: a file named
// "demo libx264.mp4" keeps its name whatever the rules replace.
void Rewrite(const wchar_t* pattern, const wchar_t* replacement) {
  ReplaceOutsideQuotes(commandLine, pattern, replacement, false, true);
}

void RewriteNoCase(const wchar_t* pattern, const wchar_t* replacement) {
  ReplaceOutsideQuotes(commandLine, pattern, replacement, true, true);
}

void Strip(const wchar_t* pattern) { Rewrite(pattern, L""); }

void StripNoCase(const wchar_t* pattern) { RewriteNoCase(pattern, L""); }

bool HasArgument(const wchar_t* pattern) {
  return FindOutsideQuotes(commandLine, pattern, true) != kNotFound;
}

// Replaces the "CC" of the Cut/Extra text. The search starts behind the
// quoted input path, so a "cc" in a folder or file name is never taken.
void ReplaceSubtitleToken(const std::wstring& replacement) {
  const size_t open = commandLine.find(L'"');
  const size_t close = open == std::wstring::npos ? open : commandLine.find(L'"', open + 1);
  if (close == std::wstring::npos) return;
  ReplaceOutsideQuotes(commandLine, L"CC", replacement, true, false, close + 1);
}

void AddSubtitles() {
  // Twice: a removal can bring the next "-map 0 " to the same place, where
  // the replace loop stops.
  Strip(L"-map 0 ");
  Strip(L"-map 0 ");
  Strip(L"-ignore_unknown");
  Strip(L"-c copy ");
  Strip(L"-c:v copy ");
  ReplaceSubtitleToken(SubtitleInputText());
}

}  // namespace

void ApplyCommandRules(HWND window) {
  // Burnt-in subtitles need no subtitle stream.
  if (Contains(extraText, L"-vf subtitles") && ItemChecked(window, IDC_EXTRA_ON)) {
    Rewrite(L"-c:s mov_text", L"-sn");
    Rewrite(L"-c:s srt", L"-sn");
    Rewrite(L"-c:s copy", L"-sn");
  }
  if (hevc) Rewrite(L"libx264", L"libx265 -threads 0");
  // MPEG-TS sources get no subtitle streams.
  if (EndsWithNoCase(currentFile, L".ts")) {
    Rewrite(L"mov_text", L"srt");
    Rewrite(L"-c:s copy", L"-sn ");
    Rewrite(L"-c:s", L"-sn ");
    Strip(L"srt ");
  }
}

void ApplyNormalRunRules(HWND window) {
  if (addSubtitlesMark) AddSubtitles();
  Rewrite(L"\"\"", L"\"");
  if (HasArgument(L"-vf \"crop ") && ItemChecked(window, IDC_EXTRA_ON)) {
    RewriteNoCase(L"-s hd720", L"-s 1280:-1");
    RewriteNoCase(L"-s hd1080", L"-s 1920:-1");
  }
  if (SelectionOf(window, IDC_PRESET) == 0) {
    // "lossless": FFV1 video and FLAC audio, no quality or bit rate.
    RewriteNoCase(L"-c:v libx264", L"-c:v ffv1");
    RewriteNoCase(L"-c:v libx265", L"-c:v ffv1");
    for (const wchar_t* crf : {L"-crf 23", L"-crf 24", L"-crf 25", L"-crf 30"}) StripNoCase(crf);
    RewriteNoCase(L"-c:a aac", L"-c:a flac");
    StripNoCase(L"-b:a 96k");
  }
  if (audio64k) {
    RewriteNoCase(L"-b:a:0 96k", L"-b:a:0 64k");
    RewriteNoCase(L"-b:a 96k", L"-b:a 64k");
  }
  RewriteNoCase(L"-af \"volume", L"-af \"[a:0] volume");
  // The chapter input brings its own metadata; its streams are not copied.
  if (HasArgument(L"-map_metadata 1")) {
    Strip(L"-c:v copy");
    Strip(L"-c:s copy");
  }
  if (!HasArgument(L"-map 0")) {
    if (HasArgument(L"-c:v ")) ReplaceOutsideQuotes(commandLine, L"-c:v ", L"-map 0:v -c:v ", false, false);
    if (HasArgument(L"-c:a ")) ReplaceOutsideQuotes(commandLine, L"-c:a ", L"-map 0:a? -c:a ", false, false);
  }
}
