// Reading what FFmpeg wrote to its redirected standard error during a probe,
// and the texts the probes make from it. Kept apart from the FFmpeg runs so
// the rules can be checked on saved output.
#pragma once
#include <string>
#include <vector>

// The file's lines as a text-mode read with a buffer of `capacity` bytes
// gives them (CR LF read as LF; a longer line comes in pieces), each without
// its line end. A missing file gives no lines.
std::vector<std::string> ReadReportLines(const std::wstring& path, size_t capacity);

// Seconds of the last "Duration: " or "DURATION-eng" line (0 when none);
// appends a letter code and a thin space per recognised audio stream.
int DurationFromReport(const std::vector<std::string>& lines, std::string& letters);

// Counts the stream lines of the kind ("Audio: " or "Subtitle: ") and fills
// the first eight entries of both tables.
int StreamsFromReport(const std::vector<std::string>& lines, const std::string& kindMarker,
                      std::string languages[8], std::string extensions[8]);

// FFmpeg's log of a conversion: the length of its (first) input as the
// input's "Duration: " line gives it, and the length written, from the
// "time=" of the last progress line. -1 when the log has none (or "N/A"),
// and for a length FFmpeg only estimated from the bit rate.
double InputDurationFromReport(const std::vector<std::string>& lines);
double WrittenSecondsFromReport(const std::vector<std::string>& lines);

// "-af \"volume=G.GdB\"" for the last "max_volume" line; empty when none.
std::string VolumeFilterFromReport(const std::vector<std::string>& lines);

// What loudnorm's analysis (print_format=json) reported, as FFmpeg printed
// the numbers, and the sample rate of the input's first audio stream.
struct LoudnessMeasurement {
  bool hasAudio = false;  // the input lists an audio stream
  std::string inputI, inputTp, inputLra, inputThresh, targetOffset;
  std::string outputI, normalizationType;  // what the pass made of it ("linear", "dynamic")
  std::string sampleRate;  // "44100"; empty when the stream line has none
  double inputSeconds = -1;  // the input's "Duration: "
  // All five values there and finite (silence measures "-inf").
  bool Usable() const;
};
LoudnessMeasurement LoudnessFromReport(const std::vector<std::string>& lines);
// Every loudnorm report of a log (one per audio stream the filter ran on).
std::vector<LoudnessMeasurement> LoudnessReportsFromLog(const std::vector<std::string>& lines);
// A number as loudnorm prints it; false for "-inf", "inf" and anything else.
bool ReadLoudnessNumber(const std::string& text, double& value);

// The FFmpeg metadata file with a chapter every ten minutes up to `seconds`.
std::string ChapterFileText(const std::string& ansiName, int seconds);

// The user's temporary folder, with a backslash.
std::wstring ProbeTempFolder();
std::string ProbeTempFolderAnsi();
