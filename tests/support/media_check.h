// Checking outputs with FFmpeg.exe: the streams of a file as FFmpeg lists
// them, and the loudness its ebur128 filter measures.
#pragma once
#include <string>
#include <vector>

struct Stream {
  std::string kind;      // Video, Audio, Subtitle, Data
  std::string codec;
  std::string language;  // the tag in parentheses, empty when none
  std::string size;      // WxH for video
};

struct Probe {
  bool ok = false;
  std::string container;
  double seconds = 0;
  std::vector<Stream> streams;
  std::string raw;
  std::vector<Stream> Of(const std::string& kind) const;
};

Probe ProbeFile(const std::wstring& path);

// Integrated loudness (LUFS) and true peak (dBTP) of an audio stream (the
// first; `stream` counts from 0), after the filters `before` (empty, or
// ending with a comma); ok false when FFmpeg printed no summary.
struct Loudness {
  bool ok = false;
  double integrated = 0;
  double truePeak = 0;
  std::string raw;
};
Loudness MeasureWithEbur128(const std::wstring& path, int stream = 0, const std::wstring& before = L"");
