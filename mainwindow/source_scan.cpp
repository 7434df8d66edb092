#include "mainwindow/source_scan.h"

#include "core/state.h"
#include "core/text.h"
#include "mainwindow/control_ids.h"

namespace {

// Scanned in this order; the list sorts itself, so the order does not show.
const wchar_t* const kMediaMasks[] = {
    L"*.avi",  L"*.mp4", L"*.mkv",  L"*.mpg",  L"*.mp2",  L"*.vob",  L"*.flv",  L"*.mov",
    L"*.dts",  L"*.mts", L"*.m2ts", L"*.ts",   L"*.dv",   L"*.rm",   L"*.ram",  L"*.divx",
    L"*.xvid", L"*.wm?", L"*.asf",  L"*.3gp",  L"*.ogv",  L"*.opus", L"*.vp8",  L"*.webm",
    L"*.weba", L"*.wtv", L"*.mp3",  L"*.m?a",  L"*.ogg",  L"*.wav",  L"*.ac3",  L"*.aa?",
    L"*.flac",
};

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
  const int length = lstrlenW(prefix);
  if (text.size() < static_cast<size_t>(length)) return false;
  return CompareStringOrdinal(text.c_str(), length, prefix, length, TRUE) == CSTR_EQUAL;
}

}  // namespace

bool IsNotOutputName(const std::wstring& name) {
  return !StartsWithNoCase(name, L"_NEU-") && !StartsWithNoCase(name, L"_NEW-");
}

void AddMatchingFiles(HWND window, const std::wstring& wildcardPath, int listId, bool reset) {
  if (reset) SendDlgItemMessageW(window, listId, LB_RESETCONTENT, 0, 0);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(wildcardPath.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!IsNotOutputName(found.cFileName)) continue;
    SendDlgItemMessageW(window, listId, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

void ScanSourceFolder(HWND window) {
  bool first = true;
  for (const wchar_t* mask : kMediaMasks) {
    AddMatchingFiles(window, sourceFolder + mask, IDC_FILES, first);
    first = false;
  }
  ShowSelectionInfo(window);
  SetFocus(GetDlgItem(window, IDC_FILES));
  SendDlgItemMessageW(window, IDC_FILES, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 0));
}

void ShowSelectionInfo(HWND window) {
  const int count = static_cast<int>(SendDlgItemMessageW(window, IDC_FILES, LB_GETCOUNT, 0, 0));
  const int selected =
      static_cast<int>(SendDlgItemMessageW(window, IDC_FILES, LB_GETSELCOUNT, 0, 0));
  // Only the counts go through wsprintfW (1,024 characters at most); the
  // folder is appended afterwards so a long one is never cut.
  wchar_t line[128];
  wsprintfW(line,
            PickText(L"Selected files: %i from %i, in folder:\r\n",
                     L"Ausgew\u00E4hlt: %i von %i Dateien, im Ordner:\r\n"),
            selected, count);
  std::wstring text = line;
  text += sourceFolder;
  SetDlgItemTextW(window, IDC_FILES_INFO, text.c_str());
}
