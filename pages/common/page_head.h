// The start of a page's head and the embedded style and script texts, the
// same on the video and the audio page.
#pragma once
#include <windows.h>

#include "pages/common/replaced_file.h"

// The doctype, the html and head tags and the meta elements up to the date
// of this build of the page; every line ends with CR LF.
void WritePageHeadStart(ReplacingFile& page, const char* description, const char* generator,
                        const char* themeColor);

// An embedded page file (pages/common/embedded_files.h) in the UI language,
// with CR LF line ends like every other line of the page.
void WriteEmbeddedPageText(ReplacingFile& page, const char* path);
