#include "jobs/loudness_macro.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/command_steps.h"
#include "jobs/cut_extra_words.h"
#include "jobs/job_failure_note.h"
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

void TellSkipped(JobAnalyses& analyses, const JobBuild& build, const std::wstring& message) {
  analyses.Warn(sourceFolder + build.file + L"\r\r" + message, UiText(TextId::LoudnessCaption));
}

void TellNoAudio(JobAnalyses& analyses, const JobBuild& build) { TellSkipped(analyses, build, UiText(TextId::LoudnessNoAudio)); }

// ebur128's integrated loudness needs one 400 ms block.
constexpr double kShortestMeasurable = 0.4;

void TellTooShort(JobAnalyses& analyses, const JobBuild& build) { TellSkipped(analyses, build, UiText(TextId::LoudnessTooShort)); }

void TellCutPastEnd(JobAnalyses& analyses, const JobBuild& build) { TellSkipped(analyses, build, UiText(TextId::LoudnessCutPastEnd)); }

// `stream` counts from 1; 0 when the source has a single audio stream.
void TellBelowGate(JobAnalyses& analyses, const JobBuild& build, size_t stream) {
  std::wstring text;
  if (stream > 0)
    text = UiText(TextId::LoudnessGateStream) + std::to_wstring(stream) + L" ";
  text += UiText(TextId::LoudnessUnderGate);
  TellSkipped(analyses, build, text);
}

void TellUnknowable(JobAnalyses& analyses, const JobBuild& build) { TellSkipped(analyses, build, UiText(TextId::LoudnessUnknowable)); }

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

// Targets the keyword takes (LUFS).
constexpr double kLowestTarget = -70, kHighestTarget = -5;

// The keyword's whole word: "-R128", or "-R128=" and a number in the range.
bool TargetIsValid(const std::wstring& text, const LoudnessKeyword& keyword, double& target) {
  const size_t end = keyword.at + keyword.length;
  if (end < text.size() && text[end] != L' ') return false;
  const wchar_t* start = keyword.target.c_str();
  wchar_t* after = nullptr;
  target = std::wcstod(start, &after);
  return after != start && *after == L'\0' && target >= kLowestTarget && target <= kHighestTarget;
}

void NoteBadTarget(const std::wstring& text, const LoudnessKeyword& keyword) {
  size_t end = text.find(L' ', keyword.at);
  if (end == std::wstring::npos) end = text.size();
  SetJobFailureNote(text.substr(keyword.at, end - keyword.at) +
                    UiText(TextId::LoudnessBadTarget));
}

// The plain gain is used while it keeps the true peak at or under this,
// which leaves a lossy encoder 1 dB to overshoot the -1 dBTP limit by.
constexpr double kPlainGainPeak = -2;
// Beyond it the limiter holds the sample peaks, at 192 kHz (the true peak's
// four-fold oversampling of 48 kHz), at -3 dBFS.
constexpr const wchar_t* kLimiter = L"alimiter=limit=0.708:level=0";
constexpr int kTruePeakRate = 192000;

std::wstring GainText(double gain) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%.2f", gain);
  return text;
}

int RateOrUsual(const std::string& rate) {
  const int value = std::atoi(rate.c_str());
  return value > 0 ? value : 48000;
}

