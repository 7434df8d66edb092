/*
 * Reads and sets the job-kind buttons by walking the kJobKinds table, so a new row there is
 * covered by the loops here. KindClicked then derives the other option controls from the marks.
 */
#include "mainwindow/job_kind_controls.h"

#include "jobs/size_table.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/control_state.h"

JobKindMarks ReadKindMarks(HWND window) {
  JobKindMarks marks;
  for (const JobKindRow& row : kJobKinds) marks.Set(row.kind, ItemChecked(window, row.control));
  return marks;
}

bool KindMarked(HWND window, JobKind kind) { return ItemChecked(window, ControlOf(kind)); }

void MarkKind(HWND window, JobKind kind, bool on) { CheckItem(window, ControlOf(kind), on); }

// Kinds not in the list keep their marks, unlike in WriteKindMarks, which also clears.
void MarkKinds(HWND window, const std::vector<KindMark>& marks) {
  for (const KindMark& mark : marks) MarkKind(window, mark.kind, mark.on);
}

void WriteKindMarks(HWND window, const JobKindMarks& marks) {
  for (const JobKindRow& row : kJobKinds) CheckItem(window, row.control, marks.Has(row.kind));
}

void EnableKindButtons(HWND window, bool enable) {
  for (const JobKindRow& row : kJobKinds) EnableItem(window, row.control, enable);
}

bool VideoOptionsApply(const JobKindMarks& marks) {
  return !marks.AnyMarked(KindVideo::kCopy) && !marks.AnyMarked(KindVideo::kNone);
}

void KindClicked(HWND window, JobKind kind) {
  const JobKindMarks marks = ReadKindMarks(window);
  if (RowOf(kind).video == KindVideo::kEncode) {
    // Returning inside this branch also means that clicking an encoding kind leaves "Audio: copy"
    // as it is.
    if (!marks.AnyMarked(KindVideo::kEncode)) return;
    EnableItem(window, IDC_PRESET, true);
    EnableItem(window, IDC_SIZE, true);
    const int size = static_cast<int>(SendDlgItemMessageW(window, IDC_SIZE, CB_GETCURSEL, 0, 0));
    EnableItem(window, IDC_AUTO_16_9, size != kSizeOriginal);
    return;
  }
  if (!VideoOptionsApply(marks)) {
    EnableItem(window, IDC_AUTO_16_9, false);
    EnableItem(window, IDC_PRESET, false);
    EnableItem(window, IDC_SIZE, false);
  }
  // Several kinds can be marked at once, since MarkKind doesn't clear the others. The rows are
  // applied in table order, so the last marked one that sets the box decides; kLeave rows don't
  // touch it.
  for (const JobKindRow& row : kJobKinds)
    if (marks.Has(row.kind) && row.audioCopy != AudioCopyOnClick::kLeave)
      CheckItem(window, IDC_AUDIO_COPY, row.audioCopy == AudioCopyOnClick::kCheck);
}
