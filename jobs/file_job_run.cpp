/*
 * Runs one file's job to its end: an optional edit of the command, the conversion with its log
 * judged, then the subtitle extractions or, for a test run, the playback. Beside this it keeps a
 * list of the paths the job may write, so that empty files left behind can be deleted at the end.
 * A path must be remembered before its run, because the disk is looked at in that moment. Jobs
 * that run beside others use the same list, but take it along and put it back.
 */
#include "jobs/file_job_run.h"

#include <vector>

#include "core/files.h"
#include "core/state.h"
#include "core/text.h"
#include "jobs/batch_outputs.h"
#include "jobs/batch_script.h"
#include "jobs/console_runner.h"
#include "jobs/conversion_report.h"
#include "jobs/conversion_verdict.h"
#include "jobs/cut_extra_words.h"
#include "jobs/edit_command_dialog.h"
#include "jobs/job_failure_note.h"

namespace {

std::vector<JobOutput> jobOutputs;

// Each quote is removed on its own, so a path with only one loses that one, and a lone quote
// becomes empty; hence the second test for empty.
std::wstring Unquoted(const std::wstring& path) {
  std::wstring bare = path;
  if (!bare.empty() && bare.front() == L'"') bare.erase(0, 1);
  if (!bare.empty() && bare.back() == L'"') bare.pop_back();
  return bare;
}

// True for an existing plain file of zero bytes.
bool IsEmptyFile(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // Both halves count: a file of exactly 4 GB has a low half of 0.
  return data.nFileSizeLow == 0 && data.nFileSizeHigh == 0;
}

void SetStatus(HWND status, const std::wstring& text) { SetWindowTextW(status, text.c_str()); }

int RunFfmpeg(HWND window, const std::wstring& command, int series = 0) {
  return RunJobCommand(window, command, L"FFmpeg: ", SW_SHOWNOACTIVATE, series);
}

// The main command: FFmpeg's exit code, and `rejected` when it ended with 0
// but its log shows a faulty output. A script only writes the command down.
int RunJudgedConversion(HWND window, const JobBuild& job, bool& rejected) {
  rejected = false;
  // A script run converts nothing yet, so there is no log to judge and `rejected` stays false.
  if (ScriptBeingMade()) return RunFfmpeg(window, job.command);
  const ConversionReport report = StartConversionReport();
  const int result = RunFfmpeg(window, job.command);
  // The report is ended whatever the result, but the log is judged only after exit code 0; a
  // failed run is already known by its code.
  const std::vector<std::string> log = EndConversionReport(report);
  rejected = result == 0 && JudgeConversion(window, job, log) != 0;
  return result;
}

// One series of up to three subtitle extractions (streams 0, 1, 2); ends at
// the first run that fails, as a source with fewer streams does.
void ExtractSubtitleSeries(HWND window, JobBuild& job, const SubtitleSeries& kind) {
  const int series = ScriptBeingMade() ? NewScriptSeries() : 0;
  for (int stream = 0; stream < kSubtitleStreamsTaken; ++stream) {
    // The user's own clip.srt in the target folder is kept.
    const std::wstring wanted = SubtitleWanted(job.file, kind, stream);
    const std::wstring target = ExtractionPath(wanted);
    job.command = SubtitleExtractionCommand(job.file, kind, stream, target);
    // Must come before the run: afterwards, an empty file left by FFmpeg would pass for one that
    // was there before.
    RememberJobOutput(target);
    if (RunFfmpeg(window, job.command, series) != 0) break;
    NoteExtractionWritten(wanted, target);
  }
}

// Test output: FFplay beside the program, else the first player that starts.
int PlayTestOutput(HWND window, HWND status, JobBuild& job) {
  const std::wstring output = job.outputPath;
  if (PathExistsAnsi("FFplay.exe")) {
    job.command = L"FFplay.exe " + output;
    SetStatus(status, job.command);
    return RunConsoleJob(window, job.command, L"FFplay: ", 0x2F, SW_SHOWNORMAL);
  }
  struct Player {
    const std::wstring* folder;
    const wchar_t* program;
    const wchar_t* title;
  };
  // The opening quote is added in the loop below, while the closing quote and the blank are part
  // of each entry. The folders must end in a backslash, as nothing is put between.
  const Player players[] = {
      {&programFilesDir, L"MPC-HC\\mpc-hc64.exe\" ", L"MPC-HC-x64: "},
      {&programFilesX86Dir, L"MPC-HC\\mpc-hc.exe\" ", L"MPC-HC: "},
      {&programFilesDir, L"VideoLAN\\VLC\\vlc.exe\" ", L"VLC: "},
      {&programFilesX86Dir, L"VideoLAN\\VLC\\vlc.exe\" ", L"VLC: "},
  };
  for (const Player& player : players) {
    job.command = L"\"" + *player.folder + player.program + output;
    if (RunConsoleJob(window, job.command, player.title, 0x2F, SW_SHOWNORMAL) == 0) break;
  }
  // The test run counts as done whether or not a player started.
  return 0;
}

}  // namespace

