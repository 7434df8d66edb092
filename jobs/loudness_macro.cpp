#include "jobs/loudness_macro.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/command_steps.h"
#include "jobs/cut_extra_words.h"
#include "jobs/media_probes.h"
#include "jobs/output_length.h"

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

void TellSkipped(HWND owner, TextId reason) {
  const std::wstring text = sourceFolder + currentFile + L"\r\r" + UiText(reason);
  MessageBoxExW(owner, text.c_str(), UiText(TextId::LoudnessCaption),
                MB_OK | MB_ICONWARNING, UiLanguageId());
}

void TellNoAudio(HWND owner) {
  TellSkipped(owner, TextId::LoudnessNoAudio);
}

// loudnorm's integrated loudness needs one 400 ms block.
constexpr double kShortestMeasurable = 0.4;

void TellTooShort(HWND owner) {
  TellSkipped(owner, TextId::LoudnessTooShort);
}

void TellUnknowable(HWND owner) {
  TellSkipped(owner, TextId::LoudnessUnknowable);
}

// Options that put the audio through filters the analysis cannot repeat.
bool HidesTheAudioPath(const std::vector<std::wstring>& words) {
  for (size_t k = 0; k < words.size(); ++k) {
    const std::wstring& word = words[k];
    if ((StartsWith(word, L"-filter") && !StartsWith(word, L"-filter:v")) || word == L"-lavfi" ||
        word == L"-sseof")
      return true;
    if (word == L"-af" && k + 1 == words.size()) return true;
  }
  return false;
}

// Removes every "-af VALUE" outside quotes from the text and gives the last
// value (FFmpeg uses only the last -af of a stream). `place` follows the cuts.
std::wstring TakeAudioFilters(std::wstring& text, size_t& place) {
  std::wstring filters;
  bool quoted = false;
  for (size_t at = 0; at < text.size();) {
    if (text[at] == L'"') quoted = !quoted;
    const bool option = !quoted && text.compare(at, 4, L"-af ") == 0 &&
                        (at == 0 || text[at - 1] == L' ');
    if (!option) {
      ++at;
      continue;
    }
    size_t value = at + 4;
    while (value < text.size() && text[value] == L' ') ++value;
    size_t end = value;
    if (end < text.size() && text[end] == L'"') {
      const size_t close = text.find(L'"', value + 1);
      filters = text.substr(value + 1, close == std::wstring::npos ? std::wstring::npos
                                                                 : close - value - 1);
      end = close == std::wstring::npos ? text.size() : close + 1;
    } else {
      end = text.find(L' ', end);
      if (end == std::wstring::npos) end = text.size();
      filters = text.substr(value, end - value);
    }
    text.erase(at, end - at);
    if (place > at) place = place >= end ? place - (end - at) : at;
  }
  return filters;
}

// Seconds with up to six decimals, as FFmpeg's options read them.
std::wstring SecondsArgument(double seconds) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%.6f", seconds);
  std::wstring number = text;
  while (number.back() == L'0') number.pop_back();
  if (number.back() == L'.') number.pop_back();
  return number;
}

// loudnorm takes 0 for "not measured" (and -70 for the threshold) and then
// leaves its linear mode; a steady or short source really measures a range
// of 0.00. Where the peak allows the plain gain, such a value is passed a
// hundredth off: the range only picks the mode, the gain comes from measured_I.
std::string GivenToLoudnorm(const std::string& value, double notGiven, double nudge) {
  double number = 0;
  if (!ReadLoudnessNumber(value, number) || std::fabs(number - notGiven) > 0.001) return value;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", notGiven + nudge);
  return text;
}

// Sample rates the encoders take; none listed: any.
std::vector<int> RatesOf(const std::wstring& encoder) {
  if (encoder == L"aac")
    return {7350, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200, 96000};
  if (encoder == L"libmp3lame") return {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
  if (encoder == L"libopus") return {8000, 12000, 16000, 24000, 48000};
  return {};
}

}  // namespace

