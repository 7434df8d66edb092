/*
 * Searches, replaces, converts and cuts wide and 8-bit texts. One search template and one replace
 * template do the work for both widths: the exported functions pick how characters are folded
 * before comparison and hand the resulting finder to the replace loop. Positions are indexes into
 * the unfolded text, because folding maps one character to one character. The conversions go
 * through the Windows code page functions and give an empty string when those fail. Nothing is
 * kept between calls.
 */
#include "core/text.h"

#include <windows.h>
#include <cstring>

void TextCopy(std::wstring& destination, const std::wstring& source) {
  destination.assign(source);
}

void TextAppend(std::wstring& destination, const std::wstring& source) {
  destination.append(source);
}

namespace {

// a-z by subtracting 32, U+0080 and up by the Unicode upper-case mapping.
wchar_t UpperWide(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
  if (c >= 0x80) {
    // CharUpperW takes a value whose upper part is zero as a single character instead of a
    // pointer, and returns the mapped character the same way, so no buffer is needed.
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
        CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
  }
  return c;
}

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Compares at every position where the whole pattern still fits; an empty
// pattern is found at the terminator.
template <typename Text, typename Fold>
size_t FindIn(const Text& text, const Text& pattern, Fold fold) {
  const size_t n = text.size(), m = pattern.size();
  // Tested before the empty pattern and the loop: from here on m <= n, so text[i + k] stays inside
  // the text.
  if (m > n) return kNotFound;
  if (m == 0) return n;
  for (size_t i = 0; i + m <= n; ++i) {
    // Both sides are folded, so the caller need not upper-case the pattern. With text "abcab" and
    // pattern "CA", i runs from 0 to at most 3, and the case-blind search stops at 2.
    size_t k = 0;
    while (k < m && fold(text[i + k]) == fold(pattern[k])) ++k;
    if (k == m) return i;
  }
  return kNotFound;
}

// Each pass searches from the start; in "all" mode a match at the position of
// the previous replacement ends the loop.
template <typename Text, typename Finder>
void ReplaceIn(Text& buffer, const Text& pattern, const Text& replacement,
               bool all, Finder find) {
  // No match can be at kNotFound, so the first pass never looks like a repeat.
  size_t last = kNotFound;
  // Guards against a replacement that keeps re-creating the pattern at new
  // places; such calls are not made by the program.
  for (size_t pass = 0; pass < kReplaceCapacity; ++pass) {
    const size_t at = find(buffer, pattern);
    if (at == kNotFound) return;
    // Stops a replacement that contains its own pattern from growing the text. Replacing "a" by
    // "aa" in "ba" gives "baa" with last = 1; the next pass finds 1 again and ends.
    if (all && at == last) return;
    // The terminator counts towards the capacity, so the longest result is 8191 characters. On
    // reaching the limit the replacements of earlier passes stay in the buffer, and the caller
    // gets no sign of it.
    if (buffer.size() - pattern.size() + replacement.size() >= kReplaceCapacity)
      return;  // would not fit the working buffer
    Text work = buffer.substr(0, at);
    work += replacement;
    work += buffer.substr(at + pattern.size());
    buffer.swap(work);
    last = at;
    if (!all) return;
  }
}

}  // namespace

size_t FindText(const std::wstring& text, const std::wstring& pattern) {
  return FindIn(text, pattern, [](wchar_t c) { return c; });
}

size_t FindTextNoCase(const std::wstring& text, const std::wstring& pattern) {
  return FindIn(text, pattern, UpperWide);
}

size_t FindTextAnsi(const std::string& text, const std::string& pattern) {
  return FindIn(text, pattern, [](char c) { return c; });
}

// UpperAscii changes only a to z, so bytes from 0x80 up, such as those of a UTF-8 character, have
// to match exactly.
size_t FindTextAnsiNoCase(const std::string& text, const std::string& pattern) {
  return FindIn(text, pattern, UpperAscii);
}

void ReplaceText(std::wstring& buffer, const std::wstring& pattern,
                 const std::wstring& replacement, bool ignoreCase, bool all) {
  ReplaceIn(buffer, pattern, replacement, all,
            ignoreCase ? FindTextNoCase : FindText);
}

// What is taken out is pattern.size() characters from the position the finder gives, whatever it
// compared by. That many must still follow in the buffer, since substr throws when it starts past
// the end.
void ReplaceTextUsing(std::wstring& buffer, const std::wstring& pattern,
                      const std::wstring& replacement, bool all, const TextFinder& find) {
  ReplaceIn(buffer, pattern, replacement, all, find);
}

