#include "jobs/command_builder.h"

#include "core/state.h"
#include "core/text.h"
#include "jobs/command_steps.h"
#include "jobs/file_job_run.h"
#include "jobs/loudness_macro.h"
#include "jobs/stream_jobs.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/control_ids.h"

std::wstring commandLine;
std::wstring outputPath;
std::wstring extraText;
bool addSubtitlesMark = false;
bool subtitleFollowUp = false;
bool loudnessMark = false;
double loudnessTarget = 0;

HWND builderWindow = nullptr;

namespace {

// Capacity of the Cut/Extra read, terminator included.
constexpr int kExtraReadCapacity = 4097;

std::wstring ExtraBoxText(HWND window) {
  std::wstring text(kExtraReadCapacity, L'\0');
  const UINT got = GetDlgItemTextW(window, IDC_EXTRA, text.data(), kExtraReadCapacity);
  text.resize(got);
  return text;
}

}  // namespace

bool Contains(const std::wstring& text, const wchar_t* pattern) {
  return FindTextNoCase(text, pattern) != kNotFound;
}

bool ContainsExact(const std::wstring& text, const wchar_t* pattern) {
  return FindText(text, pattern) != kNotFound;
}

void ReplaceAll(std::wstring& text, const wchar_t* pattern, const wchar_t* replacement) {
  ReplaceText(text, pattern, replacement, false, true);
}

void ReplaceAllNoCase(std::wstring& text, const wchar_t* pattern, const wchar_t* replacement) {
  ReplaceText(text, pattern, replacement, true, true);
}

void RemoveAll(std::wstring& text, const wchar_t* pattern) {
  ReplaceText(text, pattern, L"", false, true);
}

size_t FindOutsideQuotes(const std::wstring& text, const std::wstring& pattern, bool ignoreCase,
                         size_t from) {
  // File names cannot hold a double quote, so the quotes pair up around paths.
  bool quoted = false;
  size_t counted = 0;
  while (from <= text.size()) {
    const std::wstring rest = text.substr(from);
    size_t at = ignoreCase ? FindTextNoCase(rest, pattern) : FindText(rest, pattern);
    if (at == kNotFound) return kNotFound;
    at += from;
    for (; counted < at; ++counted)
      if (text[counted] == L'"') quoted = !quoted;
    if (!quoted) return at;
    from = at + 1;
  }
  return kNotFound;
}

void ReplaceOutsideQuotes(std::wstring& text, const std::wstring& pattern,
                          const std::wstring& replacement, bool ignoreCase, bool all,
                          size_t from) {
  ReplaceTextUsing(text, pattern, replacement, all,
                   [ignoreCase, from](const std::wstring& t, const std::wstring& p) {
                     return FindOutsideQuotes(t, p, ignoreCase, from);
                   });
}

int SelectionOf(HWND window, int id) {
  return static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0));
}

void SelectSize(HWND window, int index) {
  SendDlgItemMessageW(window, IDC_SIZE, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool IsPlainPath(const std::wstring& text) {
  for (wchar_t c : text)
    if (c < 33 || c > 126) return false;
  return true;
}

BuildStatus BuildFileCommand(HWND window) {
  builderWindow = window;
  addSubtitlesMark = false;
  subtitleFollowUp = false;
  loudnessMark = false;

  formatConversionRun = false;
  commandLine = L"FFmpeg.exe -y -i \"" + sourceFolder + currentFile + L"\" ";
  extraText = ExtraBoxText(window);
  StripDescription(extraText);

  // These follow the text even when Cut/Extra is off.
  if (Contains(extraText, L"-af ") || Contains(extraText, L"-b:a ")) {
    CheckItem(window, IDC_AUDIO_COPY, false);
    SelectSize(window, kSizeOriginal);
  }
  if (Contains(extraText, L"-crf ") || Contains(extraText, L"-c:v libx ")) CheckItem(window, IDC_MP4, true);

  const BuildStatus macros = ApplyFirstMacros(window);
  if (macros != kCommandBuilt) return macros;
  if (!ApplySecondMacros(window)) return kBuildStopped;
  const BuildStatus loudness = ApplyLoudnessMacro(window);
  if (loudness != kCommandBuilt) return loudness;

  const int savedSizeIndex = SelectionOf(window, IDC_SIZE);
  if (EndsWithNoCase(currentFile, L".webm")) commandLine += L"-r 24 ";

  const BuildStatus kind = AppendJobKind(window, savedSizeIndex);
  if (kind != kCommandBuilt) return kind;

  ApplyCommandRules(window);
  if (!testRun) ApplyNormalRunRules(window);
  if (loudnessMark) FitLoudnessRate(commandLine);
  return kCommandBuilt;
}

int RunFileJob(HWND window) {
  switch (BuildFileCommand(window)) {
    case kCommandBuilt:
      return FinishFileJob(window);
    case kAudioLanguageJob:
      return RunAudioLanguageJob(window);
    case kExtractAllJob:
      return RunExtractAllJob(window);
    case kTsRemuxJob:
      return RunTsRemuxJob(window);
    case kBuildFailed:
      return 1;
    case kBuildStopped:
      break;
  }
  return 0;
}
