#include "jobs/loudness_macro.h"

#include "core/state.h"
#include "core/text.h"
#include "jobs/command_steps.h"
#include "jobs/media_probes.h"
#include "mainwindow/control_ids.h"

namespace {

constexpr const wchar_t* kKeyword = L"-R128";

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Length of a number such as -16, 16 or -18.5 at `from`; 0 when none.
size_t NumberLength(const std::wstring& text, size_t from) {
  size_t end = from;
  if (end < text.size() && (text[end] == L'-' || text[end] == L'+')) ++end;
  const size_t digits = end;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end == digits) return 0;
  if (end + 1 < text.size() && text[end] == L'.' && IsDigit(text[end + 1])) {
    ++end;
    while (end < text.size() && IsDigit(text[end])) ++end;
  }
  return end - from;
}

void TellNoAudio(HWND window) {
  const std::wstring text =
      sourceFolder + currentFile + L"\r\r" +
      PickText(L"has no audio to normalise (-R128): skipped.",
               L"hat keinen Ton zum Normalisieren (-R128): \u00FCbersprungen.");
  MessageBoxExW(window, text.c_str(), PickText(L"Loudness (EBU R128)", L"Lautheit (EBU R128)"),
                MB_OK | MB_ICONWARNING, UiLanguageId());
}

}  // namespace

bool FindLoudnessKeyword(const std::wstring& text, LoudnessKeyword& keyword) {
  const size_t at = FindText(text, kKeyword);
  if (at == kNotFound) return false;
  keyword.at = at;
  keyword.length = wcslen(kKeyword);
  keyword.target = kDefaultLoudnessTarget;
  const size_t after = at + keyword.length;
  if (after < text.size() && text[after] == L'=') {
    const size_t number = NumberLength(text, after + 1);
    if (number > 0) {
      keyword.target = text.substr(after + 1, number);
      keyword.length += 1 + number;
    }
  }
  return true;
}

std::wstring LoudnormArguments(const LoudnessMeasurement& measured, const std::wstring& target) {
  const std::string rate = measured.sampleRate.empty() ? "48000" : measured.sampleRate;
  return L"-af \"" + LoudnessFilterHead(target) + L":measured_I=" +
         AnsiToWide(measured.inputI) + L":measured_TP=" + AnsiToWide(measured.inputTp) +
         L":measured_LRA=" + AnsiToWide(measured.inputLra) + L":measured_thresh=" +
         AnsiToWide(measured.inputThresh) + L":offset=" + AnsiToWide(measured.targetOffset) +
         L":linear=true\" -ar " + AnsiToWide(rate);
}

BuildStatus ApplyLoudnessMacro(HWND window) {
  if (!ItemChecked(window, IDC_EXTRA_ON)) return kCommandBuilt;
  LoudnessKeyword keyword;
  if (!FindLoudnessKeyword(extraText, keyword)) return kCommandBuilt;
  // The audio is re-encoded, as for any "-af " of the Cut/Extra text.
  CheckItem(window, IDC_AUDIO_COPY, false);
  SelectSize(window, kSizeOriginal);
  int exitCode = 0;
  const LoudnessMeasurement measured =
      MeasureLoudness(window, sourceFolder + currentFile, keyword.target, exitCode);
  if (exitCode == -1) return kBuildFailed;  // FFmpeg did not start
  if (!measured.hasAudio || (exitCode == 0 && !measured.Usable())) {
    TellNoAudio(window);
    return kBuildStopped;
  }
  if (exitCode != 0 || !measured.Usable()) return kBuildFailed;
  extraText.replace(keyword.at, keyword.length, LoudnormArguments(measured, keyword.target));
  loudnessMark = true;
  return kCommandBuilt;
}
