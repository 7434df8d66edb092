// Pieces of the command build shared by the builder's files. Each works on
// the build in progress: its options (the controls as the build sees them),
// its command and its Cut/Extra text.
#pragma once
#include <windows.h>

#include "jobs/command_text.h"
#include "jobs/job_analyses.h"
#include "jobs/job_options.h"

// The Cut/Extra macros, text rewriting alone: what they need run or written
// first, and the warning that ends a job, go into `analyses`. The first
// group may hand the file to a special job.
BuildStatus ApplyFirstMacros(JobBuild& build, JobAnalyses& analyses);
// False when the burn-in warning ended the job.
bool ApplySecondMacros(JobBuild& build, JobAnalyses& analyses);

// Stream arguments, Cut/Extra text and output of the job kind.
BuildStatus AppendJobKind(JobBuild& build, int savedSizeIndex);
// Appends the 16:9 letterbox or the logo crop filter of the job.
void AppendLetterboxFilter(JobBuild& build, int savedSizeIndex);

// Rewrites of the finished command: for every job, then for normal runs only.
void ApplyCommandRules(JobBuild& build);
void ApplyNormalRunRules(JobBuild& build);
