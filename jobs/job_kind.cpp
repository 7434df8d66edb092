/*
 * Answers questions about job kinds by walking the table kJobKinds, so a kind's behaviour follows
 * from its row. Where several rows match, the first in table order wins. The last three functions
 * change nothing themselves: they return the marks to set or clear.
 */
#include "jobs/job_kind.h"

std::optional<JobKind> KindOfControl(int id) {
  for (const JobKindRow& row : kJobKinds)
    if (row.control == id) return row.kind;
  return std::nullopt;
}

std::optional<JobKind> JobKindMarks::Kind() const {
  for (const JobKindRow& row : kJobKinds)
    if (Has(row.kind)) return row.kind;
  return std::nullopt;
}

bool JobKindMarks::AnyMarked(KindVideo video) const {
  for (const JobKindRow& row : kJobKinds)
    if (row.video == video && Has(row.kind)) return true;
  return false;
}

// Rows that are neither copy nor encode are left out of the list.
std::vector<KindMark> VideoCopyPicked() {
  std::vector<KindMark> marks;
  for (const JobKindRow& row : kJobKinds) {
    if (row.video == KindVideo::kCopy) marks.push_back({row.kind, true});
    else if (row.video == KindVideo::kEncode) marks.push_back({row.kind, false});
  }
  return marks;
}

std::vector<KindMark> EncodeKindPicked(JobKind kind) {
  std::vector<KindMark> marks;
  for (const JobKindRow& row : kJobKinds)
    if (row.video == KindVideo::kEncode && row.kind != kind) marks.push_back({row.kind, false});
  // The picked kind comes last, after the other encode kinds are cleared.
  marks.push_back({kind, true});
  return marks;
}

std::vector<KindMark> RecordingKinds() {
  std::vector<KindMark> marks;
  for (const JobKindRow& row : kJobKinds)
    if (row.recording || row.video != KindVideo::kCopy) marks.push_back({row.kind, row.recording});
  return marks;
}
