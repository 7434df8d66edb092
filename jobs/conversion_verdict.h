// What FFmpeg's log of a finished conversion says about its output: a file
// shorter than the command asked for is a failed file, although FFmpeg ended
// with 0 (a truncated source converts "successfully" into a short output).
#pragma once
#include <string>
#include <vector>

// Job result for an output the check rejected.
constexpr int kOutputRejected = 1;

// 0, or kOutputRejected with the reason left for the failure box
// (TakeJobFailureNote). Reads commandLine and outputPath of the job in work.
int JudgeConversion(const std::vector<std::string>& log);
