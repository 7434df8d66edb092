/*
 * Tests and rewrites command arguments on top of the finders and replacers in core/text. The short
 * wrappers fix the choice of case and "all" mode. The quote-aware pair adds a search that skips
 * matches starting inside a quoted path and plugs it into the shared replace loop.
 */
#include "jobs/command_text.h"

#include "core/text.h"

bool Contains(const std::wstring& text, const wchar_t* pattern) {
  return FindTextNoCase(text, pattern) != kNotFound;
}

bool ContainsExact(const std::wstring& text, const wchar_t* pattern) {
  return FindText(text, pattern) != kNotFound;
}

void ReplaceAll(std::wstring& text, const wchar_t* pattern, const wchar_t* replacement) {
  ReplaceText(text, pattern, replacement, false, true);
}

void ReplaceAllNoCase(std::wstring& text, const wchar_t* pattern, const wchar_t* replacement) {
  ReplaceText(text, pattern, replacement, true, true);
}

// Adjacent repeats are not all removed: taking "-sn " out of "-sn -sn x" leaves "-sn x", as the
// second match is at the same position.
void RemoveAll(std::wstring& text, const wchar_t* pattern) {
  ReplaceText(text, pattern, L"", false, true);
}

size_t FindOutsideQuotes(const std::wstring& text, const std::wstring& pattern, bool ignoreCase,
                         size_t from) {
  // File names cannot hold a double quote, so the quotes pair up around paths.
  bool quoted = false;
  // Quotes are counted from the start of the text, even before from, so the state is right
  // wherever the search begins. In -i "a libx264.mp4" -c:v libx264 the match at 6 has one quote
  // before it and is skipped; the one at 24 has two and is returned.
  size_t counted = 0;
  while (from <= text.size()) {
    const std::wstring rest = text.substr(from);
    size_t at = ignoreCase ? FindTextNoCase(rest, pattern) : FindText(rest, pattern);
    if (at == kNotFound) return kNotFound;
    at += from;
    for (; counted < at; ++counted)
      if (text[counted] == L'"') quoted = !quoted;
    if (!quoted) return at;
    from = at + 1;
  }
  return kNotFound;
}

void ReplaceOutsideQuotes(std::wstring& text, const std::wstring& pattern,
                          const std::wstring& replacement, bool ignoreCase, bool all,
                          size_t from) {
  // The search runs anew on each pass, so a replacement should hold paired quotes, or everything
  // after it changes sides.
  ReplaceTextUsing(text, pattern, replacement, all,
                   [ignoreCase, from](const std::wstring& t, const std::wstring& p) {
                     return FindOutsideQuotes(t, p, ignoreCase, from);
                   });
}

// True for printable ASCII without spaces, and for an empty text; a space (32) or an umlaut makes
// it false.
bool IsPlainPath(const std::wstring& text) {
  for (wchar_t c : text)
    if (c < 33 || c > 126) return false;
  return true;
}
