/*
 * Builds the command lines of three jobs, two for FFmpeg and one for mkvmerge, and runs them from
 * a window. One builder per job returns the command together with the files it will write;
 * StreamJobCommand hands out that pair, while the Run functions store the command in the job and
 * pass it to RunStep. Paths come from the shared sourceFolder and targetFolder, which must be set
 * before a command is built.
 */
#include "jobs/stream_jobs.h"

#include <algorithm>

#include "core/output_name.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/batch_script.h"
#include "jobs/edit_command_dialog.h"
#include "jobs/media_probes.h"

namespace {

// Quote, target folder, prefix and the name up to and including its dot.
std::wstring OutputBase(const std::wstring& file) {
  return L"\"" + targetFolder + OutputNamePrefix() + ChangeExtension(file, L"") +
         L".";
}

// An edit in the dialog changes the caller's command too, hence the second status text. A 1223
// from the dialog is returned with nothing run.
int RunStep(HWND window, HWND status, std::wstring& command, const wchar_t* title) {
  SetWindowTextW(status, command.c_str());
  if (EditKeysHeld()) {
    if (EditCommandDialog(window, command) == 1223) return 1223;
    SetWindowTextW(status, command.c_str());
  }
  return RunJobCommand(window, command, title, SW_SHOWNOACTIVATE);
}

}  // namespace

std::vector<OptionChange> StreamJobSetup() {
  JobBuild setup;
  CopySetup(setup);
  return setup.changes;
}

namespace {

// Drops the first and last character unchecked, so the path must carry both quotes.
std::wstring Unquoted(const std::wstring& path) { return path.substr(1, path.size() - 2); }

StreamJobRun AudioLanguageRun(const std::wstring& file) {
  StreamJobRun run;
  const std::wstring output = OutputBase(file) + ExtensionOf(file) + L"\"";
  // The quote opened before the source is not closed here, so the inserted text has to close it.
  run.command = L"FFmpeg.exe -y -i \"" + sourceFolder + file + UiText(TextId::AudioLanguageArguments) + output;
  run.outputs.push_back(Unquoted(output));
  return run;
}

StreamJobRun ExtractAllRun(const std::wstring& file) {
  StreamJobRun run;
  const std::wstring base = OutputBase(file);
  const std::wstring source = sourceFolder + file;
  // Extends the command and the output list together, so that the two stay in step.
  auto write = [&](const std::wstring& arguments, const std::wstring& output) {
    run.command += arguments + output;
    run.outputs.push_back(Unquoted(output));
  };
  write(L"FFmpeg.exe -y -i \"" + source + L"\" -ignore_unknown -map 0:v? -c copy ", base + L"mp4\"");

  const StreamsProbe audio = ProbeStreams(nullptr, "Audio: ", source);
  // Seven audio streams give outputs for 0 to 4 only; a count of zero or less skips the loop.
  const int audioCount = std::clamp(audio.count, 0, 5);
  for (int k = 0; k < audioCount; ++k)
    write(L" -map 0:a:" + std::to_wstring(k) + L"? -c copy ",
          base + AnsiToWide(audio.languages[k]) + AnsiToWide(audio.extensions[k]) + L"\"");

  const StreamsProbe subtitles = ProbeStreams(nullptr, "Subtitle: ", source);
  const int subtitleCount = std::clamp(subtitles.count, 0, 6);
  for (int k = 0; k < subtitleCount; ++k) {
    const std::wstring stream = std::to_wstring(k);
    const std::wstring language = AnsiToWide(subtitles.languages[k]);
    write(L" -c:s srt -map 0:s:" + stream + L"? ", base + language + L".srt\"");
    write(L" -c:s webvtt -map 0:s:" + stream + L"? ", base + language + L".vtt\"");
  }

  // The format is named because a .txt ending does not tell FFmpeg to write metadata.
  write(L" -f ffmetadata ", base + L"chapters.txt\"");
  return run;
}

// The remux's output path is kept as the job has it: opening quote only.
StreamJobRun TsRemuxRun(const std::wstring& file, std::wstring& output) {
  StreamJobRun run;
  output = L"\"" + targetFolder + ChangeExtension(file, L"mkv");
  run.command = L"mkvmerge.exe -v -o " + output + L"\" \"" + sourceFolder + file + L"\"";
  run.title = L"mkvmerge: ";
  // There is no closing quote to drop here: Unquoted would cut the last letter of the extension.
  run.outputs.push_back(output.substr(1));
  return run;
}

}  // namespace

StreamJobRun StreamJobCommand(const JobBuild& job) {
  if (job.status == kAudioLanguageJob) return AudioLanguageRun(job.file);
  if (job.status == kExtractAllJob) return ExtractAllRun(job.file);
  std::wstring output;
  return TsRemuxRun(job.file, output);
}

int RunAudioLanguageJob(HWND window, HWND status, JobBuild& job) {
  job.command = AudioLanguageRun(job.file).command;
  return RunStep(window, status, job.command, L"FFmpeg: ");
}

int RunExtractAllJob(HWND window, HWND status, JobBuild& job) {
  job.command = ExtractAllRun(job.file).command;
  return RunStep(window, status, job.command, L"FFmpeg: ");
}

int RunTsRemuxJob(HWND window, HWND status, JobBuild& job) {
  // This also sets job.outputPath, with its opening quote still on.
  job.command = TsRemuxRun(job.file, job.outputPath).command;
  return RunStep(window, status, job.command, L"mkvmerge: ");
}
