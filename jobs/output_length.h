// How long the output of a conversion command has to be, read from the
// command itself: the source's length, or the part that -ss, -t and -to cut
// from it, slowed down or sped up by the "setpts=N*PTS" macro.
#pragma once
#include <string>
#include <vector>

// FFmpeg's time syntax: [-][HH:]MM:SS[.frac] or [-]S[.frac][s|ms|us].
bool ReadFfmpegTime(const std::wstring& text, double& seconds);

// The command line split at blanks outside double quotes, quotes removed.
std::vector<std::wstring> CommandWords(const std::wstring& command);

// The cut of a command's output options (the last -ss, -t and -to win, as in
// FFmpeg). `known` is false when a value is no time FFmpeg would take.
struct OutputCut {
  bool known = true;
  double start = 0;    // -ss
  double length = -1;  // -t, or -to minus -ss; -1 when neither is given
  bool Any() const { return start > 0 || length >= 0; }
};
// Reads the options among words [from, to).
OutputCut CutOfWords(const std::vector<std::wstring>& words, size_t from, size_t to);

// What the output of `command` must last for a source of `sourceSeconds`.
// `known` is false when the command does not tell (another input, a frame or
// size limit, filters that drop or retime frames). A cut that starts at or
// after the source's end (`cutStart` >= `sourceEnd`, both on the output's
// clock) asks for 0 s and is `pastEnd`.
struct AskedLength {
  bool known = false;
  double seconds = 0;
  bool pastEnd = false;
  double cutStart = 0, sourceEnd = 0;
};
AskedLength AskedOutputLength(const std::wstring& command, double sourceSeconds);
// Its seconds; -1 when unknown or when nothing is left to ask for.
double AskedOutputSeconds(const std::wstring& command, double sourceSeconds);

// Shorter than asked by more than max(1 s, 2 %).
bool IsShortOutput(double askedSeconds, double writtenSeconds);
