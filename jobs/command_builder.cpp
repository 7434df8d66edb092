/*
 * Builds one file's FFmpeg command by taking a single JobBuild through a fixed chain: Cut/Extra
 * macros, loudness, the job kind's arguments, then rewrites of the finished line. A step that
 * cannot go on ends the attempt with its status. On kAnalysisNeeded, BuildFileCommand runs what
 * the JobAnalyses names and builds again from the unchanged options, so only the analyses carry
 * anything from one attempt to the next.
 */
#include "jobs/command_builder.h"

#include "core/state.h"
#include "core/text.h"
#include "jobs/command_steps.h"
#include "jobs/cut_extra_words.h"
#include "jobs/loudness_macro.h"

namespace {

BuildStatus Build(JobBuild& build, JobAnalyses& analyses) {
  build.command = L"FFmpeg.exe -y -i \"" + sourceFolder + build.file + L"\" ";
  build.extraText = build.options.extraBox;
  StripDescription(build.extraText);

  // These follow the text even when Cut/Extra is off.
  const std::wstring& text = build.extraText;
  if (HasOption(text, L"-af") || HasOption(text, L"-b:a")) {
    build.Mark(OptionControl::kAudioCopy, false);
    build.SelectSize(kSizeOriginal);
  }
  size_t option = 0;
  if (HasOption(text, L"-crf") ||
      FindOptionValue(text, CutExtraWords(text), L"-c:v",
                      [](const std::wstring& value) { return EqualsLettersNoCase(value, L"libx"); },
                      option))
    build.Mark(JobKind::kMp4, true);

  const BuildStatus macros = ApplyFirstMacros(build, analyses);
  if (macros != kCommandBuilt) return macros;
  if (!ApplySecondMacros(build, analyses)) return kBuildStopped;
  const BuildStatus loudness = ApplyLoudnessMacro(build, analyses);
  if (loudness != kCommandBuilt) return loudness;

  const int savedSizeIndex = build.options.sizeIndex;
  // Stands after the source's -i, so it does not change how FFmpeg reads the source.
  if (EndsWithNoCase(build.file, L".webm")) build.command += L"-r 24 ";

  const BuildStatus kind = AppendJobKind(build, savedSizeIndex);
  if (kind != kCommandBuilt) return kind;

  // The order shows in the result: with HEVC and lossless both on, "-c:v libx264" becomes "-c:v
  // libx265 -threads 0" here, then "-c:v ffv1 -threads 0" in the normal run rules.
  ApplyCommandRules(build);
  if (!build.options.testRun) ApplyNormalRunRules(build);
  if (build.loudness) FitLoudnessRate(build.command);
  return kCommandBuilt;
}

}  // namespace

JobBuild BuildWithAnalyses(const std::wstring& file, const JobOptions& options, JobAnalyses& analyses) {
  // A warning from an earlier attempt must not outlive it.
  analyses.warningText.clear();
  JobBuild build;
  build.file = file;
  build.options = options;
  build.status = Build(build, analyses);
  return build;
}

JobBuild BuildFileCommand(HWND owner, const std::wstring& file, const JobOptions& options) {
  JobAnalyses analyses;
  for (;;) {
    JobBuild build = BuildWithAnalyses(file, options, analyses);
    // The loop ends only when a build stops asking, so each analysis has to leave an outcome the
    // next build accepts, a failed one included.
    if (build.status != kAnalysisNeeded) {
      ShowBuildWarning(owner, analyses);
      return build;
    }
    RunJobAnalysis(owner, analyses);
  }
}
