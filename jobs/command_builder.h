// Turns the option controls, the option flags and one file into the FFmpeg
// command of the per-file job.
#pragma once
#include <windows.h>
#include <string>

extern std::wstring commandLine;  // the command being built and run
extern std::wstring outputPath;   // quoted output path of the job in work
extern std::wstring extraText;    // Cut/Extra text after cut and macro expansion
extern bool addSubtitlesMark;     // the "CC" macro added a subtitle input
extern bool subtitleFollowUp;     // extract subtitles after the main run
extern bool loudnessMark;         // -R128 put loudnorm into the Cut/Extra text

// What the build left for RunFileJob to do.
enum BuildStatus {
  kCommandBuilt,      // commandLine and outputPath are ready to run
  kBuildStopped,      // a warning ended the job; nothing runs, job result 0
  kBuildFailed,       // a measurement the command needs failed; job result 1
  kAudioLanguageJob,  // "-AL": the audio-language job builds its own command
  kExtractAllJob,     // "-X": the stream-extraction job builds its own command
  kTsRemuxJob,        // MPEG-TS source with the format conversion: mkvmerge remux
};

// The build half of RunFileJob: reads the controls of the main window (and
// changes some of them, for this and the following files), sets commandLine,
// outputPath, extraText and the two marks. Runs nothing but the probes that
// the volume and chapter macros need.
BuildStatus BuildFileCommand(HWND window);

// Builds the command of currentFile and runs it (or the special job).
int RunFileJob(HWND window);

bool IsPlainPath(const std::wstring& text);
// Appends the 16:9 letterbox or the logo crop filter of the job in work.
void AppendLetterboxFilter(int savedSizeIndex);
