#include "jobs/media_probes.h"

std::string streamLanguages[8];
std::string streamExtensions[8];
std::string audioLanguageLetters;

int ProbeDuration(HWND, const std::wstring&) { return 0; }
int ProbeStreams(HWND, const char*, const std::wstring&) { return 0; }
std::wstring DetectVolumeGain(HWND, const std::wstring&) { return {}; }
std::string WriteChapterFile() { return {}; }
