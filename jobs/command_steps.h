// Pieces of the command build shared by the builder's files.
#pragma once
#include <windows.h>
#include <string>

#include "jobs/command_builder.h"
#include "mainwindow/busy_state.h"

// Main window of the job being built (AppendLetterboxFilter reads it).
extern HWND builderWindow;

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

// Control state. Check marks are read and set with ItemChecked and CheckItem
// (mainwindow/busy_state.h); setting a mark leaves the rest of its group alone.
int SelectionOf(HWND window, int id);
void SelectSize(HWND window, int index);

constexpr int kSizeOriginal = 6;

// The Cut/Extra macros. The first group may hand the file to a special job.
BuildStatus ApplyFirstMacros(HWND window);
// False when the burn-in warning ended the job.
bool ApplySecondMacros(HWND window);

// Size argument for an IDC_SIZE index (" " for "Original").
std::wstring SizeArgument(int sizeIndex);

// Stream arguments, Cut/Extra text and output of the job kind.
BuildStatus AppendJobKind(HWND window, int savedSizeIndex);

// Rewrites of the finished command: for every job, then for normal runs only.
void ApplyCommandRules(HWND window);
void ApplyNormalRunRules(HWND window);