bool FindLoudnessKeyword(const std::wstring& text, LoudnessKeyword& keyword) {
  // An argument of its own: "-R128", or "-R128=" with the target.
  size_t at = kNotFound;
  for (const CutExtraWord& word : CutExtraWords(text)) {
    const std::wstring typed = WordText(text, word);
    if (StartsWith(typed, kKeyword) && (typed.size() == 5 || typed[5] == L'=')) {
      at = word.at;
      break;
    }
  }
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

std::wstring LoudnormArguments(const LoudnessMeasurement& measured, const std::wstring& filtersBefore,
                               const std::wstring& target) {
  const std::string rate = measured.sampleRate.empty() ? "48000" : measured.sampleRate;
  std::string integrated = measured.inputI, range = measured.inputLra, threshold = measured.inputThresh;
  double i = 0, peak = 0, lra = 0, goal = 0;
  const bool numbers = ReadLoudnessNumber(measured.inputI, i) &&
                       ReadLoudnessNumber(measured.inputTp, peak) &&
                       ReadLoudnessNumber(measured.inputLra, lra) && ReadLoudnessNumber(WideToAnsi(target), goal);
  // The plain gain keeps the peak under -1 dBTP and the range within 20 LU.
  if (numbers && peak + (goal - i) <= -1 && lra <= 20) {
    integrated = GivenToLoudnorm(integrated, 0, -0.01);
    range = GivenToLoudnorm(range, 0, 0.01);
    threshold = GivenToLoudnorm(threshold, -70, -0.01);
  }
  return L"-af \"" + filtersBefore + LoudnessFilterHead(target) + L":measured_I=" +
         AnsiToWide(integrated) + L":measured_TP=" + AnsiToWide(measured.inputTp) +
         L":measured_LRA=" + AnsiToWide(range) + L":measured_thresh=" +
         AnsiToWide(threshold) + L":offset=" + AnsiToWide(measured.targetOffset) +
         L":linear=true:print_format=json\" -ar " + AnsiToWide(rate);
}

int SupportedRate(const std::wstring& encoder, int sourceRate) {
  const std::vector<int> rates = RatesOf(encoder);
  int best = sourceRate;
  for (int rate : rates) {
    if (rate == sourceRate) return rate;
    if (best == sourceRate || std::abs(rate - sourceRate) <= std::abs(best - sourceRate)) best = rate;
  }
  return best;
}

void FitLoudnessRate(std::wstring& command) {
  const std::vector<std::wstring> words = CommandWords(command);
  std::wstring encoder;
  for (size_t k = 0; k + 1 < words.size(); ++k)
    if (words[k] == L"-c:a" || words[k] == L"-c:a:0" || words[k] == L"-acodec" || words[k] == L"-codec:a")
      encoder = words[k + 1];
  const std::wstring marker = L":print_format=json\" -ar ";
  const size_t at = command.find(marker);
  if (at == std::wstring::npos) return;
  const size_t number = at + marker.size();
  size_t end = number;
  while (end < command.size() && command[end] >= L'0' && command[end] <= L'9') ++end;
  const int source = std::stoi(L"0" + command.substr(number, end - number));
  if (source <= 0) return;
  command.replace(number, end - number, std::to_wstring(SupportedRate(encoder, source)));
}

BuildStatus ApplyLoudnessMacro(HWND owner, JobBuild& build) {
  if (!build.options.extraOn) return kCommandBuilt;
  LoudnessKeyword keyword;
  if (!FindLoudnessKeyword(build.extraText, keyword)) return kCommandBuilt;
  // The audio is re-encoded, as for any "-af " of the Cut/Extra text.
  build.Mark(OptionControl::kAudioCopy, false);
  build.SelectSize(kSizeOriginal);
  // Every copy of the keyword goes (the slow-motion macro repeats the line);
  // the filter takes the first one's place.
  size_t place = keyword.at;
  for (LoudnessKeyword copy; FindLoudnessKeyword(build.extraText, copy);) {
    build.extraText.erase(copy.at, copy.length);
    if (copy.at < place) place -= copy.length;
  }
  const std::vector<std::wstring> words = CommandWords(build.extraText);
  const OutputCut cut = CutOfWords(words, 0, words.size());
  if (!cut.known || HidesTheAudioPath(words)) {
    TellUnknowable(owner);
    return kBuildStopped;
  }
  // What the conversion writes: for the length a too-short source measures.
  const std::wstring asWritten = L"FFmpeg.exe -y -i x " + build.extraText + L" y";

  // The user's audio filters and the cut come before loudnorm, in both
  // passes: the analysis measures exactly what is written. The cut keeps the
  // timestamps, so -ss/-t/-to still select the same part afterwards.
  std::wstring before = TakeAudioFilters(build.extraText, place);
  if (cut.Any()) {
    if (!before.empty()) before += L",";
    before += L"atrim=start=" + SecondsArgument(cut.start);
    if (cut.length >= 0) before += L":duration=" + SecondsArgument(cut.length);
  }
  if (!before.empty()) before += L",";

  int exitCode = 0;
  const LoudnessMeasurement measured =
      MeasureLoudness(owner, sourceFolder + currentFile, before, keyword.target, exitCode);
  if (exitCode == -1) return kBuildFailed;  // FFmpeg did not start
  if (!measured.hasAudio || (exitCode == 0 && !measured.Usable())) {
    const double seconds = AskedOutputSeconds(asWritten, measured.inputSeconds);
    if (measured.hasAudio && seconds >= 0 && seconds < kShortestMeasurable) TellTooShort(owner);
    else TellNoAudio(owner);
    return kBuildStopped;
  }
  if (exitCode != 0 || !measured.Usable()) return kBuildFailed;
  build.extraText.insert(place, LoudnormArguments(measured, before, keyword.target));
  build.loudness = true;
  build.loudnessTarget = std::wcstod(keyword.target.c_str(), nullptr);
  return kCommandBuilt;
}
