#include "jobs/stream_jobs.h"

#include <algorithm>

#include "core/output_name.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/batch_script.h"
#include "jobs/command_builder.h"
#include "jobs/edit_command_dialog.h"
#include "jobs/media_probes.h"

namespace {

// Quote, target folder, prefix and the name up to and including its dot.
std::wstring OutputBase() {
  return L"\"" + targetFolder + OutputNamePrefix() + ChangeExtension(currentFile, L"") +
         L".";
}

int RunStep(HWND window, HWND status, const wchar_t* title) {
  SetWindowTextW(status, commandLine.c_str());
  if (EditKeysHeld()) {
    if (EditCommandDialog(window, commandLine) == 1223) return 1223;
    SetWindowTextW(status, commandLine.c_str());
  }
  return RunJobCommand(window, title, SW_SHOWNOACTIVATE);
}

}  // namespace

std::vector<OptionChange> StreamJobSetup() {
  JobBuild setup;
  setup.Mark(OptionControl::kMp4, false);
  setup.Mark(OptionControl::kMkv, false);
  setup.SelectSize(kSizeOriginal);
  setup.Mark(OptionControl::kVideoCopy, true);
  setup.Mark(OptionControl::kAudioCopy, true);
  return setup.changes;
}

namespace {

std::wstring Unquoted(const std::wstring& path) { return path.substr(1, path.size() - 2); }

StreamJobRun AudioLanguageRun() {
  StreamJobRun run;
  const std::wstring output = OutputBase() + ExtensionOf(currentFile) + L"\"";
  run.command = L"FFmpeg.exe -y -i \"" + sourceFolder + currentFile + UiText(TextId::AudioLanguageArguments) +
                output;
  run.outputs.push_back(Unquoted(output));
  return run;
}

StreamJobRun ExtractAllRun() {
  StreamJobRun run;
  const std::wstring base = OutputBase();
  const std::wstring source = sourceFolder + currentFile;
  auto write = [&](const std::wstring& arguments, const std::wstring& output) {
    run.command += arguments + output;
    run.outputs.push_back(Unquoted(output));
  };
  write(L"FFmpeg.exe -y -i \"" + source + L"\" -ignore_unknown -map 0:v? -c copy ", base + L"mp4\"");

  const int audioCount = std::clamp(ProbeStreams(nullptr, "Audio: ", source), 0, 5);
  for (int k = 0; k < audioCount; ++k)
    write(L" -map 0:a:" + std::to_wstring(k) + L"? -c copy ",
          base + AnsiToWide(streamLanguages[k]) + AnsiToWide(streamExtensions[k]) + L"\"");

  const int subtitleCount = std::clamp(ProbeStreams(nullptr, "Subtitle: ", source), 0, 6);
  for (int k = 0; k < subtitleCount; ++k) {
    const std::wstring stream = std::to_wstring(k);
    const std::wstring language = AnsiToWide(streamLanguages[k]);
    write(L" -c:s srt -map 0:s:" + stream + L"? ", base + language + L".srt\"");
    write(L" -c:s webvtt -map 0:s:" + stream + L"? ", base + language + L".vtt\"");
  }

  write(L" -f ffmetadata ", base + L"chapters.txt\"");
  return run;
}

// The remux's output path is kept as the job in work has it: opening quote only.
StreamJobRun TsRemuxRun(std::wstring& output) {
  StreamJobRun run;
  output = L"\"" + targetFolder + ChangeExtension(currentFile, L"mkv");
  run.command = L"mkvmerge.exe -v -o " + output + L"\" \"" + sourceFolder + currentFile + L"\"";
  run.title = L"mkvmerge: ";
  run.outputs.push_back(output.substr(1));
  return run;
}

}  // namespace

StreamJobRun StreamJobCommand(BuildStatus kind) {
  if (kind == kAudioLanguageJob) return AudioLanguageRun();
  if (kind == kExtractAllJob) return ExtractAllRun();
  std::wstring output;
  return TsRemuxRun(output);
}

int RunAudioLanguageJob(HWND window, HWND status) {
  commandLine = AudioLanguageRun().command;
  return RunStep(window, status, L"FFmpeg: ");
}

int RunExtractAllJob(HWND window, HWND status) {
  commandLine = ExtractAllRun().command;
  return RunStep(window, status, L"FFmpeg: ");
}

int RunTsRemuxJob(HWND window, HWND status) {
  commandLine = TsRemuxRun(outputPath).command;
  return RunStep(window, status, L"mkvmerge: ");
}
