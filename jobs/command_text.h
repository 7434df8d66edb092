// Text tests and rewrites the command build uses on its arguments.
#pragma once
#include <string>

// Text tests: case ignored for ASCII letters unless Exact.
bool Contains(const std::wstring& text, const wchar_t* pattern);
bool ContainsExact(const std::wstring& text, const wchar_t* pattern);
void ReplaceAll(std::wstring& text, const wchar_t* pattern, const wchar_t* replacement);
void ReplaceAllNoCase(std::wstring& text, const wchar_t* pattern, const wchar_t* replacement);
void RemoveAll(std::wstring& text, const wchar_t* pattern);

// The rules over the finished command work on its arguments only: a match
// that starts inside a double-quoted span (a path) is never taken. The search
// begins at `from`; kNotFound when nothing matches.
size_t FindOutsideQuotes(const std::wstring& text, const std::wstring& pattern, bool ignoreCase,
                         size_t from = 0);
// ReplaceText over the same matches only.
void ReplaceOutsideQuotes(std::wstring& text, const std::wstring& pattern,
                          const std::wstring& replacement, bool ignoreCase, bool all,
                          size_t from = 0);

bool IsPlainPath(const std::wstring& text);
