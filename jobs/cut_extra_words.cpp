/*
 * Cuts a text into arguments kept as positions and lengths, not as copied strings, so the search
 * functions can compare each argument and ReplaceWords can splice at the same offsets. A word list
 * fits only the text it was cut from: after a replacement of another length, the later positions
 * are off and the text must be cut again.
 */
#include "jobs/cut_extra_words.h"

#include "core/text.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

bool EqualsLettersNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && FindTextNoCase(a, b) == 0;
}

std::vector<CutExtraWord> CutExtraWords(const std::wstring& text) {
  std::vector<CutExtraWord> words;
  bool quoted = false;
  size_t start = kNotFound;
  // Runs one step past the last character so that an argument ending at the end of the text is
  // closed too; `end` is tested before text[at] is read.
  for (size_t at = 0; at <= text.size(); ++at) {
    const bool end = at == text.size();
    if (!end && text[at] == L'"') quoted = !quoted;
    // For `-af "a b"` the blank at 6 lies inside quotes, so the words are {0, 3} and {4, 5}. A
    // quote that is never closed keeps the rest of the text in one word.
    if (end || (IsBlank(text[at]) && !quoted)) {
      if (start != kNotFound) words.push_back({start, at - start});
      start = kNotFound;
    } else if (start == kNotFound) {
      start = at;
    }
  }
  return words;
}

std::wstring WordText(const std::wstring& text, const CutExtraWord& word) {
  return text.substr(word.at, word.length);
}

bool IsWord(const std::wstring& text, const CutExtraWord& word, const wchar_t* keyword,
            KeywordCase letters) {
  const std::wstring typed = WordText(text, word);
  return letters == KeywordCase::kExact ? typed == keyword : EqualsLettersNoCase(typed, keyword);
}

size_t FindWord(const std::wstring& text, const std::vector<CutExtraWord>& words,
                const wchar_t* keyword, KeywordCase letters, size_t from) {
  for (size_t k = from; k < words.size(); ++k)
    if (IsWord(text, words[k], keyword, letters)) return k;
  return kNoWord;
}

bool HasWord(const std::wstring& text, const wchar_t* keyword, KeywordCase letters) {
  return FindWord(text, CutExtraWords(text), keyword, letters) != kNoWord;
}

// A word ends at a blank or at the end of the text, so an end below text.size() means a blank
// follows: "-af " is found, a final "-af" is not.
size_t FindOption(const std::wstring& text, const std::vector<CutExtraWord>& words,
                  const wchar_t* option) {
  for (size_t k = 0; k < words.size(); ++k)
    if (IsWord(text, words[k], option, KeywordCase::kIgnored) &&
        words[k].at + words[k].length < text.size())
      return k;
  return kNoWord;
}

bool HasOption(const std::wstring& text, const wchar_t* option) {
  return FindOption(text, CutExtraWords(text), option) != kNoWord;
}

// `first` and `last` must be valid indexes with first <= last; kNoWord must be ruled out before
// the call.
void ReplaceWords(std::wstring& text, const std::vector<CutExtraWord>& words, size_t first,
                  size_t last, const std::wstring& replacement) {
  const size_t from = words[first].at;
  const size_t to = words[last].at + words[last].length;
  text.replace(from, to - from, replacement);
}

bool StartsWithLettersNoCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && FindTextNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

bool AsksSubtitlesOnly(const std::wstring& cutExtraText) {
  return HasWord(cutExtraText, L"-sx", KeywordCase::kIgnored);
}
