// The Cut/Extra text as FFmpeg reads it: arguments parted by blanks outside
// double quotes, a quoted value (blanks and all) belonging to its argument.
// A keyword counts only where it is an argument of its own, never inside a
// quoted value or inside another argument ("-x265-params" holds no "-x").
#pragma once
#include <string>
#include <vector>

struct CutExtraWord {
  size_t at = 0;      // first character in the text
  size_t length = 0;  // up to the blank (or the end) that ends it; quotes included
};

std::vector<CutExtraWord> CutExtraWords(const std::wstring& text);

// The argument as typed, quotes included.
std::wstring WordText(const std::wstring& text, const CutExtraWord& word);

// Case rule of a keyword: ASCII letters ignored, or compared exactly.
enum class KeywordCase { kIgnored, kExact };

bool IsWord(const std::wstring& text, const CutExtraWord& word, const wchar_t* keyword,
            KeywordCase letters);

// Index of the first argument (from `from` on) that is the keyword; kNoWord when none.
constexpr size_t kNoWord = static_cast<size_t>(-1);
size_t FindWord(const std::wstring& text, const std::vector<CutExtraWord>& words,
                const wchar_t* keyword, KeywordCase letters, size_t from = 0);
bool HasWord(const std::wstring& text, const wchar_t* keyword, KeywordCase letters);
// The option (letters ignored) as an argument of its own with a blank after
// it, as "-af " or "-title " are written.
size_t FindOption(const std::wstring& text, const std::vector<CutExtraWord>& words,
                  const wchar_t* option);
bool HasOption(const std::wstring& text, const wchar_t* option);

// True when the Cut/Extra text holds the option (letters ignored) followed by
// a value argument for which `value` is true; `index` is then the option's.
template <typename ValueTest>
bool FindOptionValue(const std::wstring& text, const std::vector<CutExtraWord>& words,
                     const wchar_t* option, ValueTest value, size_t& index) {
  for (size_t k = 0; k + 1 < words.size(); ++k) {
    if (IsWord(text, words[k], option, KeywordCase::kIgnored) &&
        value(WordText(text, words[k + 1]))) {
      index = k;
      return true;
    }
  }
  return false;
}

// Replaces arguments first..last (inclusive) by `replacement`; the blanks
// around them stay.
void ReplaceWords(std::wstring& text, const std::vector<CutExtraWord>& words, size_t first,
                  size_t last, const std::wstring& replacement);

// ASCII letters compared without regard to case, as "contains" tests do.
bool EqualsLettersNoCase(const std::wstring& a, const std::wstring& b);
bool StartsWithLettersNoCase(const std::wstring& text, const std::wstring& prefix);

// "-sx" (letters ignored): only the subtitles are extracted, the main
// command is not run. The macro and the job share this one test.
bool AsksSubtitlesOnly(const std::wstring& cutExtraText);
