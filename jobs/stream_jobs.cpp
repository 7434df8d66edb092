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

int RunAudioLanguageJob(HWND window, HWND status, JobBuild& job) {
  std::wstring& command = job.command;
  command = L"FFmpeg.exe -y -i \"" + sourceFolder + job.file +
            UiText(TextId::AudioLanguageArguments);
  command += OutputBase(job.file) + ExtensionOf(job.file) + L"\"";
  return RunStep(window, status, command, L"FFmpeg: ");
}

int RunExtractAllJob(HWND window, HWND status, JobBuild& job) {
  const std::wstring base = OutputBase(job.file);
  const std::wstring source = sourceFolder + job.file;
  std::wstring& command = job.command;
  command = L"FFmpeg.exe -y -i \"" + source + L"\" -ignore_unknown -map 0:v? -c copy " + base +
            L"mp4\"";

  const StreamsProbe audio = ProbeStreams(nullptr, "Audio: ", source);
  const int audioCount = std::clamp(audio.count, 0, 5);
  for (int k = 0; k < audioCount; ++k)
    command += L" -map 0:a:" + std::to_wstring(k) + L"? -c copy " + base +
               AnsiToWide(audio.languages[k]) + AnsiToWide(audio.extensions[k]) + L"\"";

  const StreamsProbe subtitles = ProbeStreams(nullptr, "Subtitle: ", source);
  const int subtitleCount = std::clamp(subtitles.count, 0, 6);
  for (int k = 0; k < subtitleCount; ++k) {
    const std::wstring stream = std::to_wstring(k);
    const std::wstring language = AnsiToWide(subtitles.languages[k]);
    command += L" -c:s srt -map 0:s:" + stream + L"? " + base + language + L".srt\"";
    command += L" -c:s webvtt -map 0:s:" + stream + L"? " + base + language + L".vtt\"";
  }

  command += L" -f ffmetadata " + base + L"chapters.txt\"";
  return RunStep(window, status, command, L"FFmpeg: ");
}

int RunTsRemuxJob(HWND window, HWND status, JobBuild& job) {
  job.outputPath = L"\"" + targetFolder + ChangeExtension(job.file, L"mkv");
  job.command = L"mkvmerge.exe -v -o " + job.outputPath + L"\" \"" + sourceFolder + job.file + L"\"";
  return RunStep(window, status, job.command, L"mkvmerge: ");
}
