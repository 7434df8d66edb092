#include "jobs/probe_reports.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/files.h"
#include "core/text.h"
#include "jobs/number_text.h"
#include "jobs/output_length.h"

namespace {

struct LanguageTag {
  const char* tag;
  const char* code;
};

// The duration probe's letters, in the order they are tried. German and
// French come in both ISO 639-2 forms: "ger"/"fre" and "deu"/"fra", which
// FFmpeg and many other tools write.
const LanguageTag kLetters[] = {
    {"(gsw)", "D"}, {"(ger)", "D"}, {"(deu)", "D"},  {"(eng)", "E"}, {"(fre)", "F"},
    {"(fra)", "F"}, {"(ita)", "I"}, {"(spa)", "S"},  {"(por)", "P"}, {"(pol)", "Pl"},
    {"(ukr)", "U"}, {"(rus)", "R"},
};

// The stream probe's codes; its order differs from the letters' order.
const LanguageTag kCodes[] = {
    {"(gsw)", "gsw"}, {"(ger)", "de"}, {"(deu)", "de"}, {"(fre)", "fr"},
    {"(fra)", "fr"},  {"(ita)", "it"}, {"(spa)", "es"}, {"(eng)", "en"},
    {"(por)", "pt"},  {"(pol)", "pl"}, {"(ukr)", "uk"}, {"(rus)", "ru"},
};

const char* FirstTag(const std::string& line, const LanguageTag* table, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (FindTextAnsiNoCase(line, table[i].tag) != kNotFound) return table[i].code;
  return nullptr;
}

bool Contains(const std::string& line, const char* marker) {
  return FindTextAnsiNoCase(line, marker) != kNotFound;
}

// hh:mm:ss of a "Duration: " or "DURATION-eng" line, read as six digits once
// the markers, blanks, colons and dots are gone. A value that is no time
// (FFmpeg's "N/A") gives 0.
int SecondsOfDurationLine(std::string line) {
  ReplaceTextAnsi(line, "DURATION-eng", "", true, true);
  ReplaceTextAnsi(line, "Duration:", "", true, true);
  ReplaceTextAnsi(line, " ", "", true, true);
  ReplaceTextAnsi(line, ":", "", true, true);
  ReplaceTextAnsi(line, ".", "", true, true);
  size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  if (line.size() - start < 6) return 0;
  int c[6];
  for (int i = 0; i < 6; ++i) {
    const char digit = line[start + i];
    if (digit < '0' || digit > '9') return 0;
    c[i] = digit - '0';
  }
  return (10 * c[0] + c[1]) * 3600 + (10 * c[2] + c[3]) * 60 + 10 * c[4] + c[5];
}

}  // namespace

std::vector<std::string> ReadReportLines(const std::wstring& path, size_t capacity) {
  std::vector<std::string> lines;
  // The console host of the run may still hold the report open.
  std::string bytes;
  if (!ReadWholeFile(path, ReadSharing::kWithWriters, bytes)) return lines;

  // Like fgets: a piece holds at most capacity - 1 bytes, its line end included.
  const size_t most = capacity > 1 ? capacity - 1 : 1;
  std::string piece;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;  // text mode
    if (c == '\n') {
      lines.push_back(piece);
      piece.clear();
      continue;
    }
    piece += c;
    if (piece.size() == most) {  // a full buffer ends the piece
      lines.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) lines.push_back(piece);
  return lines;
}

int DurationFromReport(const std::vector<std::string>& lines, std::string& letters) {
  int seconds = 0;
  for (const std::string& line : lines) {
    if (Contains(line, "Stream #") && Contains(line, "Audio:")) {
      if (const char* letter = FirstTag(line, kLetters, std::size(kLetters))) {
        letters += letter;
        letters += "\xE2\x80\x89";  // thin space
      }
    }
    if (Contains(line, "DURATION-eng") || Contains(line, "Duration: "))
      seconds = SecondsOfDurationLine(line);
  }
  return seconds;
}

