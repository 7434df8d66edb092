#include "pages/common/page_kind.h"

#include <windows.h>

#include "core/output_name.h"
#include "core/text.h"

namespace {

// Like AnyFileMatches, but our own "_NEW-"/"_NEU-" outputs do not count: a
// video folder with a converted sound track stays a video folder.
bool AnySourceFileMatches(const std::wstring& wildcardPath) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(wildcardPath.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool any = false;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsNotOutputName(found.cFileName))
      any = true;
  } while (!any && FindNextFileW(search, &found));
  FindClose(search);
  return any;
}

}  // namespace

bool IsVideoPageName(const std::wstring& name) {
  return EndsWithNoCase(name, L".mp4") || EndsWithNoCase(name, L".webm");
}

int PageKindOf(const std::wstring& folder, const std::wstring& firstEntry) {
  for (const wchar_t* mask : {L"*.m4a", L"*.mp3", L"*.opus", L"*.ogg"})
    if (AnySourceFileMatches(folder + mask)) return kAudioPage;
  return IsVideoPageName(firstEntry) ? kVideoPage : kNoPage;
}
