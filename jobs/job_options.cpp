/*
 * Each change is written to the options and appended to `changes` even when the value stays the
 * same, so replaying the list ends in the same state.
 */
#include "jobs/job_options.h"

void JobBuild::Mark(OptionControl control, bool on) {
  if (control != OptionControl::kAudioCopy) return;  // the other controls are no plain marks
  options.audioCopy = on;
  changes.push_back({control, on ? 1 : 0, {}});
}

void JobBuild::Mark(JobKind kind, bool on) {
  options.kinds.Set(kind, on);
  changes.push_back({OptionControl::kJobKind, on ? 1 : 0, {}, kind});
}

void JobBuild::Mark(const std::vector<KindMark>& marks) {
  for (const KindMark& mark : marks) Mark(mark.kind, mark.on);
}

void JobBuild::SelectSize(int index) {
  options.sizeIndex = index;
  changes.push_back({OptionControl::kSize, index, {}});
}

void JobBuild::ShowExtraText(const std::wstring& text) {
  options.extraBox = text;
  changes.push_back({OptionControl::kExtraText, 0, text});
}

void CopySetup(JobBuild& build) {
  // Kind() gives video copy even if an audio kind is still marked, as its row comes first.
  build.Mark(VideoCopyPicked());
  build.Mark(OptionControl::kAudioCopy, true);
  build.SelectSize(kSizeOriginal);
}
