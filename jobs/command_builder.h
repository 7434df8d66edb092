// Turns the option controls (as read into a JobOptions value), the option
// flags and one file into the FFmpeg command of the per-file job.
#pragma once
#include <windows.h>
#include <string>

#include "jobs/command_text.h"
#include "jobs/job_analyses.h"
#include "jobs/job_options.h"

// The job in work, as the run and its follow-ups read it (TakeJobInWork).
extern std::wstring commandLine;  // the command being built and run
extern std::wstring outputPath;   // quoted output path of the job in work
extern std::wstring extraText;    // Cut/Extra text after cut and macro expansion
extern bool addSubtitlesMark;     // the "CC" macro added a subtitle input
extern bool subtitleFollowUp;     // extract subtitles after the main run
extern bool loudnessMark;         // -R128 put its filters into the Cut/Extra text
extern double loudnessTarget;     // the target of the job in work (LUFS), set with loudnessMark

// The build half of RunFileJob: takes the controls as `options` holds them
// (sourceFolder and currentFile name the file) and gives the command, the
// output path, the marks and the changes to make to the controls, for this
// and the following files. Rewrites text only: what it needs run or written
// first it names in `analyses` (status kAnalysisNeeded), and a warning that
// stops the job waits there too.
JobBuild BuildWithAnalyses(const JobOptions& options, JobAnalyses& analyses);
// The same with its steps: each analysis it names is run (RunJobAnalysis)
// and the build made again, one after the other; a warning is shown. `owner`
// owns their consoles and the boxes.
JobBuild BuildFileCommand(HWND owner, const JobOptions& options);

// Makes a build the job in work: the command, the output and the marks above.
void TakeJobInWork(const JobBuild& build);
