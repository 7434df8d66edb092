#include "mainwindow/source_scan.h"

#include <vector>

#include "core/output_name.h"
#include "core/scoped_handle.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "mainwindow/control_ids.h"

namespace {

// The media masks; a name is listed when it ends in one of them.
const wchar_t* const kMediaMasks[] = {
    L"*.avi",  L"*.mp4", L"*.mkv",  L"*.mpg",  L"*.mp2",  L"*.vob",  L"*.flv",  L"*.mov",
    L"*.dts",  L"*.mts", L"*.m2ts", L"*.ts",   L"*.dv",   L"*.rm",   L"*.ram",  L"*.divx",
    L"*.xvid", L"*.wm?", L"*.asf",  L"*.3gp",  L"*.ogv",  L"*.opus", L"*.vp8",  L"*.webm",
    L"*.weba", L"*.wtv", L"*.mp3",  L"*.m?a",  L"*.ogg",  L"*.wav",  L"*.ac3",  L"*.aa?",
    L"*.flac",
};

// The name ends with the mask's "." part: "?" stands for any one character,
// letters match in either case. Only the long name counts.
bool MatchesMask(const std::wstring& name, const wchar_t* mask) {
  const wchar_t* ending = mask + 1;  // behind the "*"
  const size_t length = static_cast<size_t>(lstrlenW(ending));
  if (name.size() < length) return false;
  const wchar_t* tail = name.c_str() + name.size() - length;
  for (size_t i = 0; i < length; ++i) {
    if (ending[i] == L'?') continue;
    wchar_t c = tail[i];
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
    if (c != ending[i]) return false;
  }
  return true;
}

}  // namespace

bool IsMediaName(const std::wstring& name) {
  for (const wchar_t* mask : kMediaMasks)
    if (MatchesMask(name, mask)) return true;
  return false;
}

void ScanSourceFolder(HWND window) {
  // One pass over the folder; the names are matched here, not by the system,
  // which would also match 8.3 short names ("x.mp4x" for "*.mp4").
  std::vector<std::wstring> names;
  size_t characters = 0;
  WIN32_FIND_DATAW found;
  const ScopedFind search = OwnedSearch(FindFirstFileW((sourceFolder + L"*").c_str(), &found));
  if (search) {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      const std::wstring name = found.cFileName;
      if (IsOutputName(name) || !IsMediaName(name)) continue;
      characters += name.size() + 1;
      names.push_back(name);
    } while (FindNextFileW(search.get(), &found));
  }
  // The list box sorts on insertion; it draws once, at the end.
  HWND list = GetDlgItem(window, IDC_FILES);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  SendMessageW(list, LB_INITSTORAGE, names.size(), characters * sizeof(wchar_t));
  for (const std::wstring& name : names)
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);

  SetFocus(list);
  SendMessageW(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 0));
  // Counted after the first file is selected, so the line says what the
  // list shows.
  ShowSelectionInfo(window);
}

void ShowSelectionInfo(HWND window) {
  const int count = static_cast<int>(SendDlgItemMessageW(window, IDC_FILES, LB_GETCOUNT, 0, 0));
  const int selected =
      static_cast<int>(SendDlgItemMessageW(window, IDC_FILES, LB_GETSELCOUNT, 0, 0));
  // Only the counts go through wsprintfW (1,024 characters at most); the
  // folder is appended afterwards so a long one is never cut.
  wchar_t line[128];
  wsprintfW(line,
            UiText(TextId::SelectedFilesInFolder),
            selected, count);
  std::wstring text = line;
  text += sourceFolder;
  SetDlgItemTextW(window, IDC_FILES_INFO, text.c_str());
}
