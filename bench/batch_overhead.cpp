// What the batch costs on top of FFmpeg: ten 2-second clips converted by
// RunBatch through the real main dialog, against the same ten FFmpeg command
// lines started directly (CreateProcess and wait). Prints the ratio.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "core/state.h"
#include "core/text.h"
#include "mainwindow/batch.h"
#include "jobs/command_builder.h"
#include "jobs/console_runner.h"
#include "jobs/conversion_report.h"
#include "jobs/conversion_verdict.h"
#include "mainwindow/control_ids.h"
#include "support/main_dialog_host.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/processes.h"

namespace {

constexpr int kClips = 10;
constexpr int kPasses = 4;

int RunDirect(const std::wstring& line, DWORD flags) {
  return RunAndWait(line, flags, SW_SHOWNOACTIVATE);
}

double BatchPass(HWND dialog) {
  SendDlgItemMessageW(dialog, IDC_FILES, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, kClips - 1));
  const LARGE_INTEGER start = Now();
  RunBatch(dialog, false);
  const double seconds = Seconds(start, Now());
  // A failure leaves the files selected (and its message answered by the user).
  if (SendDlgItemMessageW(dialog, IDC_FILES, LB_GETSELCOUNT, 0, 0) != 0)
    std::printf("the batch stopped early: %ls\n", LastStartedCommand().c_str());
  return seconds;
}

double DirectPass(const std::vector<std::wstring>& commands, DWORD flags) {
  const LARGE_INTEGER start = Now();
  for (const std::wstring& command : commands)
    if (RunDirect(command, flags) != 0) std::printf("direct run failed: %ls\n", command.c_str());
  return Seconds(start, Now());
}

// The batch's last command (for the last list item) gives the other nine by
// the file's name.
std::vector<std::wstring> CommandsLikeTheLast() {
  std::vector<std::wstring> commands;
  for (int k = 0; k < kClips; ++k) {
    std::wstring command = LastStartedCommand();
    ReplaceText(command, L"take" + std::to_wstring(kClips - 1) + L".", L"take" + std::to_wstring(k) + L".",
                false, true);
    commands.push_back(command);
  }
  return commands;
}

// The same direct runs with the output check the batch adds to each: FFmpeg
// writes its log, which is read, judged and removed afterwards.
double CheckedDirectPass(const std::vector<std::wstring>& commands, DWORD flags) {
  const LARGE_INTEGER start = Now();
  for (const std::wstring& command : commands) {
    const ConversionReport report = StartConversionReport();
    const int code = RunDirect(command, flags);
    const std::vector<std::string> log = EndConversionReport(report);
    JobBuild job;
    job.command = command;
    job.outputPath = command.substr(command.rfind(L" \"") + 1);  // quoted, last
    if (code != 0 || JudgeConversion(nullptr, job, log) != 0 || log.empty())
      std::printf("checked run failed: %ls\n", command.c_str());
  }
  return Seconds(start, Now());
}

double RunnerPass(const std::vector<std::wstring>& commands) {
  const LARGE_INTEGER start = Now();
  for (const std::wstring& command : commands)
    if (RunConsoleJob(nullptr, command, L"FFmpeg: ", 0x1F, SW_SHOWNOACTIVATE) != 0)
      std::printf("runner failed: %ls\n", command.c_str());
  return Seconds(start, Now());
}

}  // namespace

