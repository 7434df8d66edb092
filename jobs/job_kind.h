// The job-kind buttons of the task group: video copy, MKV, MP4, MP3 and
// M4A. One row per kind holds all that the window and the command builder
// know of it, so a new kind is a new row here and its button in
// mainwindow/main_controls.cpp.
//
// To the user the buttons are one radio group; the program reads and
// writes them as marks of their own: commands and the builder set and clear
// single marks (as BM_SETCHECK does), so two can be on at once, and the
// first kind of the table that is marked is the job's kind.
#pragma once
#include <initializer_list>
#include <optional>
#include <vector>

// In the order that decides the kind.
enum class JobKind { kVideoCopy, kMkv, kMp4, kMp3, kM4a };

// What the kind does with the picture.
enum class KindVideo {
  kCopy,    // copies the streams; size, preset and 16:9 do not apply
  kEncode,  // x264 at the chosen size and preset, with the 16:9 choice
  kNone,    // audio only; size, preset and 16:9 do not apply
};

// What clicking the kind's button does to "Audio: copy".
enum class AudioCopyOnClick { kLeave, kCheck, kClear };

struct JobKindRow {
  JobKind kind;
  int control;  // the id of its button (mainwindow/control_ids.h names it)
  KindVideo video;
  AudioCopyOnClick audioCopy;
  bool recording;            // capture mode marks it: a recording is MP4 video with AAC
  const wchar_t* extension;  // of the output; nullptr: the source's own
  const wchar_t* encode;     // audio only: the stream arguments unless the audio is copied
  const wchar_t* closing;    // the last arguments before the output (subtitles, muxer)
  bool qualityOnlyForHq;     // x264: "-crf" only with HQ, before fast start (else after it, always)
};

inline constexpr JobKindRow kJobKinds[] = {
    {JobKind::kVideoCopy, 122, KindVideo::kCopy, AudioCopyOnClick::kCheck, false, nullptr, nullptr, nullptr, false},
    {JobKind::kMkv, 117, KindVideo::kEncode, AudioCopyOnClick::kLeave, false, L"mkv", nullptr,
     L"-c:s srt -ignore_unknown -f matroska ", true},
    {JobKind::kMp4, 116, KindVideo::kEncode, AudioCopyOnClick::kLeave, true, L"mp4", nullptr,
     L"-c:s mov_text -ignore_unknown -f mp4 ", false},
    {JobKind::kMp3, 119, KindVideo::kNone, AudioCopyOnClick::kClear, false, L"mp3",
     L"-vn -sn -c:a libmp3lame -ac 2 -aq 3 ", L"-f mp3 ", false},
    {JobKind::kM4a, 120, KindVideo::kNone, AudioCopyOnClick::kLeave, true, L"m4a",
     L"-vn -sn -c:a aac -b:a 96k -ac 2 -map 0:a:0 ", L"-f mp4 ", false},
};
inline constexpr int kJobKindCount = static_cast<int>(sizeof kJobKinds / sizeof kJobKinds[0]);

constexpr const JobKindRow& RowOf(JobKind kind) { return kJobKinds[static_cast<int>(kind)]; }
constexpr int ControlOf(JobKind kind) { return RowOf(kind).control; }

constexpr bool RowsFollowTheEnum() {
  for (int k = 0; k < kJobKindCount; ++k)
    if (static_cast<int>(kJobKinds[k].kind) != k) return false;
  return true;
}
static_assert(RowsFollowTheEnum(), "one row per JobKind, in its order");

// The kind whose button has this id.
std::optional<JobKind> KindOfControl(int id);

// The marks of the kinds, as the buttons show them.
class JobKindMarks {
 public:
  static constexpr JobKindMarks Of(std::initializer_list<JobKind> kinds) {
    JobKindMarks marks;
    for (JobKind kind : kinds) marks.Set(kind, true);
    return marks;
  }
  static constexpr JobKindMarks Only(JobKind kind) { return Of({kind}); }
  constexpr bool Has(JobKind kind) const { return (bits_ >> static_cast<int>(kind)) & 1u; }
  constexpr void Set(JobKind kind, bool on) {
    const unsigned bit = 1u << static_cast<int>(kind);
    bits_ = on ? bits_ | bit : bits_ & ~bit;
  }
  // The job's kind: the first marked in the table's order; none when no
  // mark is on (the command then gets no stream arguments).
  std::optional<JobKind> Kind() const;
  // A marked kind that does this with the picture.
  bool AnyMarked(KindVideo video) const;
  bool operator==(const JobKindMarks&) const = default;

 private:
  unsigned bits_ = 0;
};

// One mark a command sets or clears.
struct KindMark {
  JobKind kind;
  bool on;
};
// Video copy picked: its mark on and the x264 kinds' off; the audio kinds
// keep theirs (video copy comes first anyway).
std::vector<KindMark> VideoCopyPicked();
// An x264 kind picked (MKV for "lossless"): the other x264 kinds off, then
// its mark on.
std::vector<KindMark> EncodeKindPicked(JobKind kind);
// Capture mode: the kinds of a recording on, the other x264 and audio kinds
// off; video copy is left to the recording, which clears it.
std::vector<KindMark> RecordingKinds();
