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

// FFmpeg's log of a conversion at level "verbose": each output stream, its
// kind ("video", "audio", "subtitle", ...), the stream of input 0 it was
// made from and whether it was copied ("Stream mapping:"), and the packets
// the muxer wrote into the file (the closing statistics; -1 when the log
// does not say).
struct OutputStreamReport {
  std::string kind;
  int input = -1;
  bool copied = false;
  long long packets = -1;
  bool picture = false;  // a still picture (a cover: "(attached pic)", or a picture codec)
};
std::vector<OutputStreamReport> OutputStreamsFromReport(const std::vector<std::string>& lines);
// The packets FFmpeg read of input 0's stream `stream`; -1 when not said.
long long InputPacketsFromReport(const std::vector<std::string>& lines, int stream);

// Loudness by FFmpeg's ebur128 filter, one instance per audio stream, each
// named after its stream so that its summary tells which one it measured.
// The filter (with its options) measuring audio stream `stream` (0, 1, ...).
std::wstring LoudnessMeter(int stream);
// ebur128's absolute gate: a stream without a block above it measures this.
constexpr double kLoudnessGate = -70;
struct StreamLoudness {
  bool measured = false;  // its summary gave both values
  double integrated = kLoudnessGate;  // LUFS
  double truePeak = 0;                // dBTP
  bool BelowGate() const { return integrated <= kLoudnessGate + 0.05; }
};
struct LoudnessMeasurement {
  bool hasAudio = false;  // the input lists an audio stream
  std::vector<std::string> sampleRates;  // of the input's audio streams, in order ("44100", or empty)
  std::vector<StreamLoudness> streams;   // by audio stream; as many as were measured
  double inputSeconds = -1;              // the input's "Duration: "
  // Stream `stream` has a complete summary.
  bool Measured(size_t stream) const { return stream < streams.size() && streams[stream].measured; }
};
LoudnessMeasurement LoudnessFromReport(const std::vector<std::string>& lines);

// The FFmpeg metadata file with a chapter every ten minutes up to `seconds`.
std::string ChapterFileText(const std::string& ansiName, int seconds);

// The user's temporary folder, with a backslash.
std::wstring ProbeTempFolder();
std::string ProbeTempFolderAnsi();
