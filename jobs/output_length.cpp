/*
 * Works out from an FFmpeg command line how many seconds its output should last, so that a written
 * file can be judged too short. The command is split into words; filter chains and cut options
 * after the input are then reduced to one time window on the output's clock, which the stretched
 * source length bounds. A listed option or filter with no computable effect, or a malformed time,
 * makes the answer unknown rather than a guess, while other words are passed over as neutral.
 */
#include "jobs/output_length.h"

#include <cmath>

#include "core/text.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Digits with an optional fraction ("12", "2.5", ".5"); false for anything else.
bool ReadDecimal(const std::wstring& text, double& value) {
  if (text.empty()) return false;
  double whole = 0, scale = 1;
  // `digits` makes a lone "." fail; a second point reaches the digit test and fails there.
  bool point = false, digits = false;
  for (wchar_t c : text) {
    if (c == L'.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) return false;
    digits = true;
    if (point) {
      // The scale shrinks with each digit behind the point: "2.5" adds 5 * 0.1 to 2.
      scale /= 10;
      whole += (c - L'0') * scale;
    } else {
      whole = whole * 10 + (c - L'0');
    }
  }
  value = whole;
  return digits;
}

// Hours and minutes go through here, since only the seconds of a clock time may have a fraction.
bool ReadWhole(const std::wstring& text, double& value) {
  return !text.empty() && text.find(L'.') == std::wstring::npos && ReadDecimal(text, value);
}

bool IsFilterOption(const std::wstring& word) {
  // The prefix also takes forms with a stream specifier, such as "-filter:a:0". The "-filter_"
  // options are kept out because their value is not a simple chain to parse.
  return word == L"-vf" || word == L"-af" ||
         (StartsWith(word, L"-filter") && !StartsWith(word, L"-filter_"));
}

// Options whose effect on the length the command does not give in seconds.
bool LimitsLengthUnknowably(const std::wstring& word) {
  // Prefixes cover forms with a stream specifier, such as "-frames:v". The names below must match
  // whole: "-i" as a prefix would also catch "-id3v2_version".
  static const wchar_t* const prefixes[] = {L"-frames", L"-filter_complex", L"-filter_script"};
  static const wchar_t* const names[] = {L"-vframes", L"-aframes", L"-dframes", L"-fs",
                                         L"-shortest", L"-sseof", L"-lavfi", L"-stream_loop",
                                         L"-itsoffset", L"-itsscale", L"-i"};
  for (const wchar_t* prefix : prefixes)
    if (StartsWith(word, prefix)) return true;
  for (const wchar_t* name : names)
    if (word == name) return true;
  return false;
}

// What the -vf / -af filter chains of the output do to its length.
struct FilterEffect {
  bool known = true;
  double speed = 0;      // N of "setpts=N*PTS"; 0 when none
  double tempo = 0;      // N of "atempo=1/N"; 0 when none
  double keepFrom = 0;   // trim / atrim window (timestamps stay as they are)
  double keepTo = INFINITY;
};

// start=, end= and duration= of a trim in seconds; anything else is unknown.
bool ReadTrim(const std::wstring& options, double& from, double& to) {
  double start = 0, end = INFINITY, duration = -1;
  size_t at = 0;
  // With <=, empty options or a trailing colon still give one empty option, which has no "=" and
  // is refused.
  while (at <= options.size()) {
    size_t colon = at;
    // "\:" belongs to a time value, a bare ":" ends the option.
    while (colon < options.size() && !(options[colon] == L':' && (colon == 0 || options[colon - 1] != L'\\')))
      ++colon;
    std::wstring option = options.substr(at, colon - at);
    for (size_t k; (k = option.find(L"\\:")) != std::wstring::npos;) option.replace(k, 2, L":");
    const size_t equals = option.find(L'=');
    if (equals == std::wstring::npos) return false;
    const std::wstring key = option.substr(0, equals);
    double value = 0;
    if (!ReadFfmpegTime(option.substr(equals + 1), value)) return false;
    if (key == L"start") start = value;
    else if (key == L"end") end = value;
    else if (key == L"duration") duration = value;
    else return false;
    at = colon + 1;
  }
  // When both limits are given the earlier one ends the window: start=5:end=12:duration=10 ends at
  // 12, not 15.
  if (duration >= 0 && start + duration < end) end = start + duration;
  from = start;
  to = end;
  return true;
}

void ReadFilterChain(const std::wstring& chain, FilterEffect& effect) {
  size_t at = 0;
  while (at <= chain.size() && effect.known) {
    size_t end = chain.find_first_of(L",;", at);
    if (end == std::wstring::npos) end = chain.size();
    std::wstring element = chain.substr(at, end - at);
    at = end + 1;
    // Link labels such as [a:0] in front of the filter name.
    while (!element.empty() && (element[0] == L' ' || element[0] == L'[')) {
      // A blank goes alone, a label up to its bracket; an unclosed label stays and so matches no
      // filter name.
      const size_t close = element[0] == L'[' ? element.find(L']') : 0;
      if (close == std::wstring::npos) break;
      element.erase(0, close + 1);
    }
    const size_t equals = element.find(L'=');
    const std::wstring name = element.substr(0, equals);
    const std::wstring value = equals == std::wstring::npos ? L"" : element.substr(equals + 1);
    double number = 0;
    if (name == L"setpts") {
      // The value must be exactly a positive number and "*PTS": "2*PTS" gives 2, while
      // "PTS-STARTPTS" makes the effect unknown. So does a second setpts, as only one factor is
      // kept.
      const size_t star = value.find(L"*PTS");
      effect.known = star != std::wstring::npos && star + 4 == value.size() &&
                     ReadDecimal(value.substr(0, star), number) && number > 0 && effect.speed == 0;
      effect.speed = number;
    } else if (name == L"atempo") {
      // The divisor is stored, not the tempo, so that "atempo=1/2" gives 2 and compares directly
      // with the factor of "setpts=2*PTS".
      effect.known = StartsWith(value, L"1/") && ReadDecimal(value.substr(2), number) &&
                     number > 0 && effect.tempo == 0;
      effect.tempo = number;
    } else if (name == L"trim" || name == L"atrim") {
      double from = 0, to = INFINITY;
      effect.known = ReadTrim(value, from, to);
      // Several trims narrow one another: 10 to 20 followed by a start of 15 leaves 15 to 20.
      if (from > effect.keepFrom) effect.keepFrom = from;
      if (to < effect.keepTo) effect.keepTo = to;
    } else if (name == L"select" || name == L"aselect" || name == L"asetpts" ||
               name == L"asetrate" || name == L"rubberband") {
      effect.known = false;
    }
  }
}

}  // namespace

