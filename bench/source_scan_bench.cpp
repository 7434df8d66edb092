// The source scan on a folder of 10,000 files (7,500 media names): the scan
// into the real main dialog's list against a bare single pass over the folder
// that fills a hidden sorted list box with the same names, in one run.
// Prints the seconds of each (best of three) and their ratio.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "bench/bench_clock.h"
#include "core/state.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/source_scan.h"
#include "support/main_dialog_host.h"
#include "support/paths.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kRounds = 3;

// Three of four names are media files, in a spread of extensions.
std::unordered_set<std::wstring> MakeFolder(const std::wstring& folder) {
  const wchar_t* const media[] = {L"mp4", L"mkv", L"avi", L"MP3", L"m4a", L"webm", L"ts", L"flac"};
  const wchar_t* const other[] = {L"txt", L"jpg", L"srt", L"mp4.part"};
  std::unordered_set<std::wstring> listed;
  for (int i = 0; i < kFiles; ++i) {
    // 7919 shares no factor with 10000, so the products run through each number from 0 to 9999
    // once, out of order: i = 0, 1, 2 give 0, 7919, 5838. No name repeats, and the largest
    // product, 9999 * 7919 = 79,182,081, still fits an int.
    const std::wstring stem = L"Clip " + std::to_wstring(i * 7919 % kFiles);
    // Remainders 0, 1 and 2 are media, 3 is not: 7,500 of the 10,000 files.
    const bool isMedia = i % 4 != 3;
    const std::wstring name =
        stem + L"." + (isMedia ? media[i % std::size(media)] : other[i % std::size(other)]);
    HANDLE file = CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (isMedia) listed.insert(name);
  }
  return listed;
}

// The baseline: one directory pass with a hash lookup per file in place of any judgement of
// extensions. `listed` must hold the names exactly as they were created, since the lookup is
// case-sensitive.
void BareScan(HWND list, const std::wstring& folder, const std::unordered_set<std::wstring>& listed) {
  // Emptied first, or each round would add its names to those of the round before.
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // Also drops the "." and ".." entries that the search returns.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!listed.count(found.cFileName)) continue;
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

int main() {
  const std::wstring folder = FreshFolder(L"source_scan_bench");
  const std::unordered_set<std::wstring> listed = MakeFolder(folder);
  HWND dialog = OpenMainDialog();
  if (!dialog) {
    std::printf("no main dialog\n");
    return 1;
  }
  // Created without WS_VISIBLE, so no painting is timed; LBS_SORT makes each insertion find its
  // sorted place.
  HWND sorted = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VSCROLL | LBS_SORT | LBS_EXTENDEDSEL,
                                0, 0, 200, 200, dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
  const std::wstring savedSource = sourceFolder;
  sourceFolder = folder;
  // Start values far above a real time, so the first round replaces them. Keeping the minimum
  // drops rounds slowed by other load or a cold file cache.
  double scan = 1e9, bare = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    LARGE_INTEGER start = Now();
    ScanSourceFolder(dialog);
    scan = std::min(scan, Seconds(start, Now()));
    start = Now();
    BareScan(sorted, folder, listed);
    bare = std::min(bare, Seconds(start, Now()));
  }
  const LRESULT scanCount = SendDlgItemMessageW(dialog, IDC_FILES, LB_GETCOUNT, 0, 0);
  const LRESULT bareCount = SendMessageW(sorted, LB_GETCOUNT, 0, 0);
  std::printf("files in folder: %d, listed by the scan: %d, by the bare pass: %d\n", kFiles,
              static_cast<int>(scanCount), static_cast<int>(bareCount));
  std::printf("scan into the main list: %.3f s\n", scan);
  std::printf("bare single pass into a sorted list box: %.3f s\n", bare);
  std::printf("ratio scan / bare: %.2f (goal <= 1.2, scan under 0.3 s)\n", scan / bare);
  DestroyWindow(sorted);
  // The global is put back before the dialog closes.
  sourceFolder = savedSource;
  CloseMainDialog(dialog);
  // Only differing counts fail the run; the ratio is printed but does not affect the exit code.
  return scanCount == bareCount ? 0 : 1;
}
