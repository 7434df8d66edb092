// The audio page _audio.html: its companion files, head, style, script and
// the body up to the opening of the track list.
#pragma once
#include <windows.h>

#include <string>

#include "pages/common/replaced_file.h"

// The page _audio.html of `folder` (ending with a backslash): writes the
// companion files into the folder, reads the old page's title (asking for
// one when needed) and starts the new page. The page is written
// beside the old one and replaces it only at EndAudioPage; the old page
// stays when this fails (an empty page file, GetLastError tells why).
// firstName: list entry 0, whatever its kind.
ReplacingFile BeginAudioPage(HWND window, const std::wstring& folder, const std::wstring& firstName);
