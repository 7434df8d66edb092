// What the output check adds to a batch: 20 short clips converted through
// the console runner as the batch runs them, with and without the check
// (FFmpeg's log asked for, read and judged; the written file read back only
// where the log leaves the verdict open), in alternating passes. Then the
// cases that read every file back: 20 clips at 1 fps (FFmpeg's last progress
// time lags behind such a file: their MP4 headers give the length) and 20
// -R128 outputs (FFmpeg measures each stream's loudness). Prints the ratios.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "core/state.h"
#include "jobs/command_builder.h"
#include "jobs/console_runner.h"
#include "jobs/conversion_report.h"
#include "jobs/conversion_verdict.h"
#include "jobs/job_failure_note.h"
#include "support/media.h"
#include "support/paths.h"

namespace {

constexpr int kClips = 20;

struct Job {
  std::wstring command, output;
};

std::vector<Job> JobsOf(const std::wstring& clip, const std::wstring& name, const std::wstring& options,
                        const std::wstring& target) {
  const std::wstring source = TestMedia(clip);
  std::vector<Job> jobs;
  for (int k = 0; k < kClips; ++k) {
    const std::wstring output = L"\"" + target + L"_NEW-" + name + std::to_wstring(k) + L".mp4\"";
    jobs.push_back({L"FFmpeg.exe -y -i \"" + source + L"\" " + options + L" -f mp4 " + output, output});
  }
  return jobs;
}

int rejected = 0;
bool loudnessJobs = false;  // the jobs are -R128 ones, judged at -23 LUFS

double Pass(const std::vector<Job>& jobs, bool checked) {
  const LARGE_INTEGER start = Now();
  for (const Job& job : jobs) {
    JobBuild judged;
    judged.command = job.command;
    judged.outputPath = job.output;
    judged.loudness = loudnessJobs;
    judged.loudnessTarget = -23;
    if (!checked) {
      if (RunConsoleJob(nullptr, job.command, L"FFmpeg: ", 0x1F, SW_SHOWNOACTIVATE) != 0)
        std::printf("failed: %ls\n", job.command.c_str());
      continue;
    }
    const ConversionReport report = StartConversionReport();
    const int code = RunConsoleJob(nullptr, job.command, L"FFmpeg: ", 0x1F, SW_SHOWNOACTIVATE);
    const std::vector<std::string> log = EndConversionReport(report);
    if (code != 0 || log.empty()) std::printf("failed: %ls\n", job.command.c_str());
    if (JudgeConversion(nullptr, judged, log) != 0) {
      ++rejected;
      std::printf("rejected: %ls\n", TakeJobFailureNote().c_str());
    }
  }
  return Seconds(start, Now());
}

// Alternating order, so drift of the machine's speed falls on both sides.
void Compare(const char* what, const std::vector<Job>& jobs, int passes) {
  Pass(jobs, true);  // warm-up, and the files exist
  double plain = 0, checked = 0;
  for (int pass = 0; pass < passes; ++pass) {
    if (pass % 2 == 0) {
      plain += Pass(jobs, false);
      checked += Pass(jobs, true);
    } else {
      checked += Pass(jobs, true);
      plain += Pass(jobs, false);
    }
  }
  std::printf("%-44s checked / plain = %.3f (%+.0f ms per file, %.2f s per file plain)\n", what,
              checked / plain, 1000 * (checked - plain) / (passes * kClips), plain / (passes * kClips));
}

}  // namespace

int main() {
  for (const wchar_t* clip : {L"clip2s.mp4", L"fps1_20s.mp4"})
    if (TestMedia(clip).empty()) {
      std::printf("FFmpeg.exe could not make %ls\n", clip);
      return 1;
    }
  programFolder = BinFolder();
  SetCurrentDirectoryW(programFolder.c_str());
  const std::wstring target = FreshFolder(L"bench_check_out");
  const std::wstring encode = L"-c:v libx264 -preset veryfast -crf 25 -c:a aac -b:a 96k -ac 2";

  Compare("20 clips of 2 s at 25 fps, MP4:", JobsOf(L"clip2s.mp4", L"short", encode, target), 4);
  Compare("20 clips of 20 s at 1 fps (header read):",
          JobsOf(L"fps1_20s.mp4", L"slow", L"-c:v libx264 -preset veryfast -crf 25", target), 2);
  loudnessJobs = true;
  Compare("20 -R128 clips of 2 s (all measured):",
          JobsOf(L"clip2s.mp4", L"loud", encode + L" -filter:a:0 \"aformat=channel_layouts=stereo,volume=1.00dB\"",
                 target),
          2);
  loudnessJobs = false;
  std::printf("rejected outputs: %d (the -R128 ones are off their target on purpose)\n", rejected);
  return 0;
}
