#include "jobs/subtitle_language.h"

std::wstring GuessSubtitleLanguage(const std::wstring&) { return {}; }