bool ReadFfmpegTime(const std::wstring& text, double& seconds) {
  std::wstring rest = text;
  const bool negative = !rest.empty() && rest[0] == L'-';
  if (negative) rest.erase(0, 1);
  double value = 0;
  if (rest.find(L':') != std::wstring::npos) {
    // [HH:]MM:SS[.frac], minutes and seconds below 60
    std::vector<std::wstring> parts;
    size_t at = 0;
    for (size_t colon; (colon = rest.find(L':', at)) != std::wstring::npos; at = colon + 1)
      parts.push_back(rest.substr(at, colon - at));
    parts.push_back(rest.substr(at));
    if (parts.size() > 3) return false;
    double hours = 0, minutes = 0, secs = 0;
    if (parts.size() == 3 && !ReadWhole(parts[0], hours)) return false;
    // A colon was found, so there are at least two parts and this index is valid.
    if (!ReadWhole(parts[parts.size() - 2], minutes) || minutes >= 60) return false;
    if (!ReadDecimal(parts.back(), secs) || secs >= 60 || parts.back()[0] == L'.') return false;
    value = hours * 3600 + minutes * 60 + secs;
  } else {
    double scale = 1;
    // Tested before the plain "s", which would otherwise leave "500m" of "500ms" and fail; here it
    // gives 0.5.
    if (rest.size() > 2 && (rest.compare(rest.size() - 2, 2, L"ms") == 0 ||
                            rest.compare(rest.size() - 2, 2, L"us") == 0)) {
      scale = rest[rest.size() - 2] == L'm' ? 1e-3 : 1e-6;
      rest.erase(rest.size() - 2);
    } else if (rest.size() > 1 && rest.back() == L's') {
      rest.pop_back();
    }
    if (!ReadDecimal(rest, value)) return false;
    value *= scale;
  }
  seconds = negative ? -value : value;
  return true;
}

