#include "jobs/conversion_verdict.h"

#include "core/text.h"
#include "jobs/command_builder.h"
#include "jobs/file_job_run.h"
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
  SetJobFailureNote(PickText(L"The output ", L"Die Ausgabe ") + name +
                    PickText(L" lasts ", L" dauert ") + SecondsText(written) +
                    PickText(L" s; the command asked for ", L" s; verlangt waren ") +
                    SecondsText(asked) + L" s.");
  return true;
}

}  // namespace

int JudgeConversion(const std::vector<std::string>& log) {
  if (LengthRejected(log)) return kOutputRejected;
  return 0;
}
