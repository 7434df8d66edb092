/*
 * Reads the log afresh on each call to work out a share, which ProgressText combines with the run
 * time; no state is kept between calls.
 */
#include "jobs/conversion_progress.h"

#include <cstdio>
#include <vector>

#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/output_length.h"
#include "jobs/probe_reports.h"

double ConversionShare(const std::wstring& logPath, const std::wstring& command) {
  if (logPath.empty()) return -1;
  const std::vector<std::string> lines = ReadReportLines(logPath, std::string::npos);
  const double asked = AskedOutputSeconds(command, InputDurationFromReport(lines));
  const double written = WrittenSecondsFromReport(lines);
  if (asked <= 0 || written < 0) return -1;
  // Capped at 1, so the time left in ProgressText cannot turn negative.
  return written >= asked ? 1.0 : written / asked;
}

std::wstring ProgressText(double share, double secondsRunning) {
  wchar_t text[96];
  const int percent = static_cast<int>(share * 100);
  // Keeps a share of 0 out of the division below.
  if (share < 0.01 || secondsRunning < 1) {
    std::swprintf(text, 96, UiText(TextId::ProgressDone), percent);
    return text;
  }
  // Assumes a steady pace: 60 s at share 0.25 leave 60 * 0.75 / 0.25 = 180, shown as 3:00.
  const long left = static_cast<long>(secondsRunning * (1 - share) / share + 0.5);
  wchar_t time[32];
  if (left >= 3600)
    std::swprintf(time, 32, L"%ld:%02ld:%02ld", left / 3600, left / 60 % 60, left % 60);
  else
    std::swprintf(time, 32, L"%ld:%02ld", left / 60, left % 60);
  std::swprintf(text, 96, UiText(TextId::ProgressDoneTimeLeft), percent, time);
  return text;
}
