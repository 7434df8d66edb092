// The source scan on real folders: which names the masks list, which the
// scan leaves out, the sort order and the selection line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/output_name.h"
#include "core/state.h"
#include "main_layout_fixture.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/source_scan.h"
#include "support/paths.h"
#include "support/window_driver.h"

namespace {

// The tests look at names only, so a file with no bytes is enough. The path is the folder and the
// name simply joined, so the folder must end in a backslash.
void Touch(const std::wstring& path) { WriteFileBytes(path, ""); }

// Builds the expected text in the language uiGerman selects at the time of the call. In English, 1
// of 3 gives "Selected files: 1 from 3, in folder:", a line break and then the folder unchanged,
// trailing backslash included.
std::wstring SelectionLine(int selected, int count, const std::wstring& folder) {
  const std::wstring head =
      uiGerman ? L"Ausgewählt: " + std::to_wstring(selected) + L" von " + std::to_wstring(count) +
                     L" Dateien, im Ordner:\r\n"
               : L"Selected files: " + std::to_wstring(selected) + L" from " +
                     std::to_wstring(count) + L", in folder:\r\n";
  return head + folder;
}

// Each test sets the global sourceFolder before it scans, because ScanSourceFolder is given only
// the dialog. Results are read back from the dialog's controls, not from a return value.
class SourceScan : public testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null dialog.
  void SetUp() override {
    dialog = LayoutDialog();
    ASSERT_NE(dialog, nullptr);
  }
  // sourceFolder is global and would otherwise carry this test's folder into the next test.
  void TearDown() override { sourceFolder.clear(); }
  std::vector<std::wstring> Listed() { return ListBoxItems(dialog, IDC_FILES); }
  HWND dialog = nullptr;
};

TEST_F(SourceScan, ListsEveryMaskAndLeavesOutOutputsFoldersAndOtherFiles) {
  sourceFolder = FreshFolder(L"scan_mask_list");
  // One file per mask; the wildcard masks with each of their variants.
  const std::vector<std::wstring> listed = {
      L"a.avi",   L"b.mp4",  L"c.mkv",   L"d.mpg",  L"e.mp2",   L"f.vob",    L"g.flv",
      L"h.mov",   L"i.dts",  L"j.mts",   L"k.m2ts", L"l.ts",    L"m.dv",     L"n.rm",
      L"o.ram",   L"p.divx", L"q.xvid",  L"r.wmv",  L"r.wma",   L"s.asf",    L"t.3gp",
      L"u.ogv",   L"v.opus", L"w.vp8",   L"x.webm", L"y.weba",  L"z.wtv",    L"za.mp3",
      L"zb.m4a",  L"zb.mka", L"zc.ogg",  L"zd.wav", L"ze.ac3",  L"zf.aac",   L"zg.flac",
      L"_Clip.mp4", L"[2020] Clip.mp4", L"_NEWS.mp4", L"UPPER.MP4",
  };
  // The first three have extensions the masks take and must go by their prefix alone; _NEWS.mp4
  // above, without the hyphen, stays listed. The others fail on the extension: clip.m4v does not
  // end in "a" as m?a requires, and in clip.mp4.part only the last part counts.
  const std::vector<std::wstring> leftOut = {
      L"_NEW-clip.mp4", L"_neu-clip.mp4", L"_New-song.m4a", L"notes.txt", L"cover.jpg",
      L"clip.srt",      L"clip.mp4.part", L"clip.m4v",      L"noextension",
  };
  for (const auto& name : listed) Touch(sourceFolder + name);
  for (const auto& name : leftOut) Touch(sourceFolder + name);
  // Folders whose names match a mask are not files.
  CreateDirectoryW((sourceFolder + L"x.mp4").c_str(), nullptr);
  CreateDirectoryW((sourceFolder + L"folder.m4a").c_str(), nullptr);

  ScanSourceFolder(dialog);
  const std::vector<std::wstring> got = Listed();
  std::vector<std::wstring> want = listed;
  // Looks names up one by one because the array above is not in the list box's order. Exactly 1
  // also catches a file that is added twice.
  for (const auto& name : want)
    EXPECT_EQ(std::count(got.begin(), got.end(), name), 1) << "listed once: " << testing::PrintToString(name);
  // With each wanted name found once, equal totals mean nothing else got in. This also covers
  // folder.m4a, which is not looked up by name below.
  EXPECT_EQ(got.size(), want.size());
  for (const auto& name : leftOut)
    EXPECT_EQ(std::count(got.begin(), got.end(), name), 0) << testing::PrintToString(name);
  EXPECT_EQ(std::count(got.begin(), got.end(), std::wstring(L"x.mp4")), 0);
  // The list box keeps its own order: ignoring case, in the user's locale.
  for (size_t i = 1; i < got.size(); ++i)
    EXPECT_LE(lstrcmpiW(got[i - 1].c_str(), got[i].c_str()), 0)
        << testing::PrintToString(got[i - 1]) << " before " << testing::PrintToString(got[i]);
}

