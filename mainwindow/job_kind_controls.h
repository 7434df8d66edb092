// The job-kind buttons in the window, by kind (jobs/job_kind.h holds the
// table), and what they do to the other option controls.
#pragma once
#include <windows.h>

#include <vector>

#include "jobs/job_kind.h"

JobKindMarks ReadKindMarks(HWND window);
bool KindMarked(HWND window, JobKind kind);
// One mark; the other buttons keep theirs.
void MarkKind(HWND window, JobKind kind, bool on);
void MarkKinds(HWND window, const std::vector<KindMark>& marks);
// Every kind's mark as given.
void WriteKindMarks(HWND window, const JobKindMarks& marks);
void EnableKindButtons(HWND window, bool enable);

// Size, preset and 16:9 apply while no copying or audio kind is marked.
bool VideoOptionsApply(const JobKindMarks& marks);
// The button of a kind clicked: an x264 kind marked turns size, preset and 16:9 on (16:9 not for "Original"), a
// copying or audio kind marked turns them off, and "Audio: copy" follows
// the marked kinds that set it.
void KindClicked(HWND window, JobKind kind);