// A stream's chain: the line's filters, the stereo downmix, the gain and,
// when it needs one, the limiter.
std::wstring ChainOf(const std::wstring& filtersBefore, const StreamGain& stream) {
  std::wstring chain = filtersBefore + kStereoDownmix + L",volume=" + GainText(stream.gain) + L"dB";
  if (stream.limited) {
    if (RateOrUsual(stream.sampleRate) < kTruePeakRate)
      chain += L",aresample=" + std::to_wstring(kTruePeakRate);
    chain += std::wstring(L",") + kLimiter;
  }
  return chain;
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

std::wstring LoudnessArguments(const std::vector<StreamGain>& streams, const std::wstring& filtersBefore) {
  std::wstring arguments;
  for (size_t k = 0; k < streams.size(); ++k) {
    const std::wstring index = std::to_wstring(k);
    if (k > 0) arguments += L" ";
    arguments += L"-filter:a:" + index + L" \"" + ChainOf(filtersBefore, streams[k]) + L"\" -ar:a:" +
                 index + L" " + std::to_wstring(RateOrUsual(streams[k].sampleRate));
  }
  return arguments;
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
  // Each stream's rate follows its chain: "...\" -ar:a:1 44100".
  const std::wstring marker = L"\" -ar:a:";
  for (size_t at = command.find(marker); at != std::wstring::npos; at = command.find(marker, at + 1)) {
    size_t number = at + marker.size();
    while (number < command.size() && command[number] >= L'0' && command[number] <= L'9') ++number;
    if (number >= command.size() || command[number] != L' ') continue;
    ++number;
    size_t end = number;
    while (end < command.size() && command[end] >= L'0' && command[end] <= L'9') ++end;
    const int source = std::stoi(L"0" + command.substr(number, end - number));
    if (source <= 0) continue;
    command.replace(number, end - number, std::to_wstring(SupportedRate(encoder, source)));
  }
}

BuildStatus ApplyLoudnessMacro(JobBuild& build, JobAnalyses& analyses) {
  if (!build.options.extraOn) return kCommandBuilt;
  LoudnessKeyword keyword;
  if (!FindLoudnessKeyword(build.extraText, keyword)) return kCommandBuilt;
  // A target FFmpeg cannot be given stops the batch before anything runs.
  double target = 0;
  if (!TargetIsValid(build.extraText, keyword, target)) {
    NoteBadTarget(build.extraText, keyword);
    return kBuildFailed;
  }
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
    TellUnknowable(analyses, build);
    return kBuildStopped;
  }
  // What the conversion writes: for the length a too-short source measures.
  const std::wstring asWritten = L"FFmpeg.exe -y -i x " + build.extraText + L" y";

  // The user's audio filters and the cut come before the gain, in the
  // measurement too: it measures exactly what is written. The cut keeps the
  // timestamps, so -ss/-t/-to still select the same part afterwards.
  std::wstring before = TakeAudioFilters(build.extraText, place);
  if (cut.Any()) {
    if (!before.empty()) before += L",";
    before += L"atrim=start=" + SecondsArgument(cut.start);
    if (cut.length >= 0) before += L":duration=" + SecondsArgument(cut.length);
  }
  if (!before.empty()) before += L",";

  // Each audio stream the conversion writes (M4A: the first) is measured
  // and brought to the target on its own.
  const size_t wanted = build.options.kinds.Has(JobKind::kM4a) ? 1 : kMostLoudnessStreams;
  const std::wstring source = sourceFolder + build.file;
  const wchar_t* const title = L"FFmpeg [Audio: R128] - Measure Loudness ";
  const ReportedRun measurement =
      LoudnessRun(source, std::vector<std::wstring>(wanted, before + kStereoDownmix + L","), title, true);
  const RunResult* measuredRun = analyses.Find(measurement);
  if (!measuredRun) {
    analyses.Need(measurement);
    return kAnalysisNeeded;
  }
  const int exitCode = measuredRun->exitCode;
  if (exitCode == -1) return kBuildFailed;  // FFmpeg did not start
  const LoudnessMeasurement measured = LoudnessFromReport(measuredRun->lines);
  if (!measured.hasAudio) {
    TellNoAudio(analyses, build);
    return kBuildStopped;
  }
  const AskedLength asked = AskedOutputLength(asWritten, measured.inputSeconds);
  if (asked.pastEnd) {
    TellCutPastEnd(analyses, build);
    return kBuildStopped;
  }
  if (asked.known && asked.seconds < kShortestMeasurable) {
    TellTooShort(analyses, build);
    return kBuildStopped;
  }
  const size_t count = measured.sampleRates.size() < wanted ? measured.sampleRates.size() : wanted;
  std::vector<StreamGain> streams(count);
  bool limiting = false;
  for (size_t k = 0; k < count; ++k) {
    if (!measured.Measured(k)) {
      if (exitCode != 0) return kBuildFailed;
      TellNoAudio(analyses, build);  // no sound in what is written
      return kBuildStopped;
    }
    const StreamLoudness& level = measured.streams[k];
    if (level.BelowGate()) {
      TellBelowGate(analyses, build, count > 1 ? k + 1 : 0);
      return kBuildStopped;
    }
    streams[k].sampleRate = measured.sampleRates[k];
    streams[k].gain = target - level.integrated;
    streams[k].limited = level.truePeak + streams[k].gain > kPlainGainPeak;
    limiting = limiting || streams[k].limited;
  }
  // The limiter takes loudness with the peaks it holds (a burst counts in
  // the integrated loudness): one more measurement, with it, gives what to
  // add. Should that fail, the file's own check after the run still judges.
  if (limiting) {
    std::vector<std::wstring> chains;
    for (const StreamGain& stream : streams) chains.push_back(ChainOf(before, stream) + L",");
    const ReportedRun second = LoudnessRun(source, chains, title, true);
    const RunResult* limitedRun = analyses.Find(second);
    if (!limitedRun) {
      analyses.Need(second);
      return kAnalysisNeeded;
    }
    if (limitedRun->exitCode == -1) return kBuildFailed;
    const LoudnessMeasurement limited = LoudnessFromReport(limitedRun->lines);
    for (size_t k = 0; k < count; ++k)
      if (streams[k].limited && limited.Measured(k) && !limited.streams[k].BelowGate())
        streams[k].gain += target - limited.streams[k].integrated;
  }
  build.extraText.insert(place, LoudnessArguments(streams, before));
  build.loudness = true;
  build.loudnessTarget = target;
  return kCommandBuilt;
}
