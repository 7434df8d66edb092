// The option controls as the build of one file's job reads them, and what
// the build gives back: the command, its output, its marks and the changes
// it makes to the controls (which the window applies, in their order,
// before the next file is built).
#pragma once
#include <string>
#include <vector>

#include "jobs/job_kind.h"
#include "jobs/size_table.h"

struct JobOptions {
  JobKindMarks kinds = JobKindMarks::Only(JobKind::kMp4);  // Kind() gives the job's kind
  bool audioCopy = false;
  bool letterbox = false;  // "Auto 16:9"
  bool extraOn = false;    // the Cut/Extra switch
  int sizeIndex = kSizeStart;  // -1: nothing selected
  int presetIndex = 4;         // medium*
  std::wstring extraBox;       // the Cut/Extra text as the box shows it
  // The option flags.
  bool hevc = false;
  bool highQuality = false;
  bool fastStart = true;
  bool audio64k = false;
  bool cropLogo = false;
  bool testRun = false;
  bool extractSubtitles = false;
};

// One control the build changes.
enum class OptionControl { kJobKind, kAudioCopy, kSize, kExtraText };
struct OptionChange {
  OptionControl control;
  int value = 0;      // the mark (0/1) or the size index
  std::wstring text;  // kExtraText: the line the Cut/Extra box shows
  JobKind kind = JobKind::kVideoCopy;  // kJobKind: whose mark
};

// What the build left for RunFileJob to do.
enum BuildStatus {
  kCommandBuilt,      // the command and the output path are ready to run
  kBuildStopped,      // a warning ended the job; nothing runs, job result 0
  kBuildFailed,       // a measurement the command needs failed; job result 1
  kAudioLanguageJob,  // "-AL": the audio-language job builds its own command
  kExtractAllJob,     // "-X": the stream-extraction job builds its own command
  kTsRemuxJob,        // MPEG-TS source with the format conversion: mkvmerge remux
  kAnalysisNeeded,    // the command needs an analysis or a file first (job_analyses.h)
};

struct JobBuild {
  BuildStatus status = kCommandBuilt;
  std::wstring file;                  // the source: a bare name inside sourceFolder
  JobOptions options;                 // the controls as the build leaves them
  std::vector<OptionChange> changes;  // in the order the build made them
  // The command in work: as built, as the user edited it, then each
  // follow-up's as it runs (the status line shows it once the job is over).
  std::wstring command;
  std::wstring outputPath;            // quoted
  std::wstring extraText;             // Cut/Extra text after cut and macro expansion
  bool addSubtitles = false;          // the "CC" macro added a subtitle input
  bool subtitleFollowUp = false;      // extract subtitles after the main run
  bool loudness = false;              // -R128 put its filters into the Cut/Extra text
  double loudnessTarget = 0;          // its target (LUFS)
  bool formatConversion = false;      // the MKV<->MP4 macro asked for it
  bool burnIn = false;                // "-vf subtitles" burns the file's subtitles in
  bool volumeFilter = false;          // the volume macro put its measured gain in

  // Changes a control: the options follow at once, the change is noted.
  void Mark(OptionControl control, bool on);  // kAudioCopy
  void Mark(JobKind kind, bool on);
  void Mark(const std::vector<KindMark>& marks);
  void SelectSize(int index);
  void ShowExtraText(const std::wstring& text);
};

// A plain stream copy of everything, at the source's own size: the controls
// that the copying macros and the stream jobs set.
void CopySetup(JobBuild& build);
