// FFmpeg's own log of a conversion, asked for through its FFREPORT variable:
// the console still shows FFmpeg's progress, and afterwards the log tells
// what was read and what was written, without another FFmpeg run.
#pragma once
#include <string>
#include <vector>

struct ConversionReport {
  std::wstring path;  // empty when the log cannot be asked for
  bool hadVariable = false;
  std::wstring previous;  // the user's own FFREPORT, put back afterwards
};

// Sets FFREPORT for the FFmpeg started next.
ConversionReport StartConversionReport();
// The log of the conversion started last and not yet ended (empty for none):
// what a run one after the other shows its progress from.
std::wstring RunningConversionLog();
// Puts FFREPORT back at once (the child started has its own copy), so
// the next child can be given a log of its own while this one runs.
void PutBackReportVariable(const ConversionReport& report);
// Puts FFREPORT back, reads the log and removes it.
std::vector<std::string> EndConversionReport(const ConversionReport& report);
