/*
 * Pairs each write to options with an entry in changes, so later build steps and the replayed
 * controls agree.
 */
#include "jobs/job_options.h"

void JobBuild::Mark(OptionControl control, bool on) {
  switch (control) {
    case OptionControl::kVideoCopy: options.videoCopy = on; break;
    case OptionControl::kAudioCopy: options.audioCopy = on; break;
    case OptionControl::kMp4: options.mp4 = on; break;
    case OptionControl::kMkv: options.mkv = on; break;
    case OptionControl::kSize:
    // Returns before the push below, so these two leave no entry.
    case OptionControl::kExtraText: return;  // not marks
  }
  // Added even when the mark already had this value.
  changes.push_back({control, on ? 1 : 0, {}});
}

void JobBuild::SelectSize(int index) {
  options.sizeIndex = index;
  changes.push_back({OptionControl::kSize, index, {}});
}

void JobBuild::ShowExtraText(const std::wstring& text) {
  options.extraBox = text;
  changes.push_back({OptionControl::kExtraText, 0, text});
}
