// The subtitle extractions write under the source's own name (clip.srt,
// clip.2.vtt), without the output prefix, so in a target folder that is
// also the source folder they meet the user's own files. A file that was
// there before the batch and that the batch did not write is kept: the
// stream goes to a free name beside it ("clip (2).srt"), and the status line
// says so when the batch ends. What the batch wrote itself is overwritten.
#pragma once
#include <string>

// A new batch (or script): nothing written yet, nothing kept.
void StartBatchOutputs();

// The path to write the stream `wanted` to (a full path without quotes):
// `wanted` itself, or the free name beside the user's file. Either counts
// as written by the batch from now on.
std::wstring ExtractionPath(const std::wstring& wanted);
// After the run that wrote `path` for `wanted`: a free name goes into the note.
void NoteExtractionWritten(const std::wstring& wanted, const std::wstring& path);

// "Existing files kept, ...: clip.srt -> clip (2).srt" for the batch so far;
// empty when no file had to be kept.
std::wstring KeptFilesNote();
