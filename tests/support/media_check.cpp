/*
 * Gets its facts by running FFmpeg and matching regular expressions against what it prints.
 * ProbeFile reads the stream list into a Probe, from which Of picks the streams of one kind;
 * MeasureWithEbur128 sends one audio stream through a filter and reads the figures at the end.
 * Both keep the full text in raw, so a caller can show it when ok stays false.
 */
#include "support/media_check.h"

#include <regex>

#include "support/paths.h"
#include "support/processes.h"

std::vector<Stream> Probe::Of(const std::string& kind) const {
  std::vector<Stream> found;
  for (const Stream& s : streams)
    if (s.kind == kind) found.push_back(s);
  return found;
}

Probe ProbeFile(const std::wstring& path) {
  Probe probe;
  // With an input and no output FFmpeg lists the streams and then fails, so the exit code says
  // nothing here; ok rests on the container name.
  ProgramResult run = RunFfmpegTool(L"-hide_banner -i " + Quoted(path));
  probe.raw = run.output;
  std::smatch m;
  if (std::regex_search(run.output, m, std::regex("Input #0, (.+), from"))) probe.container = m[1];
  // "00:01:02.50" gives 0 + 60 + 2.5 = 62.5; a duration of "N/A" does not match and leaves 0.
  if (std::regex_search(run.output, m, std::regex("Duration: (\\d+):(\\d+):(\\d+\\.\\d+)")))
    probe.seconds = std::stoi(m[1]) * 3600 + std::stoi(m[2]) * 60 + std::stod(m[3]);
  // 4.1 writes "Stream #0:1(eng): Audio", 5.x and later "Stream #0:1[0x2](eng): Audio".
  const std::regex line("Stream #0:\\d+(\\[\\w+\\])?(\\((\\w+)\\))?(\\[\\w+\\])?: (\\w+): (\\w+)([^\\r\\n]*)");
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), line);
       it != std::sregex_iterator(); ++it) {
    Stream s;
    s.language = (*it)[3];
    s.kind = (*it)[5];
    s.codec = (*it)[6];
    std::smatch size;
    const std::string rest = (*it)[7];
    // Two digits are needed before the x, so a codec tag like 0x31637661 is not taken for a size.
    if (s.kind == "Video" && std::regex_search(rest, size, std::regex(", (\\d{2,5}x\\d{2,5})")))
      s.size = size[1];
    probe.streams.push_back(s);
  }
  probe.ok = !probe.container.empty();
  return probe;
}

Loudness MeasureWithEbur128(const std::wstring& path, int stream, const std::wstring& before) {
  Loudness loudness;
  const ProgramResult run = RunFfmpegTool(L"-hide_banner -nostats -i " + Quoted(path) + L" -map 0:a:" +
                                          std::to_wstring(stream) + L" -af \"" + before +
                                          L"ebur128=peak=true\" -f null NUL");
  loudness.raw = run.output;
  // The filter also prints running values, so the search for figures starts at the last summary. A
  // figure of "-inf" does not match, and ok stays false.
  const size_t summary = run.output.rfind("Summary:");
  if (summary == std::string::npos) return loudness;
  const std::string tail = run.output.substr(summary);
  std::smatch i, peak;
  if (!std::regex_search(tail, i, std::regex("I:\\s+(-?[0-9.]+) LUFS")) ||
      !std::regex_search(tail, peak, std::regex("Peak:\\s+(-?[0-9.]+) dBFS")))
    return loudness;
  loudness.integrated = std::stod(i[1]);
  loudness.truePeak = std::stod(peak[1]);
  loudness.ok = true;
  return loudness;
}
