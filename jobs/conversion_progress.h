// How far a running conversion has come, from FFmpeg's own log of it (the
// FFREPORT log every conversion writes anyway): the time written against the
// length the command asks for. No option is added to the user's command.
#pragma once
#include <string>

// 0 to 1; -1 while the log does not tell yet, or when the command's output
// length cannot be known.
double ConversionShare(const std::wstring& logPath, const std::wstring& command);

// The status line's text: "37 % done, 0:42 left" ("37 % fertig, noch
// 0:42"), the time left from the seconds the file has run so far; only the
// percent while too little is known.
std::wstring ProgressText(double share, double secondsRunning);
