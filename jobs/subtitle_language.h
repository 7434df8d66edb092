// Guesses the language of a subtitle file from its most frequent words.
#pragma once
#include <string>

// "-metadata:s:s:0 language=xxx " or empty when the file cannot be opened.
std::wstring GuessSubtitleLanguage(const std::wstring& path);
