// The audio page's track list: one item per audio file, section titles from
// _tracktitle.ini, and the footer with the folder PDFs.
#pragma once
#include <windows.h>

#include <string>

#include "pages/common/replaced_file.h"

// Section title (if any) and the item of one audio file of `folder`;
// trackNumber counts from 0. name: the list entry, with extension, without
// folder.
void WriteAudioTrackItem(ReplacingFile& page, const std::wstring& folder, const std::wstring& name,
                         int trackNumber);
// A file of 0 bytes, which stands in for a video or document: no probe.
bool IsDummyAudio(const std::wstring& path);
// The [Titles] entry of the one-based index, when _tracktitle.ini has one.
void WriteAudioSectionTitle(ReplacingFile& page, const std::wstring& folder, int index);
// Display name of folder.pdf ("01") or folderN.pdf ("02" to "10"), as UTF-8.
std::string FolderPdfTitle(const std::wstring& folder, const std::string& key);
// Footer and end of the page; closes it and puts it in the old page's place.
// false when the page could not be completed (the old page then stays).
bool EndAudioPage(ReplacingFile& page, const std::wstring& folder);

// The parts of an item, kept apart for the tests.
// Name as UTF-8 without its last extension, look-alikes of ? : / \ turned
// back (an inverted question mark stays).
std::string AudioDisplayName(const std::wstring& name);
// The line of a section title: every "#" that is not part of an entity
// such as "&#x2022;" opens the big style, and each opened span is closed.
std::string SectionTitleLine(const std::string& value);
// "[m:ss]" for lengths from 1 s to under an hour, else empty.
std::string TrackLengthText(int seconds);
