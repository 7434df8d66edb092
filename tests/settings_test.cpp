// Registry values, shell folders and the folder picker, in the test prefix's
// real registry and with the real picker window (answered by a second thread).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include "core/settings.h"
#include "support/folder_times.h"
#include "support/paths.h"

namespace {

// Compares the functions under test with small helpers that call the Windows registry API
// directly, so a mistake shared by the code's writer and reader still shows. State lives in
// HKEY_CURRENT_USER and outlasts a case, so the two fixtures remove what their cases leave there.
// The picker cases work differently: BrowseForFolder holds the test thread until the dialog
// closes, while a helper thread reads the dialog into a PickerVisit and presses a button. The
// visit is checked after that thread has been joined.
const wchar_t* const kTestKey = L"SOFTWARE\\Orvane\\tavixSettingsTest";
const wchar_t* const kUserShellFolders =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t* const kShellFolders =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A value exactly as stored. `found` stays false when the key cannot be opened or a query fails,
// and `data` counts bytes, not characters.
struct RawValue {
  bool found = false;
  DWORD type = 0;
  std::vector<BYTE> data;
};

RawValue ReadRaw(const std::wstring& subKey, const wchar_t* name) {
  RawValue value;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return value;
  DWORD size = 0;
  // With no buffer the first query gives just the type and byte count, which sizes the vector for
  // the second query that fetches the data.
  if (RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    value.found = RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size) ==
                  ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return value;
}

// `size` is in bytes. The key is created with its missing parents. A failed ASSERT leaves this
// helper alone, so the calling test runs on.
void SetRaw(const std::wstring& subKey, const wchar_t* name, DWORD type, const void* data,
            DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

void SetRawText(const std::wstring& subKey, const wchar_t* name, DWORD type,
                const std::wstring& text) {
  // The registry wants bytes and the stored terminator: "C:\not used" has 11 characters, so (11 +
  // 1) * 2 = 24 bytes.
  SetRaw(subKey, name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2));
}

// Removes one value and leaves the key. A missing key or value passes silently, so a teardown may
// name values its case never made.
void DeleteRaw(const std::wstring& subKey, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
    return;
  RegDeleteValueW(key, name);
  RegCloseKey(key);
}

// False means the key could not be opened for reading, for whatever reason.
bool KeyExists(const std::wstring& subKey) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

// The tree is deleted before each case as well as after it, so keys left by an aborted run cannot
// break checks such as ASSERT_FALSE(KeyExists(kTestKey)). Deleting a tree that is not there fails
// harmlessly, and the result is ignored.
class Registry : public testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey); }
};

TEST_F(Registry, TextRoundTripCreatesTheKeysOnTheWay) {
  // Neither the test key nor the two levels below it exist yet, so one write has to create the
  // whole chain.
  const std::wstring deep = std::wstring(kTestKey) + L"\\one\\two";
  ASSERT_FALSE(KeyExists(kTestKey));
  // German and Japanese characters together: a detour through a single-byte code page would lose
  // some of them.
  const std::wstring text = L"Z:\\Medien\\Grüße – 東京\\";
  EXPECT_TRUE(WriteRegistryText(HKEY_CURRENT_USER, deep.c_str(), L"SourceFolder", text.c_str()));
  const RawValue raw = ReadRaw(deep, L"SourceFolder");
  ASSERT_TRUE(raw.found);
  EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(raw.data.size(), (text.size() + 1) * 2) << "text and its terminator";
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, deep.c_str(), L"SourceFolder"), text);
  // Writing again replaces the value.
  EXPECT_TRUE(WriteRegistryText(HKEY_CURRENT_USER, deep.c_str(), L"SourceFolder", L"C:\\1\\"));
  // The second text is shorter than the first, so leftover characters of the old value would show
  // here.
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, deep.c_str(), L"SourceFolder"), L"C:\\1\\");
  // An empty text is stored as a terminator alone.
  EXPECT_TRUE(WriteRegistryText(HKEY_CURRENT_USER, deep.c_str(), L"Empty", L""));
  EXPECT_EQ(ReadRaw(deep, L"Empty").data.size(), 2u);
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, deep.c_str(), L"Empty"), L"");
}

