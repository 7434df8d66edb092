// Why the job in work failed when the program, not FFmpeg, found the fault
// (an output shorter than asked for, loudness off its target): one more line
// for the failure box.
#pragma once
#include <string>

void SetJobFailureNote(const std::wstring& note);
// The note, once; empty when there is none.
std::wstring TakeJobFailureNote();