int main() {
  const std::wstring clip = TestMedia(L"clip2s.mp4");
  if (clip.empty()) {
    std::printf("FFmpeg.exe could not make the clip\n");
    return 1;
  }
  const std::wstring source = FreshFolder(L"bench_batch_src");
  const std::wstring target = FreshFolder(L"bench_batch_out");
  for (int k = 0; k < kClips; ++k)
    CopyFileW(clip.c_str(), (source + L"take" + std::to_wstring(k) + L".mp4").c_str(), FALSE);

  HWND dialog = OpenMainDialog();
  if (!dialog || !GetDlgItem(dialog, IDC_FILES)) {
    std::printf("no main dialog\n");
    return 1;
  }
  programFolder = BinFolder();
  UseFolders(dialog, source, target);  // the window's own options: MP4, HD720, medium

  BatchPass(dialog);  // warm-up
  const std::vector<std::wstring> commands = CommandsLikeTheLast();
  std::printf("command: %ls\n", commands.back().c_str());
  SetCurrentDirectoryW(programFolder.c_str());

  // Alternating order, so drift of the machine's speed falls on both sides.
  double batch = 0, directConsole = 0, directPlain = 0, runner = 0;
  std::vector<double> ratios;
  for (int pass = 0; pass < kPasses; ++pass) {
    double b = 0, d1 = 0;
    if (pass % 2 == 0) {
      d1 = DirectPass(commands, CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS);
      b = BatchPass(dialog);
    } else {
      b = BatchPass(dialog);
      d1 = DirectPass(commands, CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS);
    }
    const double d2 = DirectPass(commands, CREATE_NO_WINDOW);
    const double r = RunnerPass(commands);
    std::printf("pass %d: batch %.2f s, direct (new console) %.2f s, direct (no console) %.2f s, "
                "console runner alone %.2f s\n",
                pass + 1, b, d1, d2, r);
    runner += r;
    ratios.push_back(b / d1);
    batch += b;
    directConsole += d1;
    directPlain += d2;
  }
  // The output check alone, before and after in the same passes.
  double plain = 0, checked = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    if (pass % 2 == 0) {
      plain += DirectPass(commands, CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS);
      checked += CheckedDirectPass(commands, CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS);
    } else {
      checked += CheckedDirectPass(commands, CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS);
      plain += DirectPass(commands, CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS);
    }
  }
  std::printf("direct with the output check / direct without      = %.3f (%.0f ms per file)\n",
              checked / plain, 1000 * (checked - plain) / (kPasses * kClips));

  std::sort(ratios.begin(), ratios.end());
  const double median = (ratios[(kPasses - 1) / 2] + ratios[kPasses / 2]) / 2;
  std::printf("batch / direct (same console flags as the runner) = %.3f (median of the passes %.3f)\n",
              batch / directConsole, median);
  std::printf("batch / direct (no console window)                = %.3f\n", batch / directPlain);
  std::printf("runner alone / direct (same flags)                = %.3f\n", runner / directConsole);

  // For comparison: the clean-up the batch no longer runs, one hidden
  // cmd.exe loop over the target folder after every file.
  const std::wstring cleanUp =
      L"CMD /C FOR %F IN (\"" + target + L"*.*\") DO IF %~zF LSS 1 DEL \"%F\"";
  std::vector<std::wstring> cleanUps(kClips, cleanUp);
  const double former = DirectPass(cleanUps, CREATE_NEW_CONSOLE | HIGH_PRIORITY_CLASS);
  std::printf("a cmd.exe clean-up after each of the %d files would add %.2f s per batch (%.1f %%)\n", kClips,
              former, 100.0 * former / (batch / kPasses));

  // The batch's own work per file, seen against a job that is nearly all
  // process start: M4A with the audio copied.
  CheckDlgButton(dialog, IDC_MP4, BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_M4A, BST_CHECKED);
  CheckDlgButton(dialog, IDC_AUDIO_COPY, BST_CHECKED);
  BatchPass(dialog);
  const std::vector<std::wstring> quick = CommandsLikeTheLast();
  double quickBatch = 0, quickRunner = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    quickBatch += BatchPass(dialog);
    quickRunner += RunnerPass(quick);
  }
  std::printf("quick jobs (%ls ...): batch %.0f ms per file, console runner alone %.0f ms per file\n",
              quick[0].substr(0, 40).c_str(), 1000 * quickBatch / (kPasses * kClips),
              1000 * quickRunner / (kPasses * kClips));
  CloseMainDialog(dialog);
  return 0;
}
