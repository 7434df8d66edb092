// The forms a media file's name takes on a page: its URL form, its visible
// form and the UTF-8 text both are made of.
#pragma once
#include <string>

#include "core/text.h"  // WideToUtf8, CutUtf8

// Percent-encoded UTF-8 for href and src attributes; A-Z a-z 0-9 - . / : _ ~
// stay as they are.
std::string UrlEncodeName(const std::wstring& name);
// Turns the look-alikes that file names use for ? : / \ back into them.
std::string RestoreReservedCharacters(const std::string& text);
// UTF-8 of the whole text, cut to 1,024 bytes (never inside a character).
std::string WideToUtf8Text(const std::wstring& text);
// The text before its last dot; unchanged without a dot.
std::string StripExtension(const std::string& text);
void StripExtensionInPlace(std::wstring& name);
// The [VisibleName] entry of the folder's _videotitle.ini for the name,
// else the name itself.
std::wstring VisibleNameOf(const std::wstring& folder, const std::wstring& name);
// The text shown for a video: visible name, UTF-8, no extension, look-alikes
// turned back (not yet escaped for HTML).
std::string VisibleText(const std::wstring& folder, const std::wstring& name);