int StreamsFromReport(const std::vector<std::string>& lines, const std::string& kindMarker,
                      std::string languages[8], std::string extensions[8]) {
  int n = 0;
  for (const std::string& line : lines) {
    if (!Contains(line, "Stream #") || FindTextAnsiNoCase(line, kindMarker) == kNotFound)
      continue;
    if (n < 8) {
      if (Contains(line, "Audio: mp2")) extensions[n] = ".mp2";
      else if (Contains(line, "Audio: mp3")) extensions[n] = ".mp3";
      else if (Contains(line, "Audio: vorbis")) extensions[n] = ".ogg";
      else if (Contains(line, "Audio: opus")) extensions[n] = ".opus";
      else extensions[n] = ".m4a";
      const char* code = FirstTag(line, kCodes, std::size(kCodes));
      languages[n] = code ? code : DecimalText(n);
    }
    ++n;
  }
  return n;
}

namespace {

// Seconds of the time that starts `text` ("00:00:02.90, start: ..."); -1
// when it is none.
double TimeAtStart(const std::string& text) {
  const size_t end = text.find_first_of(" ,\r\t");
  double seconds = -1;
  if (!ReadFfmpegTime(AnsiToWide(text.substr(0, end)), seconds)) return -1;
  return seconds;
}

}  // namespace

double InputDurationFromReport(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (Contains(line, "Output #")) break;
    // A length guessed from the bit rate (a VBR MP3 without its header) may be
    // far off: no length then.
    if (Contains(line, "Estimating duration from bitrate")) return -1;
    const size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos && line.compare(start, 10, "Duration: ") == 0)
      return TimeAtStart(line.substr(start + 10));
  }
  return -1;
}

double WrittenSecondsFromReport(const std::vector<std::string>& lines) {
  double seconds = -1;
  for (const std::string& line : lines) {
    // Progress lines end with a CR and share one line of the log.
    size_t at = 0;
    while (at < line.size()) {
      size_t end = line.find('\r', at);
      if (end == std::string::npos) end = line.size();
      const std::string piece = line.substr(at, end - at);
      // "frame= ... time=" or, without video, "size= ... time=".
      const size_t first = piece.find_first_not_of(' ');
      const bool progress = first != std::string::npos &&
                            (piece.compare(first, 6, "frame=") == 0 ||
                             piece.compare(first, 5, "size=") == 0);
      const size_t time = piece.rfind("time=");
      if (progress && time != std::string::npos) {
        const double value = TimeAtStart(piece.substr(time + 5));
        if (value >= 0) seconds = value;
      }
      at = end + 1;
    }
  }
  return seconds;
}

std::string VolumeFilterFromReport(const std::vector<std::string>& lines) {
  std::string result;
  for (const std::string& line : lines) {
    if (!Contains(line, "max_volume")) continue;
    // The line ends like "max_volume: -5.3 dB": keep the level without its sign.
    std::string level = line.size() > 9 ? line.substr(line.size() - 9) : line;
    ReplaceTextAnsi(level, ":", "", false, true);
    ReplaceTextAnsi(level, "-", "", false, true);
    ReplaceTextAnsi(level, " ", "", false, true);
    ReplaceTextAnsi(level, "dB", "", true, true);
    char* end = nullptr;
    double gain = std::strtod(level.c_str(), &end);
    if (end == level.c_str() || !std::isfinite(gain)) gain = 0;
    gain -= 0.3;
    if (gain < 0) gain = 0;
    char number[64];
    std::snprintf(number, sizeof number, "%.1f", gain);
    result = std::string("-af \"volume=") + number + "dB\"";
  }
  return result;
}

