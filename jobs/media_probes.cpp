#include "jobs/media_probes.h"

#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/console_runner.h"
#include "jobs/probe_reports.h"
#include "mainwindow/control_ids.h"

std::string streamLanguages[8];
std::string streamExtensions[8];
std::string audioLanguageLetters;

// FFmpeg is started directly, its standard error going into the report file
// by an inherited handle: a name with %, ^, &, ! or parentheses never passes
// through cmd.exe, where it could be expanded or end the command.

namespace {

// An input and no usable output: FFmpeg describes the input and stops with an
// error, so a non-zero exit code is the normal end.
std::wstring DescribeInputCommand(const std::wstring& filePath) {
  return L"FFmpeg.exe -y -i \"" + filePath + L"\" -an -vn -sn -dn null NUL";
}

}  // namespace

int ProbeDuration(HWND owner, const std::wstring& filePath) {
  const std::wstring report = ProbeTempFolder() + L"duration.txt";
  const int exitCode = RunConsoleJobToFile(owner, DescribeInputCommand(filePath),
                                           L"FFmpeg - Detecting Duration", 0x2F, SW_HIDE, report);
  if (exitCode == 0) {
    MessageBoxW(nullptr, L"ERROR", L"Detecting Duration", MB_OK);
    return 0;
  }
  // The report stays in the temporary folder.
  return DurationFromReport(ReadReportLines(report, 1024), audioLanguageLetters);
}

int ProbeStreams(HWND owner, const char* kindMarker, const std::wstring& filePath) {
  const std::wstring report = ProbeTempFolder() + L"tavixStreams.txt";
  const int exitCode = RunConsoleJobToFile(owner, DescribeInputCommand(filePath),
                                           L"FFmpeg - Detecting Streams", 0x2F, SW_HIDE, report);
  if (exitCode == 0) {
    MessageBoxW(owner, L"ERROR", L"Detecting Streams", MB_OK);
    return 0;
  }
  const int count = StreamsFromReport(ReadReportLines(report, 4096), kindMarker ? kindMarker : "",
                                      streamLanguages, streamExtensions);
  DeleteFileW(report.c_str());
  return count;
}

std::wstring DetectVolumeGain(HWND window, const std::wstring& filePath) {
  const std::wstring report = ProbeTempFolder() + L"volumedetect.txt";
  const std::wstring command = L"FFmpeg.exe -y -i \"" + filePath +
                               L"\" -af \"[0:a] volumedetect\" -vn -sn -dn -f null NUL";
  const int exitCode =
      RunConsoleJobToFile(window, command, L"FFmpeg [Audio: normalize] - Detect Audio Volume ",
                          0x2F, SW_SHOWNOACTIVATE, report);
  if (exitCode != 0) return {};  // the report stays for a look
  const std::string filter = VolumeFilterFromReport(ReadReportLines(report, 10214));
  DeleteFileW(report.c_str());
  if (filter.empty()) return {};
  const std::wstring line = AnsiToWide(filter);
  const std::wstring shown = line + L"\u00A0\u00B6\u00A0" +
                             PickText(L"(Volume Correction)", L"(Lautst.-Korrektur)");
  SetDlgItemTextW(window, IDC_EXTRA, shown.c_str());
  return line;
}

std::wstring LoudnessFilterHead(const std::wstring& target) {
  return L"aformat=channel_layouts=stereo,loudnorm=I=" + target + L":TP=-1:LRA=20";
}

LoudnessMeasurement MeasureLoudness(HWND window, const std::wstring& filePath,
                                    const std::wstring& target, int& exitCode) {
  const std::wstring report = ProbeTempFolder() + L"loudnorm.txt";
  const std::wstring command = L"FFmpeg.exe -y -i \"" + filePath + L"\" -map 0:a:0 -af \"" +
                               LoudnessFilterHead(target) +
                               L":print_format=json\" -vn -sn -dn -f null NUL";
  exitCode = RunConsoleJobToFile(window, command, L"FFmpeg [Audio: R128] - Measure Loudness ", 0x2F,
                                 SW_SHOWNOACTIVATE, report);
  const LoudnessMeasurement measured = LoudnessFromReport(ReadReportLines(report, 10214));
  DeleteFileW(report.c_str());
  return measured;
}

std::string WriteChapterFile() {
  int seconds = ProbeDuration(nullptr, sourceFolder + currentFile);
  if (seconds < 0) seconds = 0;
  const std::string path = ProbeTempFolderAnsi() + "metadata.txt";
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;  // FFmpeg then reports the missing input
  WriteText(file, ChapterFileText(WideToAnsi(currentFile), seconds));
  CloseHandle(file);
  return path;
}
