// The video page _video.html: begun by WriteVideoPage, one WriteVideoItem
// per video in list order, ended by FinishVideoPage.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "jobs/runs_ahead.h"

#include "pages/common/replaced_file.h"

// The video page while it is written: its file, the folder it lists, its
// title and the last tabindex given on it.
struct VideoPage {
  ReplacingFile file;
  std::wstring folder;  // ends with a backslash
  std::string title;    // UTF-8, at most 512 bytes
  int tabIndex = 0;
  explicit operator bool() const { return static_cast<bool>(file); }
};

// The page _video.html of `folder` (ending with a backslash): makes the
// first video's poster and subtitles, writes _START.cmd and the ini
// template, settles the page's title and writes the page up to the list's
// "<ol>". The page with its open file, empty when it could not be made
// (GetLastError tells why). The page is written beside the old one and
// replaces it in FinishVideoPage.
VideoPage WriteVideoPage(HWND window, const std::wstring& folder, const std::wstring& firstName);
// One item (and the section title before it) for a list entry of the folder.
void WriteVideoItem(HWND window, VideoPage& page, const std::wstring& name, int itemNumber);
void WriteSectionTitle(VideoPage& page, int itemNumber);
// The FFmpeg runs WriteVideoItem will make for these entries (video names,
// in page order; item = index): the probes and the missing companion files,
// each file once (a.mp4 and a.webm share a.jpg: the first one makes it).
std::vector<RunAhead> VideoItemRunsAhead(const std::wstring& folder,
                                         const std::vector<std::wstring>& names);
// Folder document, footer and end; closes the page and lets it replace the
// old one. false when the page could not be written whole (the old page
// then stays).
bool FinishVideoPage(VideoPage& page, int entryCount);

// Texts of the item of a name in `folder`, as written (without the probes
// and extractions).
struct VideoItemFacts {
  int itemNumber = 0;
  int tabIndex = 0;  // of its link
  int audioStreams = 0;
  int seconds = 0;
  std::string audioLetters;
};
std::string VideoItemText(const std::wstring& folder, const std::wstring& name,
                          const VideoItemFacts& facts);
std::string SectionTitleText(const std::wstring& folder, int itemNumber);
std::string DurationText(int seconds);
std::string SubtitleLetters(const std::wstring& folder, const std::wstring& name);
