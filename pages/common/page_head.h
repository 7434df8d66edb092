// The start of a page's head and the embedded style and script texts, the
// same on the video and the audio page.
#pragma once
#include <windows.h>

#include "pages/common/replaced_file.h"

// The doctype, the html and head tags, the meta elements up to the date
// of this build of the page and the hold of its first paint (below); every
// line ends with CR LF.
void WritePageHeadStart(ReplacingFile& page, const char* description, const char* generator,
                        const char* themeColor);

// The mark after the page's last list. A browser that can holds the page's
// first paint until it has read that far: a long list is then laid out once,
// with every item in what screen readers see, before anything shows, and not
// again and again while it arrives, each time stalling the page for input.
void WriteListEndMark(ReplacingFile& page);

// An embedded page file (pages/common/embedded_files.h) in the UI language,
// with CR LF line ends like every other line of the page.
void WriteEmbeddedPageText(ReplacingFile& page, const char* path);