TEST_F(Registry, NoTextCreatesOnlyTheKey) {
  const std::wstring sub = std::wstring(kTestKey) + L"\\only\\key";
  // A null text differs from an empty one: null makes the key and still reports success, while L""
  // stores a two-byte value.
  EXPECT_TRUE(WriteRegistryText(HKEY_CURRENT_USER, sub.c_str(), L"Never", nullptr));
  EXPECT_TRUE(KeyExists(sub));
  EXPECT_FALSE(ReadRaw(sub, L"Never").found);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  // Starts at a wrong count, so a query that fails without setting it cannot pass for zero values.
  DWORD values = 99;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  EXPECT_EQ(values, 0u);
}

TEST_F(Registry, NumberIsADwordAndReadsBackAsRawText) {
  const std::wstring sub = std::wstring(kTestKey) + L"\\numbers";
  // The four bytes carry no terminator, so reading them back as text relies on the reader to end
  // the string itself.
  EXPECT_TRUE(WriteRegistryNumber(HKEY_CURRENT_USER, sub.c_str(), L"Number", 0x00420041));
  const RawValue raw = ReadRaw(sub, L"Number");
  ASSERT_TRUE(raw.found);
  EXPECT_EQ(raw.type, static_cast<DWORD>(REG_DWORD));
  ASSERT_EQ(raw.data.size(), 4u);
  DWORD number = 0;
  memcpy(&number, raw.data.data(), 4);
  EXPECT_EQ(number, 0x00420041u);
  // The reader takes any data as text: bytes 41 00 42 00 are "AB".
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, sub.c_str(), L"Number"), L"AB");
  EXPECT_TRUE(WriteRegistryNumber(HKEY_CURRENT_USER, sub.c_str(), L"Zero", 0));
  // Four zero bytes begin with a terminator, so a stored 0 reads as empty text, the same result as
  // a missing value.
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, sub.c_str(), L"Zero"), L"");
}

TEST_F(Registry, MissingKeysAndValuesReadAsEmptyAndExpandTextStaysUnexpanded) {
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, L"SOFTWARE\\Orvane\\NoSuchKeyAtAll", L"X"), L"");
  const std::wstring sub = std::wstring(kTestKey) + L"\\raw";
  // Written with the raw helper because WriteRegistryText stores REG_SZ, and this case needs the
  // expandable type.
  SetRawText(sub, L"Expand", REG_EXPAND_SZ, L"%USERPROFILE%\\Videos");
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, sub.c_str(), L"Expand"), L"%USERPROFILE%\\Videos");
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, sub.c_str(), L"Missing"), L"");
}

TEST_F(Registry, ReadsUpTo1024CharactersAndNothingLonger) {
  const std::wstring sub = std::wstring(kTestKey) + L"\\long";
  const std::wstring fits(1024, L'x');  // 2,050 bytes with the terminator
  // One character over the limit. The writer accepts it all the same, so a value can be stored
  // that the reader then gives back as empty.
  const std::wstring tooLong(1025, L'y');
  EXPECT_TRUE(WriteRegistryText(HKEY_CURRENT_USER, sub.c_str(), L"Fits", fits.c_str()));
  EXPECT_TRUE(WriteRegistryText(HKEY_CURRENT_USER, sub.c_str(), L"TooLong", tooLong.c_str()));
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, sub.c_str(), L"Fits"), fits);
  // Not cut to a wrong folder: a value beyond the buffer cannot be read.
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, sub.c_str(), L"TooLong"), L"");
}

TEST_F(Registry, WritesReportFailure) {
  // No key was opened under this value, so the registry calls fail. The writers report that as
  // false, the reader as empty text.
  HKEY bogus = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7654));
  EXPECT_FALSE(WriteRegistryText(bogus, L"Sub", L"V", L"text"));
  EXPECT_FALSE(WriteRegistryNumber(bogus, L"Sub", L"V", 1));
  EXPECT_EQ(ReadRegistryText(bogus, L"Sub", L"V"), L"");
}

// These are the user's real shell keys, so values are removed by name and the keys are never
// deleted. A case that stores a value under a new name must add it to this list.
class ShellFolders : public testing::Test {
 protected:
  void TearDown() override {
    for (const wchar_t* name : {L"TavixTestA", L"TavixTestB", L"TavixTestC"}) {
      DeleteRaw(kUserShellFolders, name);
      DeleteRaw(kShellFolders, name);
    }
  }
};

// The zero-filled buffer makes an unset variable come back as empty text.
std::wstring Environment(const wchar_t* name) {
  wchar_t buffer[1024] = {};
  GetEnvironmentVariableW(name, buffer, 1024);
  return buffer;
}

