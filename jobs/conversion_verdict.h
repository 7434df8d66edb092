// Whether a conversion that FFmpeg ended with 0 wrote what its command asked
// for, judged by the written file: every video and audio stream the command
// maps holds packets, the file lasts as long as asked, and (-R128) each audio
// stream is on its loudness target. A truncated source converts
// "successfully" into a short output; a stream copy cut before the source's
// only key frame writes no video at all.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "jobs/job_options.h"

// Job result for an output the check rejected.
constexpr int kOutputRejected = 1;

// Which read-back of the written file the conversion's log leaves to decide:
// none (the log shows the file whole, or its fault already), its length
// (FFmpeg's last progress time lags behind a low frame rate's file: the
// container's own header, else FFmpeg's description of it), or the loudness
// of its `audioStreams` first audio streams, with FFmpeg's description.
struct ReadBack {
  bool needed = false;
  bool loudness = false;
  size_t audioStreams = 0;
};
// Both judge `job` by its command, output path, -R128 mark and target, and
// whether it is a test run. `written`: FFmpeg's read-back report (empty when
// none ran); `containerSeconds`: the length the file's header gives (-1: none).
ReadBack ReadBackNeeded(const JobBuild& job, const std::vector<std::string>& log);
// 0, or kOutputRejected with the reason left for the failure box
// (TakeJobFailureNote).
int VerdictOn(const JobBuild& job, const std::vector<std::string>& log,
              const std::vector<std::string>& written, double containerSeconds = -1);

// The whole check: reads the file back where needed (consoles owned by
// `window`), then judges.
int JudgeConversion(HWND window, const JobBuild& job, const std::vector<std::string>& log);