TEST_F(SourceScan, SelectionLineCountsTheFirstItemTheScanSelects) {
  sourceFolder = FreshFolder(L"scan_selection");
  for (const wchar_t* name : {L"b.mp4", L"A.mkv", L"c.mp3"}) Touch(sourceFolder + name);
  ScanSourceFolder(dialog);
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"A.mkv", L"b.mp4", L"c.mp3"}));
  // Item 0 is selected, and the line says so (not "0 from 3").
  EXPECT_EQ(ListSelection(dialog, IDC_FILES), std::vector<int>{0});
  EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO), SelectionLine(1, 3, sourceFolder));
  // GetFocus sees only windows of the calling thread, so the dialog has to belong to the thread
  // that runs the test.
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FILES));
  // A scan over a list with every item selected starts from item 0 again.
  SendDlgItemMessageW(dialog, IDC_FILES, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 65535));
  // The fourth file changes the total, so a line left over from the first scan ("1 from 3") cannot
  // pass.
  Touch(sourceFolder + L"d.ogg");
  ScanSourceFolder(dialog);
  EXPECT_EQ(ListSelection(dialog, IDC_FILES), std::vector<int>{0});
  EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO), SelectionLine(1, 4, sourceFolder));
  ShowSelectionInfo(dialog);
  EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO), SelectionLine(1, 4, sourceFolder));
  // Selecting by message sends the dialog no LBN_SELCHANGE, so the line has to be refreshed by the
  // explicit call that follows.
  SendDlgItemMessageW(dialog, IDC_FILES, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 65535));
  ShowSelectionInfo(dialog);
  EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO), SelectionLine(4, 4, sourceFolder));
}

TEST_F(SourceScan, EmptyOrMissingFolderGivesAnEmptyListAndZeroFromZero) {
  sourceFolder = FreshFolder(L"scan_empty");
  Touch(sourceFolder + L"readme.txt");
  // Put straight into the list box as a leftover; it has no file on disk, so only emptying the
  // list can remove it.
  SendDlgItemMessageW(dialog, IDC_FILES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"stale.mp4"));
  ScanSourceFolder(dialog);
  EXPECT_TRUE(Listed().empty()) << "the first mask empties the list";
  EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO), SelectionLine(0, 0, sourceFolder));

  // The subfolder is never created, so the scan has nothing to open; the line must still name it.
  sourceFolder = FreshFolder(L"scan_empty") + L"gone\\";
  ScanSourceFolder(dialog);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO), SelectionLine(0, 0, sourceFolder));
}

TEST_F(SourceScan, LongFolderIsShownWhole) {
  // Deeper than wsprintfW's 1,024 characters would allow.
  std::wstring folder = FreshFolder(L"scan_long");
  // Each pass adds 39 characters and one level, since CreateDirectoryW makes only the last folder
  // of a path. The loop ends with a path of 1100 to 1138 characters.
  while (folder.size() < 1100) {
    folder += L"a_fairly_long_folder_name_for_the_line\\";
    CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
  }
  sourceFolder = folder;
  ScanSourceFolder(dialog);
  EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO), SelectionLine(0, 0, folder));
}

// The scan as it was: one system search per mask, each match added to the
// sorted list box. The system's matching also takes 8.3 short names.
const wchar_t* const kOldMasks[] = {
    L"*.avi",  L"*.mp4", L"*.mkv",  L"*.mpg",  L"*.mp2",  L"*.vob",  L"*.flv",  L"*.mov",
    L"*.dts",  L"*.mts", L"*.m2ts", L"*.ts",   L"*.dv",   L"*.rm",   L"*.ram",  L"*.divx",
    L"*.xvid", L"*.wm?", L"*.asf",  L"*.3gp",  L"*.ogv",  L"*.opus", L"*.vp8",  L"*.webm",
    L"*.weba", L"*.wtv", L"*.mp3",  L"*.m?a",  L"*.ogg",  L"*.wav",  L"*.ac3",  L"*.aa?",
    L"*.flac",
};

