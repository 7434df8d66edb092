#include "jobs/media_probes.h"

#include <vector>

#include "core/files.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/console_runner.h"
#include "jobs/probe_reports.h"
#include "jobs/run_folder.h"
#include "jobs/runs_ahead.h"

// FFmpeg is started directly, its standard error going into the report file
// by an inherited handle: a name with %, ^, &, ! or parentheses never passes
// through cmd.exe, where it could be expanded or end the command.

namespace {

// An input and no usable output: FFmpeg describes the input and stops with an
// error, so a non-zero exit code is the normal end.
std::wstring DescribeInputCommand(const std::wstring& filePath) {
  return L"FFmpeg.exe -y -i \"" + filePath + L"\" -an -vn -sn -dn null NUL";
}

using ProbeRun = RunResult;

ProbeRun RunProbeOnce(HWND owner, const ReportedRun& probe) {
  const std::wstring report = RunReportFolder() + ProcessUniqueName(probe.reportName);
  ProbeRun run;
  run.exitCode = RunConsoleJobToFile(owner, probe.command, probe.title, probe.fillAttribute,
                                     probe.showState, report);
  run.lines = ReadReportLines(report, probe.capacity);
  DeleteFileW(report.c_str());
  return run;
}

// One probe with its standard error in a report of this process's own, read
// whole once FFmpeg has ended and then removed. FFmpeg always writes its
// banner first, so a run that left an empty report never ran FFmpeg, whatever
// its exit code (seen on a loaded machine: 0, or a start-up failure): it is
// tried once more before its result counts. A refresh may have made the run
// ahead already (with its retry): then its result is taken.
ProbeRun RunProbe(HWND owner, const ReportedRun& probe) {
  ProbeRun run;
  if (TakeRunAhead(probe, run.exitCode, run.lines)) return run;
  run = RunProbeOnce(owner, probe);
  if (run.lines.empty()) run = RunProbeOnce(owner, probe);
  return run;
}

ReportedRun Probe(const std::wstring& command, const wchar_t* title, WORD fillAttribute,
                  WORD showState, const wchar_t* reportName, size_t capacity) {
  return ReportedRun{command, title, fillAttribute, showState, reportName, capacity};
}

// A describing run ends with an error when FFmpeg read the input; ending
// with 0, or leaving no report even when tried again, FFmpeg did not run.
bool ProbeFailed(const ProbeRun& run) { return run.exitCode == 0 || run.lines.empty(); }

void ReportFailedProbe(HWND owner, const wchar_t* caption, const std::wstring& filePath) {
  ReportFailure(owner, L"ERROR", caption, MB_OK, kRefreshItemsWithoutData, FileNameOfPath(filePath));
}

// FFmpeg ran but could read nothing of the file (empty, not media, a broken
// index): it then names no stream of it. The window lists such a file
// without its data, as ever; a refresh run counts it as lacking its data.
bool StreamsWereNamed(const ProbeRun& run) {
  for (const std::string& line : run.lines)
    if (line.find("Stream #") != std::string::npos) return true;
  return false;
}

void ReportUnreadableFile(const wchar_t* caption, const std::wstring& filePath) {
  ReportMissingItemData(caption, FileNameOfPath(filePath), L"ERROR");
}

}  // namespace

ReportedRun DurationProbeRun(const std::wstring& filePath) {
  return Probe(DescribeInputCommand(filePath), L"FFmpeg - Detecting Duration", 0x2F, SW_HIDE,
               L"duration.txt", 1024);
}

ReportedRun StreamsProbeRun(const std::wstring& filePath) {
  return Probe(DescribeInputCommand(filePath), L"FFmpeg - Detecting Streams", 0x2F, SW_HIDE,
               L"tavixStreams.txt", 4096);
}

ReportedRun ExtractionRun(const std::wstring& command, const wchar_t* title) {
  return Probe(command, title, 0x1F, SW_HIDE, L"extraction.txt", 4096);
}

DurationProbe ProbeDuration(HWND owner, const std::wstring& filePath) {
  DurationProbe probe;
  const ProbeRun run = RunProbe(owner, DurationProbeRun(filePath));
  if (ProbeFailed(run)) {
    ReportFailedProbe(nullptr, L"Detecting Duration", filePath);
    return probe;
  }
  if (!StreamsWereNamed(run)) ReportUnreadableFile(L"Detecting Duration", filePath);
  probe.seconds = DurationFromReport(run.lines, probe.audioLetters);
  return probe;
}