std::wstring SubtitleWanted(const std::wstring& file, const SubtitleSeries& kind, int stream) {
  // File names count from 1 and FFmpeg's streams from 0: stream 1 is mapped as 0:s:1 and goes to
  // clip.2.srt. Stream 0 has neither number nor map, which leaves the choice of stream to FFmpeg.
  const std::wstring suffix = stream > 0 ? L"." + std::to_wstring(stream + 1) + L"." : L".";
  return targetFolder + ChangeExtension(file, L"") + suffix + kind.extension;
}

std::wstring SubtitleExtractionCommand(const std::wstring& file, const SubtitleSeries& kind, int stream,
                                       const std::wstring& target) {
  const std::wstring map = stream > 0 ? L"-map 0:s:" + std::to_wstring(stream) + L" " : L"";
  return L"FFmpeg.exe -y -i \"" + sourceFolder + file + L"\" -vn -an -c:s " + kind.codec + L" " + map + L"\"" +
         target + L"\"";
}

void ForgetJobOutputs() { jobOutputs.clear(); }

void RememberJobOutput(const std::wstring& path) {
  const std::wstring bare = Unquoted(path);
  if (bare.empty()) return;
  // A path already known keeps its first entry. Looking again after a run could find that run's
  // own empty file and protect it from the clean-up.
  for (const JobOutput& known : jobOutputs)
    if (CompareStringOrdinal(known.path.c_str(), -1, bare.c_str(), -1, TRUE) == CSTR_EQUAL) return;
  jobOutputs.push_back({bare, IsEmptyFile(bare)});
}

// Moving out leaves the shared list empty for the next job.
std::vector<JobOutput> TakeJobOutputs() { return std::move(jobOutputs); }

void PutBackJobOutputs(std::vector<JobOutput> outputs) { jobOutputs = std::move(outputs); }

void DeleteEmptyJobOutputs() {
  // Files that hold data stay, and so do those that were empty before the job.
  for (const JobOutput& output : jobOutputs)
    if (!output.emptyBefore && IsEmptyFile(output.path)) DeleteFileW(output.path.c_str());
  jobOutputs.clear();
}

int FinishFileJob(HWND window, HWND status, JobBuild& job, bool& mainRunDone) {
  mainRunDone = false;
  ForgetJobOutputs();
  SetJobFailureNote(L"");
  int result = 0;
  if (!job.options.testRun) {
    SetStatus(status, job.command);
    if (EditKeysHeld()) {
      // Nothing has run yet, so cancelling leaves no outputs to clean up and mainRunDone stays
      // false.
      if (EditCommandDialog(window, job.command) == 1223) return 1223;
      SetStatus(status, job.command);
    }
    // "-sx" asks for the subtitles only: the main command is not run.
    if (!AsksSubtitlesOnly(job.extraText)) {
      RememberJobOutput(job.outputPath);
      bool rejected = false;
      result = RunJudgedConversion(window, job, rejected);
      if (rejected) result = kOutputRejected;
    }
    // Set for "-sx" too, although its main command was skipped.
    mainRunDone = true;
    // The extractions run even after a failed conversion, and their exit codes do not change
    // `result`.
    if (job.subtitleFollowUp && extractSubtitles && !job.addSubtitles) {
      for (const SubtitleSeries& kind : kSubtitleSeries) ExtractSubtitleSeries(window, job, kind);
      const std::wstring kept = KeptFilesNote();
      if (!kept.empty()) SetStatus(status, kept);
    }
  } else {
    if (EditKeysHeld() && EditCommandDialog(window, job.command) == 1223) return 1223;
    SetStatus(status, job.command);
    const std::wstring testOutput = job.outputPath;
    // FFmpeg's own failure still plays what was written; a short output is
    // a failed file and is not played.
    bool rejected = false;
    RunJudgedConversion(window, job, rejected);
    result = rejected ? kOutputRejected : PlayTestOutput(window, status, job);
    // The test file is removed after playback and also when it was rejected. DeleteFileW needs the
    // bare path, while the command line uses outputPath as it stands.
    DeleteFileW(Unquoted(testOutput).c_str());
  }
  DeleteEmptyJobOutputs();
  return result;
}