// Fills the dialog's own list box, so the result has the same sort order as the real scan. It also
// overwrites what the box held, so callers must keep the returned copy before they scan again.
std::vector<std::wstring> OldScan(HWND dialog, const std::wstring& folder) {
  HWND list = GetDlgItem(dialog, IDC_FILES);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const wchar_t* mask : kOldMasks) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + mask).c_str(), &found);
    // No match for this mask, or no such folder: there is no handle to close, and the next mask is
    // tried.
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      if (IsOutputName(found.cFileName)) continue;
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return ListBoxItems(dialog, IDC_FILES);
}

TEST_F(SourceScan, OnePassListsWhatTheMaskScanListed) {
  sourceFolder = FreshFolder(L"scan_one_pass");
  std::vector<std::wstring> names;
  int n = 0;
  for (const wchar_t* mask : kOldMasks) {
    // Skips the "*." of the mask.
    std::wstring extension = mask + 2;
    // Each "?" becomes a letter picked by the mask's index: wm? at 17 gives wmv (17 % 5 = 2, "v"),
    // m?a at 27 gives mva and aa? at 31 gives aak. Inserting a mask shifts these letters.
    for (wchar_t& c : extension)
      if (c == L'?') c = L"4kvac"[n % 5];
    std::wstring upper = extension;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    // The differing prefixes keep the pair apart: on a file system that ignores case, names
    // differing only in case would be one file.
    names.push_back(L"low" + std::to_wstring(n) + L"." + extension);
    names.push_back(L"UP" + std::to_wstring(n) + L"." + upper);
    ++n;
  }
  // Names the masks must not take on their long form.
  const std::vector<std::wstring> nearMisses = {
      L"x.mp4x", L"x.m4", L"a.mp4.part", L"y.mpga", L"z.wm", L"z.aa", L"noextension",
      L"mp4", L"x.avi.txt", L"x.flac2",
  };
  for (const auto& name : names) Touch(sourceFolder + name);
  for (const auto& name : nearMisses) Touch(sourceFolder + name);
  // Two output names, which must be left out, and three names that must be listed; these are the 3
  // added to the expected count below.
  for (const wchar_t* name : {L"_NEW-clip.mp4", L"_neu-song.M4A", L"a.b.mkv", L".mp3", L"two  blanks .ts"})
    Touch(sourceFolder + name);
  CreateDirectoryW((sourceFolder + L"x.mp4").c_str(), nullptr);
  CreateDirectoryW((sourceFolder + L"folder.M4A").c_str(), nullptr);

  // The old rule, less what only a short name matched.
  std::vector<std::wstring> want = OldScan(dialog, sourceFolder);
  // The system's matching can take y.mpga by a short name ending in .MPG, and z.wm because a
  // trailing "?" may match nothing. Names that were not found are simply not there to erase.
  for (const auto& name : nearMisses) want.erase(std::remove(want.begin(), want.end(), name), want.end());
  // 33 masks with two names each, plus 3, make 69. Without this check, two equally empty lists
  // would pass the comparison below.
  ASSERT_EQ(want.size(), names.size() + 3) << "every mask's names, a.b.mkv, .mp3 and the blanks";

  ScanSourceFolder(dialog);
  // Compares order and duplicates too. Entries left by OldScan would show up here as doubles.
  EXPECT_EQ(Listed(), want);
  // Asks the name rule directly as well, so a failure shows whether the rule or the scan around it
  // is wrong.
  for (const auto& name : nearMisses)
    EXPECT_FALSE(IsMediaName(name)) << testing::PrintToString(name);
  for (const auto& name : names) EXPECT_TRUE(IsMediaName(name)) << testing::PrintToString(name);
}

TEST_F(SourceScan, ListDrawsAgainAfterTheScan) {
  sourceFolder = FreshFolder(L"scan_redraw");
  for (int i = 0; i < 40; ++i) Touch(sourceFolder + L"clip" + std::to_wstring(100 + i) + L".mp4");
  ScanSourceFolder(dialog);
  HWND list = GetDlgItem(dialog, IDC_FILES);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 40);
  // A list box with its redraw off leaves its scroll bar alone.
  SCROLLINFO info{sizeof info, SIF_RANGE};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
  // The range counts from zero, so 40 items end at 39.
  EXPECT_EQ(info.nMax, 39);
  // Added without a scan: the range grows to 40 only if the list box is drawing again.
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"later.mp4"));
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 40) << "the scan left the list's redraw off";
}

}  // namespace