StreamsProbe ProbeStreams(HWND owner, const char* kindMarker, const std::wstring& filePath) {
  StreamsProbe probe;
  const ProbeRun run = RunProbe(owner, StreamsProbeRun(filePath));
  if (ProbeFailed(run)) {
    ReportFailedProbe(owner, L"Detecting Streams", filePath);
    return probe;
  }
  if (!StreamsWereNamed(run)) ReportUnreadableFile(L"Detecting Streams", filePath);
  probe.count = StreamsFromReport(run.lines, kindMarker ? kindMarker : "", probe.languages,
                                  probe.extensions);
  return probe;
}

RunResult RunReported(HWND owner, const ReportedRun& run) { return RunProbe(owner, run); }

ReportedRun VolumeDetectRun(const std::wstring& filePath) {
  const std::wstring command = L"FFmpeg.exe -y -i \"" + filePath +
                               L"\" -af \"[0:a] volumedetect\" -vn -sn -dn -f null NUL";
  return Probe(command, L"FFmpeg [Audio: normalize] - Detect Audio Volume ", 0x2F, SW_SHOWNOACTIVATE,
               L"volumedetect.txt", 10214);
}

std::wstring VolumeGainOf(const RunResult& run) {
  if (run.exitCode != 0) return {};
  const std::string filter = VolumeFilterFromReport(run.lines);
  if (filter.empty()) return {};
  return AnsiToWide(filter);
}

std::wstring DetectVolumeGain(HWND owner, const std::wstring& filePath) {
  return VolumeGainOf(RunProbe(owner, VolumeDetectRun(filePath)));
}

std::wstring VolumeLineShown(const std::wstring& gain) {
  return gain + L"\u00A0\u00B6\u00A0" + UiText(TextId::VolumeCorrection);
}

namespace {

// FFmpeg measuring audio streams 0.. of the file, stream K after chains[K].
std::wstring LoudnessCommand(const std::wstring& filePath, const std::vector<std::wstring>& chains) {
  // Each stream its own meter; a specifier that matches no stream is unused.
  std::wstring command = L"FFmpeg.exe -y -i \"" + filePath + L"\" -map 0:a ";
  for (size_t k = 0; k < chains.size(); ++k)
    command += L"-filter:a:" + std::to_wstring(k) + L" \"" + chains[k] +
               LoudnessMeter(static_cast<int>(k)) + L"\" ";
  return command + L"-vn -sn -dn -f null NUL";
}

}  // namespace

ReportedRun LoudnessRun(const std::wstring& filePath, const std::vector<std::wstring>& chains,
                        const wchar_t* title, bool shown) {
  return Probe(LoudnessCommand(filePath, chains), title, 0x2F, shown ? SW_SHOWNOACTIVATE : SW_HIDE,
               L"loudness.txt", 10214);
}

std::vector<std::string> ReadBackFile(HWND window, const std::wstring& filePath, size_t audioStreams) {
  if (audioStreams == 0)
    return RunProbe(window, Probe(DescribeInputCommand(filePath), L"FFmpeg - Check Output", 0x2F, SW_HIDE,
                                  L"written.txt", 4096))
        .lines;
  return RunProbe(window, Probe(LoudnessCommand(filePath, std::vector<std::wstring>(audioStreams)),
                                L"FFmpeg [Audio: R128] - Check Loudness ", 0x2F, SW_HIDE, L"written.txt", 10214))
      .lines;
}

bool RunExtraction(HWND window, const std::wstring& command, const wchar_t* title,
                   const char* streamMarker) {
  const ProbeRun run = RunProbe(window, ExtractionRun(command, title));
  if (run.lines.empty()) return false;
  if (run.exitCode == 0) return true;
  std::string languages[8], extensions[8];
  return StreamsFromReport(run.lines, streamMarker, languages, extensions) == 0;
}

std::string WriteChapterFile(const std::wstring& file) {
  int seconds = ProbeDuration(nullptr, sourceFolder + file).seconds;
  if (seconds < 0) seconds = 0;
  const std::string path = ProbeTempFolderAnsi() + WideToAnsi(ProcessOwnName(L"metadata.txt"));
  // One that cannot be written whole is none: FFmpeg then reports the missing input.
  WriteWholeFile(AnsiToWide(path), ChapterFileText(WideToAnsi(file), seconds));
  return path;
}
