#include "jobs/command_builder.h"

std::wstring commandLine;
std::wstring outputPath;
std::wstring extraText;
bool addSubtitlesMark = false;
bool subtitleFollowUp = false;

int RunFileJob(HWND) { return 0; }
bool IsPlainPath(const std::wstring&) { return true; }
void AppendLetterboxFilter(int) {}
