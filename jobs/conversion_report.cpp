#include "jobs/conversion_report.h"

#include <windows.h>

#include "core/files.h"
#include "core/text.h"
#include "jobs/probe_reports.h"

namespace {

constexpr const wchar_t* kVariable = L"FFREPORT";

std::wstring runningLog;

// FFmpeg opens the log by its 8-bit name: the folder's short form, when the
// long one holds characters the ANSI code page lacks.
std::wstring AnsiSafeFolder() {
  std::wstring folder = ProbeTempFolder();
  if (AnsiToWide(WideToAnsi(folder)) == folder) return folder;
  wchar_t shortPath[MAX_PATH + 2] = {};
  const DWORD length = GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH + 2);
  if (length == 0 || length > MAX_PATH + 1) return {};
  folder.assign(shortPath, length);
  return AnsiToWide(WideToAnsi(folder)) == folder ? folder : std::wstring();
}

// The path as one value of FFREPORT: in single quotes (a quote closed,
// escaped and opened again), % doubled for FFmpeg's name template.
std::wstring QuotedForReport(const std::wstring& path) {
  std::wstring value = L"'";
  for (wchar_t c : path) {
    if (c == L'\'') value += L"'\\''";
    else if (c == L'%') value += L"%%";
    else value += c;
  }
  return value + L"'";
}

}  // namespace

ConversionReport StartConversionReport() {
  ConversionReport report;
  const std::wstring folder = AnsiSafeFolder();
  if (folder.empty()) return report;
  report.path = folder + ProcessUniqueName(L"conversion.log");
  const DWORD needed = GetEnvironmentVariableW(kVariable, nullptr, 0);
  if (needed > 0) {
    report.hadVariable = true;
    report.previous.assign(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(kVariable, report.previous.data(), needed);
    report.previous.resize(length < needed ? length : 0);
  }
  // Level 40 (verbose): the input's description, the progress and, at the
  // end, the packets written per stream.
  const std::wstring value = L"file=" + QuotedForReport(report.path) + L":level=40";
  SetEnvironmentVariableW(kVariable, value.c_str());
  runningLog = report.path;
  return report;
}

std::wstring RunningConversionLog() { return runningLog; }

void PutBackReportVariable(const ConversionReport& report) {
  if (report.path.empty()) return;
  SetEnvironmentVariableW(kVariable, report.hadVariable ? report.previous.c_str() : nullptr);
}

std::vector<std::string> EndConversionReport(const ConversionReport& report) {
  if (report.path.empty()) return {};
  PutBackReportVariable(report);
  if (runningLog == report.path) runningLog.clear();
  // Progress lines share one line of the log: no limit on a line's length.
  std::vector<std::string> lines = ReadReportLines(report.path, std::string::npos);
  DeleteFileW(report.path.c_str());
  return lines;
}