TEST_F(ShellFolders, PersonalIsTheExpandedDocumentsFolder) {
  const RawValue raw = ReadRaw(kUserShellFolders, L"Personal");
  ASSERT_TRUE(raw.found) << "Wine's prefix has a Documents entry";
  // Copies up to the first terminator, so the one stored with the value does not become part of
  // the string.
  const std::wstring stored(reinterpret_cast<const wchar_t*>(raw.data.data()));
  // With start position 0, rfind can match only at the beginning, which makes this a prefix test.
  ASSERT_EQ(stored.rfind(L"%USERPROFILE%", 0), 0u) << testing::PrintToString(stored);
  const std::wstring personal = UserShellFolder(L"Personal");
  EXPECT_EQ(personal, Environment(L"USERPROFILE") + stored.substr(13));
  EXPECT_NE(personal.back(), L'\\') << "no backslash is appended";
  EXPECT_EQ(personal.find(L'%'), std::wstring::npos);
}

TEST_F(ShellFolders, FallsBackToThePlainShellFoldersValue) {
  // Expanded from "User Shell Folders".
  SetRawText(kUserShellFolders, L"TavixTestA", REG_EXPAND_SZ, L"%USERPROFILE%\\A1 Test");
  // A decoy: both keys hold this name, so the result shows which one wins.
  SetRawText(kShellFolders, L"TavixTestA", REG_SZ, L"C:\\not used");
  EXPECT_EQ(UserShellFolder(L"TavixTestA"), Environment(L"USERPROFILE") + L"\\A1 Test");
  // Missing there: the "Shell Folders" value as stored, unexpanded.
  SetRawText(kShellFolders, L"TavixTestB", REG_SZ, L"D:\\Plain\\%NOT_EXPANDED%");
  EXPECT_EQ(UserShellFolder(L"TavixTestB"), L"D:\\Plain\\%NOT_EXPANDED%");
  // A value starting below a blank is not taken.
  SetRawText(kUserShellFolders, L"TavixTestC", REG_SZ, L"\x01garbage");
  SetRawText(kShellFolders, L"TavixTestC", REG_SZ, L"E:\\Fallback");
  EXPECT_EQ(UserShellFolder(L"TavixTestC"), L"E:\\Fallback");
  // Neither: empty.
  EXPECT_EQ(UserShellFolder(L"TavixTestNone"), L"");
}

TEST(LegacyFolderNames, AreRewrittenOnceEachInTableOrder) {
  // Matching ignores case, and the replacement brings its own spelling: "\DOCUMENTS\KONTAKTE"
  // becomes "\Contacts". Order matters too: were the Documents rule first, "D:\Eigene
  // Dateien\Eigene Videos" would turn into "D:\Documents\Eigene Videos" and then into "D:\Videos".
  const struct { const wchar_t* path; const wchar_t* rewritten; } cases[] = {
      {L"C:\\Users\\al\\Documents\\Eigene Videos\\Urlaub", L"C:\\Users\\al\\Videos\\Urlaub"},
      {L"C:\\Users\\al\\Documents\\Eigene Bilder", L"C:\\Users\\al\\Pictures"},
      {L"c:\\users\\al\\documents\\eigene musik\\Rock", L"c:\\users\\al\\Music\\Rock"},
      {L"C:\\Users\\al\\DOCUMENTS\\KONTAKTE", L"C:\\Users\\al\\Contacts"},
      {L"D:\\Eigene Dateien\\Filme", L"D:\\Documents\\Filme"},
      // The Documents rule comes last, so what it makes is not rewritten again.
      {L"D:\\Eigene Dateien\\Eigene Videos", L"D:\\Documents\\Eigene Videos"},
      // First occurrence of each only.
      {L"C:\\Eigene Dateien\\Eigene Dateien", L"C:\\Documents\\Eigene Dateien"},
      {L"C:\\Documents\\Eigene Videos\\Documents\\Eigene Videos", L"C:\\Videos\\Documents\\Eigene Videos"},
      // Several rules in one path.
      {L"E:\\Eigene Dateien\\x\\Documents\\Eigene Bilder", L"E:\\Documents\\x\\Pictures"},
      // Only whole "\Documents\..." pieces.
      {L"C:\\MyDocuments\\Eigene Videos", L"C:\\MyDocuments\\Eigene Videos"},
      {L"C:\\Users\\al\\Videos", L"C:\\Users\\al\\Videos"},
      {L"", L""},
  };
  for (const auto& c : cases) {
    // The function rewrites its argument in place, so each case works on a copy.
    std::wstring path = c.path;
    ReplaceLegacyFolderNames(path);
    EXPECT_EQ(path, c.rewritten) << testing::PrintToString(std::wstring(c.path));
  }
}