std::vector<std::wstring> CommandWords(const std::wstring& command) {
  std::vector<std::wstring> words;
  std::wstring word;
  // `any` tells an empty quoted word, which is kept, from a run of blanks, which adds no word.
  bool quoted = false, any = false;
  for (wchar_t c : command) {
    if (c == L'"') {
      quoted = !quoted;
      any = true;
    } else if (c == L' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

OutputCut CutOfWords(const std::vector<std::wstring>& words, size_t from, size_t to) {
  OutputCut cut;
  // -1 marks an option not given, so that -t 0 still counts as a cut. -to waits until after the
  // loop because -ss may follow it: -ss 10 -to 25 gives 15, -ss 10 -to 5 gives 0.
  double duration = -1, stop = -1;
  for (size_t k = from; k < to; ++k) {
    const std::wstring& word = words[k];
    if (word != L"-ss" && word != L"-t" && word != L"-to") continue;
    double value = 0;
    // The value has to lie inside the range, so the output name is not taken for one. On failure
    // the other fields may be half filled; callers check `known` first.
    if (k + 1 >= to || !ReadFfmpegTime(words[k + 1], value) || value < 0) {
      cut.known = false;
      return cut;
    }
    ++k;
    if (word == L"-ss") cut.start = value;
    else if (word == L"-t") duration = value;
    else stop = value;
  }
  // -t wins over -to, as in FFmpeg.
  if (duration >= 0) cut.length = duration;
  else if (stop >= 0) cut.length = stop > cut.start ? stop - cut.start : 0;
  return cut;
}

AskedLength AskedOutputLength(const std::wstring& command, double sourceSeconds) {
  AskedLength asked;
  // Written as a negation so that a NaN length is refused along with zero and negative ones.
  if (!(sourceSeconds > 0)) return asked;
  const std::vector<std::wstring> words = CommandWords(command);
  // "FFmpeg.exe -y -i SOURCE ... OUTPUT": one input, output options after it.
  size_t input = 0;
  while (input < words.size() && words[input] != L"-i") ++input;
  // Needs a source and an output word after -i, which also covers a command without -i. It
  // guarantees first <= last below.
  if (input + 2 >= words.size()) return asked;
  const size_t first = input + 2, last = words.size() - 1;

  FilterEffect effect;
  for (size_t k = first; k < last && effect.known; ++k) {
    if (LimitsLengthUnknowably(words[k])) return asked;
    // The chain is consumed with its option, so its text is not tested as an option itself. The
    // bound keeps the output name from being read as a chain.
    if (IsFilterOption(words[k]) && k + 1 < last) ReadFilterChain(words[++k], effect);
  }
  const OutputCut cut = CutOfWords(words, first, last);
  if (!effect.known || !cut.known) return asked;
  // The slow/fast-motion macro pairs setpts=N*PTS with atempo=1/N.
  if (effect.tempo != 0 && std::fabs(effect.tempo - effect.speed) > 1e-9) return asked;
  const double speed = effect.speed > 0 ? effect.speed : 1;
  // A trim before setpts counts on another clock than one after it, and FilterEffect does not
  // record the order, so the combination stays unknown.
  if (speed != 1 && (effect.keepFrom > 0 || effect.keepTo < INFINITY)) return asked;

  // The later start and the earliest end win. A 100 s source with -ss 90 -t 30 runs from 90 to 100
  // and asks for 10 s; slowed by 2 it lasts 200 s, so the same cut asks for 30.
  const double from = cut.start > effect.keepFrom ? cut.start : effect.keepFrom;
  double to = sourceSeconds * speed;
  if (cut.length >= 0 && cut.start + cut.length < to) to = cut.start + cut.length;
  if (effect.keepTo < to) to = effect.keepTo;
  asked.known = true;
  asked.cutStart = from;
  asked.sourceEnd = sourceSeconds * speed;
  if (to > from) asked.seconds = to - from;
  // Only a cut that begins beyond the source: -t 0 asks for nothing, too.
  else asked.pastEnd = from >= asked.sourceEnd;
  return asked;
}

// Unknown and zero lengths both become -1 here; a caller that has to tell them apart needs
// AskedOutputLength.
double AskedOutputSeconds(const std::wstring& command, double sourceSeconds) {
  const AskedLength asked = AskedOutputLength(command, sourceSeconds);
  return asked.known && asked.seconds > 0 ? asked.seconds : -1;
}

bool IsShortOutput(double askedSeconds, double writtenSeconds) {
  // The 2 % takes over above 50 s: 30 s asked tolerates 1 s missing, 200 s asked tolerates 4. A
  // longer output gives a negative difference and is not short.
  const double allowed = askedSeconds * 0.02 > 1 ? askedSeconds * 0.02 : 1;
  return askedSeconds - writtenSeconds > allowed;
}
