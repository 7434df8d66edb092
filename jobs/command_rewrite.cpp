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

// Replaces the "CC" of the Cut/Extra text. The search starts behind the
// quoted input path, so a "cc" in a folder or file name is never taken.
void ReplaceSubtitleToken(const std::wstring& replacement) {
  const size_t open = commandLine.find(L'"');
  const size_t close = open == std::wstring::npos ? open : commandLine.find(L'"', open + 1);
  if (close == std::wstring::npos) return;
  std::wstring tail = commandLine.substr(close + 1);
  ReplaceText(tail, L"CC", replacement, true, false);
  commandLine.resize(close + 1);
  commandLine += tail;
}

void AddSubtitles() {
  // Twice: a removal can bring the next "-map 0 " to the same place, where
  // the replace loop stops.
  RemoveAll(commandLine, L"-map 0 ");
  RemoveAll(commandLine, L"-map 0 ");
  RemoveAll(commandLine, L"-ignore_unknown");
  RemoveAll(commandLine, L"-c copy ");
  RemoveAll(commandLine, L"-c:v copy ");
  ReplaceSubtitleToken(SubtitleInputText());
}

}  // namespace

void ApplyCommandRules(HWND window) {
  // Burnt-in subtitles need no subtitle stream.
  if (Contains(extraText, L"-vf subtitles") && ItemChecked(window, IDC_EXTRA_ON)) {
    ReplaceAll(commandLine, L"-c:s mov_text", L"-sn");
    ReplaceAll(commandLine, L"-c:s srt", L"-sn");
    ReplaceAll(commandLine, L"-c:s copy", L"-sn");
  }
  if (hevc) ReplaceAll(commandLine, L"libx264", L"libx265 -threads 0");
  // MPEG-TS sources get no subtitle streams.
  if (EndsWithNoCase(currentFile, L".ts")) {
    ReplaceAll(commandLine, L"mov_text", L"srt");
    ReplaceAll(commandLine, L"-c:s copy", L"-sn ");
    ReplaceAll(commandLine, L"-c:s", L"-sn ");
    RemoveAll(commandLine, L"srt ");
  }
}

void ApplyNormalRunRules(HWND window) {
  if (addSubtitlesMark) AddSubtitles();
  ReplaceAll(commandLine, L"\"\"", L"\"");
  if (Contains(commandLine, L"-vf \"crop ") && ItemChecked(window, IDC_EXTRA_ON)) {
    ReplaceAllNoCase(commandLine, L"-s hd720", L"-s 1280:-1");
    ReplaceAllNoCase(commandLine, L"-s hd1080", L"-s 1920:-1");
  }
  if (SelectionOf(window, IDC_PRESET) == 0) {
    // "lossless": FFV1 video and FLAC audio, no quality or bit rate.
    ReplaceAllNoCase(commandLine, L"-c:v libx264", L"-c:v ffv1");
    ReplaceAllNoCase(commandLine, L"-c:v libx265", L"-c:v ffv1");
    for (const wchar_t* crf : {L"-crf 23", L"-crf 24", L"-crf 25", L"-crf 30"})
      ReplaceAllNoCase(commandLine, crf, L"");
    ReplaceAllNoCase(commandLine, L"-c:a aac", L"-c:a flac");
    ReplaceAllNoCase(commandLine, L"-b:a 96k", L"");
  }
  if (audio64k) {
    ReplaceAllNoCase(commandLine, L"-b:a:0 96k", L"-b:a:0 64k");
    ReplaceAllNoCase(commandLine, L"-b:a 96k", L"-b:a 64k");
  }
  ReplaceAllNoCase(commandLine, L"-af \"volume", L"-af \"[a:0] volume");
  // The chapter input brings its own metadata; its streams are not copied.
  if (Contains(commandLine, L"-map_metadata 1")) {
    RemoveAll(commandLine, L"-c:v copy");
    RemoveAll(commandLine, L"-c:s copy");
  }
  if (!Contains(commandLine, L"-map 0")) {
    if (Contains(commandLine, L"-c:v ")) ReplaceText(commandLine, L"-c:v ", L"-map 0:v -c:v ", false, false);
    if (Contains(commandLine, L"-c:a ")) ReplaceText(commandLine, L"-c:a ", L"-map 0:a? -c:a ", false, false);
  }
}