namespace {

// The text in quotes after `"key" :` on a line of loudnorm's JSON block.
bool JsonValue(const std::string& line, const char* key, std::string& value) {
  const std::string quotedKey = std::string("\"") + key + "\"";
  const size_t at = line.find(quotedKey);
  if (at == std::string::npos) return false;
  const size_t open = line.find('"', line.find(':', at + quotedKey.size()));
  if (open == std::string::npos) return false;
  const size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return false;
  value = line.substr(open + 1, close - open - 1);
  return true;
}

bool IsFiniteNumber(const std::string& text) {
  double number = 0;
  return ReadLoudnessNumber(text, number);
}

// The keys of one loudnorm report, into `measured`.
void ReadLoudnessKeys(const std::string& line, LoudnessMeasurement& measured) {
  JsonValue(line, "input_i", measured.inputI);
  JsonValue(line, "input_tp", measured.inputTp);
  JsonValue(line, "input_lra", measured.inputLra);
  JsonValue(line, "input_thresh", measured.inputThresh);
  JsonValue(line, "target_offset", measured.targetOffset);
  JsonValue(line, "output_i", measured.outputI);
  JsonValue(line, "normalization_type", measured.normalizationType);
}

// "44100" of "Stream #0:0(und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo".
std::string SampleRateOf(const std::string& line) {
  const size_t hz = line.find(" Hz");
  if (hz == std::string::npos) return {};
  size_t start = hz;
  while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') --start;
  return line.substr(start, hz - start);
}

}  // namespace

bool LoudnessMeasurement::Usable() const {
  return IsFiniteNumber(inputI) && IsFiniteNumber(inputTp) && IsFiniteNumber(inputLra) &&
         IsFiniteNumber(inputThresh) && IsFiniteNumber(targetOffset);
}

LoudnessMeasurement LoudnessFromReport(const std::vector<std::string>& lines) {
  LoudnessMeasurement measured;
  bool output = false;  // the null output's stream lines come after "Output #"
  for (const std::string& line : lines) {
    if (Contains(line, "Output #")) output = true;
    if (!output && !measured.hasAudio && Contains(line, "Stream #") && Contains(line, "Audio:")) {
      measured.hasAudio = true;
      measured.sampleRate = SampleRateOf(line);
    }
    ReadLoudnessKeys(line, measured);
  }
  measured.inputSeconds = InputDurationFromReport(lines);
  return measured;
}

std::vector<LoudnessMeasurement> LoudnessReportsFromLog(const std::vector<std::string>& lines) {
  std::vector<LoudnessMeasurement> reports;
  for (const std::string& line : lines) {
    // Each report starts with its input_i.
    if (line.find("\"input_i\"") != std::string::npos) reports.emplace_back();
    if (!reports.empty()) ReadLoudnessKeys(line, reports.back());
  }
  return reports;
}

bool ReadLoudnessNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(number)) return false;
  value = number;
  return true;
}

std::string ChapterFileText(const std::string& ansiName, int seconds) {
  if (seconds < 0) seconds = 0;
  std::string text = ";FFMETADATA1\r\n";
  text += "title=" + ansiName + "\r\n\r\n";
  int chapter = 1;
  for (long long t = 0; t <= seconds; t += 600, ++chapter) {
    const long long e = t + 599 < seconds ? t + 599 : seconds;
    text += "[CHAPTER]\r\n";
    text += "TIMEBASE=1/1000\r\n";
    text += "START=" + std::to_string(t) + "000\r\n";
    text += "END=" + std::to_string(e) + (e == seconds ? "000" : "999") + "\r\n";
    text += "TITLE=Chapter " + DecimalText(chapter) + "\r\n\r\n";
  }
  text += "[STREAM]\r\n";
  text += "title=" + ansiName + "\r\n";
  return text;
}

std::wstring ProbeTempFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  DWORD length = GetTempPathW(MAX_PATH + 2, buffer);
  std::wstring folder;
  if (length > MAX_PATH + 1) {
    folder.assign(length, L'\0');
    length = GetTempPathW(length, folder.data());
    folder.resize(length < folder.size() ? length : 0);
  } else {
    folder.assign(buffer, length);
  }
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder;
}

std::string ProbeTempFolderAnsi() {
  char buffer[1026] = {};
  const DWORD length = GetTempPathA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return {};
  std::string folder(buffer, length);
  if (folder.back() != '\\') folder += '\\';
  return folder;
}
