/*
 * Picks the file each extracted stream goes to and keeps two records for the whole batch: the
 * paths claimed so far and the note about renamed files. StartBatchOutputs must clear both first;
 * ExtractionPath then claims a path before the run, and NoteExtractionWritten adds to the note
 * after it.
 */
#include "jobs/batch_outputs.h"

#include <windows.h>

#include <vector>

#include "core/files.h"
#include "core/text.h"
#include "core/ui_text.h"

namespace {

std::vector<std::wstring> written;  // full paths this batch wrote
std::wstring keptNames;             // "clip.srt \u2192 clip (2).srt, ..."

// Ignores case, as Windows file names do: C:\Clip.srt and c:\clip.srt are one file.
bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool WrittenByBatch(const std::wstring& path) {
  for (const std::wstring& known : written)
    if (SamePath(known, path)) return true;
  return false;
}

// Ours to write: not there, or written by this batch.
bool Writable(const std::wstring& path) { return !PathExists(path) || WrittenByBatch(path); }

std::wstring Taken(const std::wstring& path) {
  if (!WrittenByBatch(path)) written.push_back(path);
  return path;
}

}  // namespace

void StartBatchOutputs() {
  written.clear();
  keptNames.clear();
}

std::wstring ExtractionPath(const std::wstring& wanted) {
  if (Writable(wanted)) return Taken(wanted);
  const std::wstring name = FileNameOfPath(wanted);
  const std::wstring folder = wanted.substr(0, wanted.size() - name.size());
  // The last dot counts, so a kept clip.2.vtt leads to "clip.2 (2).vtt". If that is the user's
  // too, the loop goes on to "clip.2 (3).vtt".
  const size_t dot = name.rfind(L'.');
  const std::wstring extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
  const std::wstring stem = name.substr(0, name.size() - extension.size());
  for (int copy = 2;; ++copy) {
    const std::wstring freeName = stem + L" (" + std::to_wstring(copy) + L")" + extension;
    if (Writable(folder + freeName)) return Taken(folder + freeName);
  }
}

void NoteExtractionWritten(const std::wstring& wanted, const std::wstring& path) {
  if (SamePath(wanted, path)) return;
  if (!keptNames.empty()) keptNames += L", ";
  keptNames += FileNameOfPath(wanted) + L" \u2192 " + FileNameOfPath(path);
}

std::wstring KeptFilesNote() {
  if (keptNames.empty()) return {};
  return UiText(TextId::KeptFilesNote) +
         keptNames;
}
