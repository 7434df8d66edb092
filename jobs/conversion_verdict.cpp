#include "jobs/conversion_verdict.h"

#include <cmath>

#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/command_builder.h"
#include "jobs/job_failure_note.h"
#include "jobs/number_text.h"
#include "jobs/output_length.h"
#include "jobs/probe_reports.h"

namespace {

std::wstring OutputName() {
  std::wstring name = outputPath;
  if (!name.empty() && name.back() == L'"') name.pop_back();
  const size_t slash = name.find_last_of(L"\\/\"");
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}

// Lengths the log cannot give (no report, "N/A") are not judged.
bool LengthRejected(const std::vector<std::string>& log) {
  const double asked = AskedOutputSeconds(commandLine, InputDurationFromReport(log));
  if (asked < 0) return false;
  const double written = WrittenSecondsFromReport(log);
  if (written < 0 || !IsShortOutput(asked, written)) return false;
  const std::wstring name = OutputName();
  SetJobFailureNote(UiText(TextId::DurationNoteOutput) + name +
                    UiText(TextId::DurationNoteLasts) + OneDecimalText(written) +
                    UiText(TextId::DurationNoteAskedFor) +
                    OneDecimalText(asked) + L" s.");
  return true;
}

// -R128: each loudnorm of the conversion reports what it wrote; more than
// 1 LU off the target is a failed file. A test run writes only 15 s of what
// was measured, so its level is not judged.
bool LoudnessRejected(const std::vector<std::string>& log) {
  if (!loudnessMark || testRun) return false;
  for (const LoudnessMeasurement& pass : LoudnessReportsFromLog(log)) {
    double written = 0;
    const bool known = ReadLoudnessNumber(pass.outputI, written);
    if (known && std::fabs(written - loudnessTarget) <= 1) continue;
    SetJobFailureNote(UiText(TextId::LoudnessNoteOf) + OutputName() + L": " +
                      (known ? OneDecimalText(written) : AnsiToWide(pass.outputI)) + L" LUFS (" +
                      AnsiToWide(pass.normalizationType) + L"), " +
                      UiText(TextId::LoudnessNoteTarget) + OneDecimalText(loudnessTarget) + L" LUFS.");
    return true;
  }
  return false;
}

}  // namespace

int JudgeConversion(const std::vector<std::string>& log) {
  if (LengthRejected(log) || LoudnessRejected(log)) return kOutputRejected;
  return 0;
}
