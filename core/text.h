// Text helpers shared by every part of the program: copying, searching and
// replacing in wide (UTF-16) and 8-bit texts. The UI's texts by language
// are in core/ui_text.h.
#pragma once
#include <functional>
#include <string>

#include "core/ui_text.h"

constexpr size_t kNotFound = static_cast<size_t>(-1);

// Working limits of the replace loops (characters / bytes, terminator included).
constexpr size_t kReplaceCapacity = 8192;

void TextCopy(std::wstring& destination, const std::wstring& source);
void TextAppend(std::wstring& destination, const std::wstring& source);

size_t FindText(const std::wstring& text, const std::wstring& pattern);
size_t FindTextNoCase(const std::wstring& text, const std::wstring& pattern);
size_t FindTextAnsi(const std::string& text, const std::string& pattern);
size_t FindTextAnsiNoCase(const std::string& text, const std::string& pattern);

void ReplaceText(std::wstring& buffer, const std::wstring& pattern,
                 const std::wstring& replacement, bool ignoreCase, bool all);
void ReplaceTextAnsi(std::string& buffer, const std::string& pattern,
                     const std::string& replacement, bool ignoreCase, bool all);
// ReplaceText with a search of the caller's (same passes and stopping rule);
// the search gives the pattern's position in the text, or kNotFound.
using TextFinder = std::function<size_t(const std::wstring& text, const std::wstring& pattern)>;
void ReplaceTextUsing(std::wstring& buffer, const std::wstring& pattern,
                      const std::wstring& replacement, bool all, const TextFinder& find);
// The 8-bit twin also accepts missing texts and then does nothing.
void ReplaceTextAnsi(char* buffer, size_t capacity, const char* pattern,
                     const char* replacement, bool ignoreCase, bool all);

bool StripDescription(std::wstring& text);
std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);  // system ANSI code page
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
// UTF-8 cut to at most maxBytes without splitting a character.
std::string CutUtf8(const std::string& text, size_t maxBytes);
bool EndsWithNoCase(const std::wstring& text, const std::wstring& suffix);
bool StartsWith(const std::wstring& text, const std::wstring& prefix);  // case-sensitive
// Letters compared without regard to case, as the file system compares names.
bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix);
std::wstring ExtensionOf(const std::wstring& name);
std::wstring ChangeExtension(const std::wstring& name, const std::wstring& extension);
