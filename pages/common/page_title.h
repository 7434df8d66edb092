// The page title: kept in the page's head script line var title="...",
// read back from the old page before it is replaced, asked for when missing.
#pragma once
#include <windows.h>

#include <string>

constexpr const char* kDefaultPageTitle = "HTML5 Media Player";

// The old page's title (the default when there is none). Outside the
// refresh mode an empty or default title is asked for with TitleDialog.
std::string ReadPageTitle(HWND window, const std::wstring& pagePath);
// Modal title dialog pre-filled with title; on OK title becomes what was
// typed. Returns IDOK or IDCANCEL.
INT_PTR TitleDialog(HWND window, std::string& title);
// The title as the text of a double-quoted script string: \ " and < are
// escaped, so no title can end the string or the script element.
std::string TitleScriptText(const std::string& title);
