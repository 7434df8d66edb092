/*
 * Keeps a single pending note: setting overwrites it, taking leaves it empty.
 */
#include "jobs/job_failure_note.h"

namespace {

std::wstring failureNote;

}  // namespace

void SetJobFailureNote(const std::wstring& note) { failureNote = note; }

std::wstring TakeJobFailureNote() {
  std::wstring note;
  note.swap(failureNote);
  return note;
}