// --- The folder picker, answered from a second thread -----------------------

constexpr int kPickerStatusId = 0x3743;  // the picker's status line

// Passed through EnumWindows by pointer: `process` goes in, and `found` comes out, staying null
// without a match.
struct PickerFind {
  DWORD process;
  HWND found;
};

BOOL CALLBACK MatchPicker(HWND window, LPARAM data) {
  auto* find = reinterpret_cast<PickerFind*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[32] = {};
  GetClassNameW(window, className, 32);
  // Message boxes share the dialog class #32770, so the tree view as a direct child is what tells
  // the picker from them. The process check keeps out pickers of other programs.
  if (owner == find->process && IsWindowVisible(window) && lstrcmpW(className, L"#32770") == 0 &&
      FindWindowExW(window, nullptr, L"SysTreeView32", nullptr)) {
    find->found = window;
    // FALSE ends the enumeration at the first match. EnumWindows then returns FALSE itself, which
    // is why the caller looks at `found` and not at that result.
    return FALSE;
  }
  return TRUE;
}

// Up to a minute: a loaded machine may take its time to show the picker.
HWND WaitForPicker() {
  // 2400 rounds of 25 ms make 60 seconds, plus the time the enumerations take.
  for (int i = 0; i < 2400; ++i) {
    PickerFind find = {GetCurrentProcessId(), nullptr};
    EnumWindows(MatchPicker, reinterpret_cast<LPARAM>(&find));
    if (find.found) return find.found;
    Sleep(25);
  }
  return nullptr;
}

