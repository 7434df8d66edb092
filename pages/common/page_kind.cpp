#include "pages/common/page_kind.h"

#include <windows.h>

#include "core/files.h"
#include "core/text.h"

bool IsVideoPageName(const std::wstring& name) {
  return EndsWithNoCase(name, L".mp4") || EndsWithNoCase(name, L".webm");
}

int PageKindOf(const std::wstring& folder, const std::wstring& firstEntry) {
  // Our own outputs do not count: a video folder with a converted sound
  // track stays a video folder.
  for (const wchar_t* mask : {L"*.m4a", L"*.mp3", L"*.opus", L"*.ogg"})
    if (AnyFileMatches(folder + mask, OutputFiles::kSkip)) return kAudioPage;
  return IsVideoPageName(firstEntry) ? kVideoPage : kNoPage;
}
