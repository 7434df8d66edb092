#include "jobs/conversion_verdict.h"

#include <cmath>

#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/container_duration.h"
#include "jobs/job_failure_note.h"
#include "jobs/media_probes.h"
#include "jobs/number_text.h"
#include "jobs/output_length.h"
#include "jobs/probe_reports.h"

namespace {

std::wstring OutputFile(const JobBuild& job) {
  std::wstring path = job.outputPath;
  if (!path.empty() && path.front() == L'"') path.erase(0, 1);
  if (!path.empty() && path.back() == L'"') path.pop_back();
  return path;
}

std::wstring OutputName(const JobBuild& job) {
  const std::wstring path = OutputFile(job);
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring Seconds(double seconds) { return OneDecimalText(seconds) + L" s"; }

AskedLength AskedOf(const JobBuild& job, const std::vector<std::string>& log) {
  return AskedOutputLength(job.command, InputDurationFromReport(log));
}

// The whole source, neither cut nor sped up (a test run's -t 15 is a cut).
bool Uncut(const AskedLength& asked) {
  return asked.known && asked.cutStart <= 0 && std::fabs(asked.seconds - asked.sourceEnd) < 0.001;
}

struct Kind {
  const char* name;  // as the log names it
  TextId none;       // "holds no ..."
  TextId streams;
};
const Kind kKinds[] = {
    {"video", TextId::NoVideo, TextId::VideoStreams},
    {"audio", TextId::NoAudio, TextId::AudioStreams},
    {"subtitle", TextId::NoSubtitles, TextId::SubtitleStreams},
};

// A video or audio stream the command maps must hold packets (a cover
// picture need not); a subtitle stream only where the whole source was
// converted and its stream had some (a cut may hold no subtitle at all). Empty when nothing is missing, and
// where the log does not say.
std::wstring MissingStreams(const JobBuild& job, const std::vector<std::string>& log,
                           const AskedLength& asked) {
  const std::vector<OutputStreamReport> streams = OutputStreamsFromReport(log);
  for (const Kind& kind : kKinds) {
    const bool subtitles = std::string(kind.name) == "subtitle";
    int expected = 0, holding = 0;
    bool copied = false;
    for (const OutputStreamReport& stream : streams) {
      // A cover is sent once, at the start: a cut leaves it out.
      if (stream.kind != kind.name || stream.packets < 0 || stream.picture) continue;
      if (subtitles && !(Uncut(asked) && stream.input >= 0 &&
                         InputPacketsFromReport(log, stream.input) > 0))
        continue;
      ++expected;
      if (stream.packets > 0) ++holding;
      else copied = copied || stream.copied;
    }
    if (holding == expected) continue;
    std::wstring note;
    if (holding == 0) {
      note = UiText(TextId::DurationNoteOutput) + OutputName(job) + UiText(TextId::OutputHolds) +
             UiText(kind.none) + L".";
    } else {
      const int missing = expected - holding;
      note = UiText(TextId::OutputLacksHead) + OutputName(job) +
             UiText(missing == 1 ? TextId::OutputLacksOne : TextId::OutputLacksMany) + std::to_wstring(missing) +
             UiText(TextId::OutputLacksOfIts) + std::to_wstring(expected) + L" " +
             UiText(kind.streams) + L".";
    }
    if (copied && asked.known && asked.cutStart > 0)
      note += UiText(TextId::CopyCutKeyFrame) +
              Seconds(asked.cutStart) +
              UiText(TextId::CopyCutHoldsNone);
    return note;
  }
  return {};
}

std::wstring CutPastEnd(const JobBuild& job, const AskedLength& asked) {
  return UiText(TextId::DurationNoteOutput) + OutputName(job) +
         UiText(TextId::CutAfterEndStarts) +
         Seconds(asked.cutStart) +
         UiText(TextId::CutAfterEndSource) +
         Seconds(asked.sourceEnd) + L").";
}

bool Readable(const std::vector<std::string>& written) {
  for (const std::string& line : written)
    if (line.find("Input #0") != std::string::npos) return true;
  return false;
}

// -R128: each audio stream of the written file within 1 LU of the target,
// its true peak at most -1 dBTP.
std::wstring OffTheTarget(const JobBuild& job, const std::vector<std::string>& written,
                         size_t audioStreams) {
  const LoudnessMeasurement measured = LoudnessFromReport(written);
  for (size_t k = 0; k < audioStreams; ++k) {
    const std::wstring head = UiText(TextId::LoudnessNoteOf) + OutputName(job) +
                              UiText(TextId::LoudnessOfStream) + std::to_wstring(k + 1) + L": ";
    if (!measured.Measured(k))
      return head + UiText(TextId::LoudnessNotMeasurable);
    const StreamLoudness& level = measured.streams[k];
    if (std::fabs(level.integrated - job.loudnessTarget) <= 1 && level.truePeak <= -1) continue;
    return head + OneDecimalText(level.integrated) + L" LUFS, " + OneDecimalText(level.truePeak) +
           L" dBTP; " + UiText(TextId::LoudnessNoteTarget) + OneDecimalText(job.loudnessTarget) +
           L" LUFS " +
           UiText(TextId::LoudnessRangeAndPeak) +
           OneDecimalText(-1) + L" dBTP.";
  }
  return {};
}

size_t AudioStreamsOf(const std::vector<std::string>& log) {
  size_t count = 0;
  for (const OutputStreamReport& stream : OutputStreamsFromReport(log))
    if (stream.kind == "audio") ++count;
  return count;
}

}  // namespace

ReadBack ReadBackNeeded(const JobBuild& job, const std::vector<std::string>& log) {
  ReadBack back;
  const AskedLength asked = AskedOf(job, log);
  if (asked.pastEnd || !MissingStreams(job, log, asked).empty()) return back;
  // A test run writes only 15 s of what was measured: its level is not judged.
  if (job.loudness && !job.options.testRun) {
    back.needed = back.loudness = true;
    back.audioStreams = AudioStreamsOf(log);
    return back;
  }
  // The last progress time never runs ahead of the file: where even it is
  // long enough, so is the file.
  const double progress = WrittenSecondsFromReport(log);
  back.needed = asked.known && (progress < 0 || IsShortOutput(asked.seconds, progress));
  return back;
}

int VerdictOn(const JobBuild& job, const std::vector<std::string>& log,
              const std::vector<std::string>& written, double containerSeconds) {
  const AskedLength asked = AskedOf(job, log);
  std::wstring note;
  if (asked.pastEnd) note = CutPastEnd(job, asked);
  if (note.empty()) note = MissingStreams(job, log, asked);
  double seconds = containerSeconds;
  if (note.empty() && !written.empty()) {
    if (!Readable(written))
      note = UiText(TextId::DurationNoteOutput) + OutputName(job) +
             UiText(TextId::OutputUnreadable);
    else if (seconds < 0)
      seconds = InputDurationFromReport(written);
  }
  // Lengths the file does not give ("N/A", estimated) are not judged.
  if (note.empty() && asked.known && seconds >= 0 && IsShortOutput(asked.seconds, seconds))
    note = UiText(TextId::DurationNoteOutput) + OutputName(job) + UiText(TextId::DurationNoteLasts) +
           OneDecimalText(seconds) + UiText(TextId::DurationNoteAskedFor) +
           OneDecimalText(asked.seconds) + L" s.";
  if (note.empty() && !written.empty()) {
    const ReadBack back = ReadBackNeeded(job, log);
    if (back.loudness) note = OffTheTarget(job, written, back.audioStreams);
  }
  if (note.empty()) return 0;
  SetJobFailureNote(note);
  return kOutputRejected;
}

int JudgeConversion(HWND window, const JobBuild& job, const std::vector<std::string>& log) {
  ReadBack back = ReadBackNeeded(job, log);
  // The header's own length spares FFmpeg a start where only the length is open.
  const double seconds = back.needed ? ContainerSeconds(OutputFile(job)) : -1;
  if (!back.loudness && seconds >= 0) back.needed = false;
  std::vector<std::string> written;
  if (back.needed)
    written = ReadBackFile(window, OutputFile(job), back.loudness ? back.audioStreams : 0);
  return VerdictOn(job, log, written, seconds);
}