// Used from the answering thread: the message is handled by the thread that owns the window, so
// the call waits until that thread processes messages.
std::wstring WindowText(HWND window) {
  wchar_t buffer[2048] = {};
  SendMessageW(window, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

// Joins the texts of the picker's direct static children, so a test can look for the title without
// knowing which control shows it. The "|" keeps neighbouring texts apart.
std::wstring StaticTexts(HWND picker) {
  std::wstring all;
  for (HWND child = GetWindow(picker, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") == 0) all += WindowText(child) + L"|";
  }
  return all;
}

// What the answering thread saw and did.
struct PickerVisit {
  // Stays false when no picker appeared in time. The other fields then keep their defaults, so
  // tests check this one before trusting them.
  bool found = false;
  std::wstring statusAtStart;
  std::wstring staticTexts;
  std::wstring statusAfterChange;
  std::wstring selectedAtStart;  // text of the tree's selected item
  // Not checked itself; it is printed when the selection is wrong, to show how far the tree had
  // been filled.
  int treeItems = 0;
};

std::wstring SelectedItemText(HWND tree) {
  // TVGN_CARET asks for the selected item; a null result means nothing is selected yet.
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  if (!item) return L"";
  wchar_t text[MAX_PATH] = {};
  TVITEMW data = {};
  data.mask = TVIF_TEXT;
  data.hItem = item;
  // The tree writes through this pointer, which works because MatchPicker accepts only windows of
  // this process.
  data.pszText = text;
  data.cchTextMax = MAX_PATH;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  return text;
}

// Removes one backslash at most, and an empty path stays empty. A drive root loses its own: "C:\"
// becomes "C:".
std::wstring WithoutBackslash(std::wstring path) {
  if (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

// Runs BrowseForFolder here while another thread looks at the picker and
// answers it: optionally moves the selection to `moveTo`, then presses the
// button `answer`.
bool RunPicker(std::wstring& path, const wchar_t* title, int answer, PickerVisit& visit,
               const std::wstring& moveTo = L"", const std::wstring& expectSelected = L"") {
  // Else Wine's picker may not find its start folder (see folder_times.h).
  ListEveryFolderOnTheWay(path);
  if (!moveTo.empty()) ListEveryFolderOnTheWay(moveTo);
  // Must start before BrowseForFolder, which does not return until the dialog is answered.
  // Capturing by reference is sound because the join below comes before these variables go out of
  // scope.
  std::thread answering([&] {
    HWND picker = WaitForPicker();
    if (!picker) return;
    visit.found = true;
    HWND status = GetDlgItem(picker, kPickerStatusId);
    HWND tree = FindWindowExW(picker, nullptr, L"SysTreeView32", nullptr);
    // The start-up callback sets the status line; the tree may still be
    // opening its way down to the start folder.
    for (int i = 0; i < 200 && WindowText(status).empty(); ++i) Sleep(25);
    // Waits up to 200 * 25 ms = 5 seconds, and not at all without an expected text. Running out of
    // time is no failure here: the selection is recorded as it is and the test judges it.
    for (int i = 0; i < 200 && !expectSelected.empty() && SelectedItemText(tree) != expectSelected; ++i)
      Sleep(25);
    visit.selectedAtStart = SelectedItemText(tree);
    visit.treeItems = static_cast<int>(SendMessageW(tree, TVM_GETCOUNT, 0, 0));
    visit.statusAtStart = WindowText(status);
    visit.staticTexts = StaticTexts(picker);
    if (!moveTo.empty()) {
      // TRUE says that the last argument is a path string and not an item list. The pause
      // afterwards leaves time for the status line to follow.
      SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(moveTo.c_str()));
      Sleep(100);
      visit.statusAfterChange = WindowText(GetDlgItem(picker, kPickerStatusId));
    }
    // Posted, not sent, so this thread does not wait while the dialog handles the click and
    // closes. The message has the form of a real button click.
    PostMessageW(picker, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(picker, answer)));
  });
  // Runs the dialog on the test thread, whose message loop also serves the messages the answering
  // thread sends.
  const bool result = BrowseForFolder(nullptr, path, title);
  // Only after the join are the fields of `visit` complete and free to read without a lock.
  answering.join();
  return result;
}

TEST(FolderPicker, OpensOnTheStartFolderAndReturnsThePickWithLegacyNamesRewritten) {
  const std::wstring base = FreshPickerFolder(L"picker_ok");
  CreateDirectoryW((base + L"Documents").c_str(), nullptr);
  const std::wstring start = base + L"Documents\\Eigene Videos\\";
  ASSERT_TRUE(CreateDirectoryW(start.c_str(), nullptr));
  std::wstring path = start;
  PickerVisit visit;
  // With no folder to move to, OK confirms what the picker selected on opening, so the result
  // depends on the start folder having been found.
  const bool picked =
      RunPicker(path, L"Select source folder with videos/audios:", IDOK, visit, L"", L"Eigene Videos");
  ASSERT_TRUE(visit.found) << "the picker window showed";
  EXPECT_EQ(visit.selectedAtStart, L"Eigene Videos")
      << "opened on the start folder; tree items " << visit.treeItems;
  EXPECT_EQ(visit.statusAtStart, WithoutBackslash(start)) << "status shows the start folder";
  EXPECT_NE(visit.staticTexts.find(L"Select source folder with videos/audios:"), std::wstring::npos)
      << testing::PrintToString(visit.staticTexts);
  EXPECT_TRUE(picked);
  // The pick was "Documents\Eigene Videos" below the base. The rewritten "Videos" is never created
  // by this test, so the result may name a folder that does not exist.
  EXPECT_EQ(path, base + L"Videos") << "no trailing backslash, old name rewritten";
}

TEST(FolderPicker, CancelledKeepsTheStartFolderWithItsBackslash) {
  const std::wstring start = WithoutBackslash(FreshPickerFolder(L"picker_cancel"));
  std::wstring path = start;  // passed without a backslash
  PickerVisit visit;
  // Cancelling returns false but still changes `path`: it comes back with a backslash added.
  // Callers cannot expect it untouched.
  EXPECT_FALSE(RunPicker(path, L"Select target for processed files:", IDCANCEL, visit));
  ASSERT_TRUE(visit.found);
  EXPECT_EQ(visit.statusAtStart, start) << "the start folder itself, not its parent";
  EXPECT_EQ(path, start + L"\\");
}

TEST(FolderPicker, StartFolderThatIsGoneStillLetsTheUserPick) {
  const std::wstring real = FreshPickerFolder(L"picker_gone");
  const std::wstring target = real + L"chosen";
  ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
  // Named but never created, so the picker has no such folder to open on.
  std::wstring path = real + L"vanished\\";
  PickerVisit visit;
  // The answering thread first moves the selection to the existing folder, so that OK has
  // something to return.
  const bool picked = RunPicker(path, L"Pick", IDOK, visit, target);
  ASSERT_TRUE(visit.found);
  // The status line repeats the requested path even though the folder is missing; it does not
  // prove that the tree found it.
  EXPECT_EQ(visit.statusAtStart, real + L"vanished");
  // Moving the selection updates the status line through the callback.
  EXPECT_EQ(visit.statusAfterChange, target);
  EXPECT_TRUE(picked);
  // A confirmed pick comes back without a trailing backslash, unlike the cancelled case above.
  EXPECT_EQ(path, target);
}

}  // namespace