void ReplaceTextAnsi(std::string& buffer, const std::string& pattern,
                     const std::string& replacement, bool ignoreCase, bool all) {
  // An empty pattern leaves the text as it is here, whereas the wide ReplaceText finds it at the
  // end of the text.
  if (pattern.empty()) return;
  ReplaceIn(buffer, pattern, replacement, all,
            ignoreCase ? FindTextAnsiNoCase : FindTextAnsi);
}

void ReplaceTextAnsi(char* buffer, size_t capacity, const char* pattern,
                     const char* replacement, bool ignoreCase, bool all) {
  if (!buffer || !pattern || !replacement || !*pattern || capacity == 0) return;
  // Reads up to the terminator, so the buffer must hold a terminated text; capacity is only looked
  // at when writing back.
  std::string text(buffer);
  ReplaceTextAnsi(text, pattern, replacement, ignoreCase, all);
  // The strict comparison leaves room for the terminator, which the + 1 copies: a capacity of 8
  // takes 7 characters. A longer result is dropped whole and the buffer keeps its old text.
  if (text.size() < capacity) std::memcpy(buffer, text.c_str(), text.size() + 1);
}

bool StripDescription(std::wstring& text) {
  const size_t at = text.find(L'\u00A0');
  if (at == std::wstring::npos) return false;
  text.resize(at);
  return true;
}

std::wstring AnsiToWide(const std::string& text) {
  constexpr int kLimit = 16384;
  // Converts at most 16383 bytes and ignores the rest. One wide character per byte is room enough;
  // a double-byte code page makes fewer, so the string is shrunk afterwards to the count really
  // made.
  const int length = static_cast<int>(text.size() < static_cast<size_t>(kLimit) - 1
                                          ? text.size()
                                          : kLimit - 1);
  if (length == 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  const int made = MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), length);
  wide.resize(made > 0 ? static_cast<size_t>(made) : 0);
  return wide;
}

namespace {

std::string WideToCodePage(const std::wstring& text, UINT codePage) {
  if (text.empty()) return {};
  // The first call only measures, the second fills. As the length is passed explicitly, the size
  // includes no terminator. The two last arguments must stay null, because Windows rejects a
  // default character for CP_UTF8.
  const int size = WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace

std::string WideToAnsi(const std::wstring& text) { return WideToCodePage(text, CP_ACP); }

std::string WideToUtf8(const std::wstring& text) { return WideToCodePage(text, CP_UTF8); }

std::wstring Utf8ToWide(const std::string& text) {
  if (text.empty()) return {};
  // Flags of 0 let malformed bytes through as replacement characters instead of failing the call.
  // Unlike AnsiToWide, this sets no length limit of its own.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string CutUtf8(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte to be dropped, and it exists because the text is longer than
  // maxBytes. For the bytes 61 C3 A9 and a limit of 2 it is A9, a continuation byte, so end moves
  // back to C3 and only 61 is kept.
  size_t end = maxBytes;
  // Back off continuation bytes so no character is split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

bool EndsWithNoCase(const std::wstring& text, const std::wstring& suffix) {
  if (text.size() < suffix.size() || suffix.size() > 519) return false;
  // Compares by the rules of the user's locale, unlike the ordinal StartsWithNoCase. An empty
  // suffix matches each text.
  return lstrcmpiW(text.c_str() + (text.size() - suffix.size()), suffix.c_str()) == 0;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
  // compare clamps the count to the text's length, so a text shorter than the prefix is simply
  // unequal and needs no check first.
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  if (text.size() < prefix.size()) return false;
  const int length = static_cast<int>(prefix.size());
  // Explicit lengths confine the comparison to the first characters of the text without copying
  // them.
  return CompareStringOrdinal(text.c_str(), length, prefix.c_str(), length, TRUE) == CSTR_EQUAL;
}

// Expects a name without folders, as the last dot anywhere in it counts. "film.de.srt" gives
// "srt"; "film" and "film." both give an empty string.
std::wstring ExtensionOf(const std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return {};
  return name.substr(dot + 1);
}

std::wstring ChangeExtension(const std::wstring& name, const std::wstring& extension) {
  const size_t dot = name.rfind(L'.');
  std::wstring result = dot == std::wstring::npos ? name : name.substr(0, dot);
  // Accepts the extension with or without its dot: "clip.mp4" with "mkv" or ".mkv" gives
  // "clip.mkv". An empty one just removes the old extension, giving "clip".
  if (!extension.empty()) {
    if (extension[0] != L'.') result += L'.';
    result += extension;
  }
  return result;
}
