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
  CopySetup(setup);
  return setup.changes;
}

int RunAudioLanguageJob(HWND window, HWND status) {
  commandLine = L"FFmpeg.exe -y -i \"" + sourceFolder + currentFile +
                UiText(TextId::AudioLanguageArguments);
  commandLine += OutputBase() + ExtensionOf(currentFile) + L"\"";
  return RunStep(window, status, L"FFmpeg: ");
}

int RunExtractAllJob(HWND window, HWND status) {
  const std::wstring base = OutputBase();
  const std::wstring source = sourceFolder + currentFile;
  commandLine = L"FFmpeg.exe -y -i \"" + source + L"\" -ignore_unknown -map 0:v? -c copy " + base +
                L"mp4\"";

  const int audioCount = std::clamp(ProbeStreams(nullptr, "Audio: ", source), 0, 5);
  for (int k = 0; k < audioCount; ++k)
    commandLine += L" -map 0:a:" + std::to_wstring(k) + L"? -c copy " + base +
                   AnsiToWide(streamLanguages[k]) + AnsiToWide(streamExtensions[k]) + L"\"";

  const int subtitleCount = std::clamp(ProbeStreams(nullptr, "Subtitle: ", source), 0, 6);
  for (int k = 0; k < subtitleCount; ++k) {
    const std::wstring stream = std::to_wstring(k);
    const std::wstring language = AnsiToWide(streamLanguages[k]);
    commandLine += L" -c:s srt -map 0:s:" + stream + L"? " + base + language + L".srt\"";
    commandLine += L" -c:s webvtt -map 0:s:" + stream + L"? " + base + language + L".vtt\"";
  }

  commandLine += L" -f ffmetadata " + base + L"chapters.txt\"";
  return RunStep(window, status, L"FFmpeg: ");
}

int RunTsRemuxJob(HWND window, HWND status) {
  outputPath = L"\"" + targetFolder + ChangeExtension(currentFile, L"mkv");
  commandLine = L"mkvmerge.exe -v -o " + outputPath + L"\" \"" + sourceFolder + currentFile + L"\"";
  return RunStep(window, status, L"mkvmerge: ");
}
