#include "jobs/probe_reports.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// "44100" of "Stream #0:0(und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo".
std::string SampleRateOf(const std::string& line) {
  const size_t hz = line.find(" Hz");
  if (hz == std::string::npos) return {};
  size_t start = hz;
  while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') --start;
  return line.substr(start, hz - start);
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The whole number at `at`; false when none. `at` moves past it.
bool ReadCount(const std::string& text, size_t& at, long long& value) {
  if (at >= text.size() || !IsDigitChar(text[at])) return false;
  value = 0;
  while (at < text.size() && IsDigitChar(text[at])) value = value * 10 + (text[at++] - '0');
  return true;
}

// "#F:S" at `at` (the '#'): file and stream; `at` moves past it.
bool ReadStreamId(const std::string& text, size_t& at, int& file, int& stream) {
  long long f = 0, s = 0;
  if (at >= text.size() || text[at] != '#') return false;
  ++at;
  if (!ReadCount(text, at, f) || at >= text.size() || text[at] != ':') return false;
  ++at;
  if (!ReadCount(text, at, s)) return false;
  file = static_cast<int>(f);
  stream = static_cast<int>(s);
  return true;
}

std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The kind of a stream line, "Stream #0:1[0x2](eng): Audio: aac ..." (ids
// and languages as FFmpeg 4.1 to 7.1 print them): "audio"; empty when the
// line is none.
bool StreamLineKind(const std::string& line, int& stream, std::string& kind) {
  const size_t marker = line.find("Stream #");
  if (marker == std::string::npos) return false;
  size_t at = marker + 7;
  int file = 0;
  if (!ReadStreamId(line, at, file, stream)) return false;
  while (at < line.size() && (line[at] == '[' || line[at] == '(')) {
    const size_t close = line.find(line[at] == '[' ? ']' : ')', at);
    if (close == std::string::npos) return false;
    at = close + 1;
  }
  if (line.compare(at, 2, ": ") != 0) return false;
  at += 2;
  const size_t colon = line.find(':', at);
  if (colon == std::string::npos || colon == at) return false;
  kind = LowerCase(line.substr(at, colon - at));
  return kind.find(' ') == std::string::npos;
}

// The number in front of `word` ("131 packets muxed"); -1 when none.
long long CountBefore(const std::string& line, const char* word) {
  const size_t at = line.find(word);
  if (at == std::string::npos || at < 2) return -1;
  size_t start = at - 1;  // the blank
  while (start > 0 && IsDigitChar(line[start - 1])) --start;
  long long value = -1;
  return ReadCount(line, start, value) ? value : -1;
}

OutputStreamReport& StreamAt(std::vector<OutputStreamReport>& streams, int index) {
  if (static_cast<size_t>(index) >= streams.size()) streams.resize(index + 1);
  return streams[index];
}

}  // namespace

std::vector<OutputStreamReport> OutputStreamsFromReport(const std::vector<std::string>& lines) {
  std::vector<OutputStreamReport> streams;
  bool mapping = false, output = false;
  for (const std::string& line : lines) {
    if (line.find("Stream mapping:") != std::string::npos) mapping = true;
    if (line.find("Output #0") != std::string::npos) {
      output = true;
      mapping = false;
    }
    if (line.find("Output #1") != std::string::npos) output = false;
    // "  Stream #0:1 -> #0:1 (aac (native) -> aac (native))", "(copy)"
    const size_t arrow = line.find(" -> #");
    if (mapping && arrow != std::string::npos) {
      size_t from = line.find("Stream #"), to = arrow + 4;
      int inFile = 0, inStream = 0, outFile = 0, outStream = 0;
      if (from != std::string::npos && from < arrow) {
        from += 7;
        if (ReadStreamId(line, from, inFile, inStream) && ReadStreamId(line, to, outFile, outStream) &&
            outFile == 0) {
          OutputStreamReport& stream = StreamAt(streams, outStream);
          stream.input = inFile == 0 ? inStream : -1;
          stream.copied = line.find("(copy)", to) != std::string::npos;
        }
      }
      continue;
    }
    // The closing statistics: "Output stream #0:0 (video): 0 packets muxed (0 bytes);"
    const size_t stat = line.find("Output stream #");
    if (stat != std::string::npos) {
      size_t at = stat + 14;
      int file = 0, index = 0;
      if (!ReadStreamId(line, at, file, index) || file != 0) continue;
      const size_t open = line.find('(', at), close = line.find(')', at);
      OutputStreamReport& stream = StreamAt(streams, index);
      if (open != std::string::npos && close != std::string::npos && open < close)
        stream.kind = LowerCase(line.substr(open + 1, close - open - 1));
      stream.packets = CountBefore(line, " packets muxed");
      continue;
    }
    int index = 0;
    std::string kind;
    if (output && StreamLineKind(line, index, kind)) {
      OutputStreamReport& stream = StreamAt(streams, index);
      if (stream.kind.empty()) stream.kind = kind;
      // FFmpeg 4.1 does not say "(attached pic)" of a cover; its codec does.
      static const char* const pictures[] = {"Video: mjpeg", "Video: png", "Video: bmp", "Video: gif",
                                             "Video: webp", "Video: tiff", "(attached pic)"};
      for (const char* picture : pictures)
        if (line.find(picture) != std::string::npos) stream.picture = true;
    }
  }
  return streams;
}

long long InputPacketsFromReport(const std::vector<std::string>& lines, int stream) {
  for (const std::string& line : lines) {
    const size_t stat = line.find("Input stream #");
    if (stat == std::string::npos) continue;
    size_t at = stat + 13;
    int file = 0, index = 0;
    if (ReadStreamId(line, at, file, index) && file == 0 && index == stream)
      return CountBefore(line, " packets read");
  }
  return -1;
}

std::wstring LoudnessMeter(int stream) {
  // The frame lines go to "verbose", so the report holds the summary only.
  return L"ebur128@a" + std::to_wstring(stream) + L"=peak=true:framelog=verbose";
}

namespace {

// The number after `label` at the start of a summary line ("    I:  -23.0 LUFS").
bool SummaryValue(const std::string& line, const char* label, double& value) {
  const size_t start = line.find_first_not_of(" \t");
  const size_t length = std::strlen(label);
  if (start == std::string::npos || line.compare(start, length, label) != 0) return false;
  const char* text = line.c_str() + start + length;
  char* end = nullptr;
  const double number = std::strtod(text, &end);
  if (end == text || std::isnan(number)) return false;
  value = number;
  return true;
}

}  // namespace

LoudnessMeasurement LoudnessFromReport(const std::vector<std::string>& lines) {
  LoudnessMeasurement measured;
  bool output = false;  // the null output's stream lines come after "Output #"
  long long current = -1;  // the stream whose summary is being read
  bool truePeakPart = false, haveI = false;
  for (const std::string& line : lines) {
    if (Contains(line, "Output #")) output = true;
    if (!output && Contains(line, "Stream #") && Contains(line, "Audio:")) {
      measured.hasAudio = true;
      measured.sampleRates.push_back(SampleRateOf(line));
    }
    const size_t meter = line.find("ebur128@a");
    if (meter != std::string::npos) {
      // Each summary starts on its instance's line; frame lines end it.
      size_t at = meter + 9;
      long long stream = -1;
      current = line.find("Summary:", at) != std::string::npos && ReadCount(line, at, stream) && stream < 64
                    ? stream : -1;
      truePeakPart = haveI = false;
      if (current >= 0 && static_cast<size_t>(current) >= measured.streams.size())
        measured.streams.resize(current + 1);
      continue;
    }
    if (current < 0) continue;
    StreamLoudness& stream = measured.streams[current];
    if (line.find("True peak:") != std::string::npos) truePeakPart = true;
    else if (line.find("peak:") != std::string::npos) truePeakPart = false;  // "Sample peak:"
    double value = 0;
    if (SummaryValue(line, "I:", value)) {
      stream.integrated = value;
      haveI = true;
    } else if (truePeakPart && SummaryValue(line, "Peak:", value)) {
      stream.truePeak = value;
      stream.measured = haveI;
      current = -1;
    }
  }
  measured.inputSeconds = InputDurationFromReport(lines);
  return measured;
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
