// The main dialog's behaviour, driven inside the test process: the real
// template and dialog procedure, with HKEY_CURRENT_USER pointed at a private
// key so that stored folders and console values can be checked in isolation.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/files_at_once.h"
#include "core/startup.h"
#include "core/state.h"
#include "main_dialog_test_common.h"
#include "mainwindow/busy_state.h"
#include "mainwindow/control_ids.h"
#include "mainwindow/main_controls.h"
#include "mainwindow/main_dialog.h"
#include "support/folder_times.h"
#include "support/paths.h"
#include "support/window_driver.h"

namespace {

// Registry path, relative to HKEY_CURRENT_USER, where Windows keeps the per-user folder locations.
// SetUp plants the Personal value (the Documents folder) here in the private key, so a lookup
// through the overridden root finds the test folder instead of the user's own.
constexpr const wchar_t* kShellFolders =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// Empties this thread's message queue and returns at once when nothing is left. The tests run no
// message loop, so anything the dialog posts to itself waits until Pump is called; messages that
// are sent arrive without it.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The options are globals that outlive a dialog, so SetUp and TearDown both call this to keep one
// test's toggles out of the next. Fast start is the one flag here whose resting value is true.
void ResetState() {
  highQuality = hevc = audio64k = extractSubtitles = shutdownWhenDone = false;
  fastStart = true;
  captureMode = htmlRefreshMode = cropLogoMode = normalizeMode = false;
  sourceFolder.clear();
  targetFolder.clear();
}

// Holds modifier keys down for GetKeyState of this thread while alive.
struct KeysHeld {
  // Clears the whole key table first, so a key really held on the machine cannot leak into a test.
  // The table belongs to the calling thread, so this object must be made on the thread that runs
  // the dialog.
  explicit KeysHeld(const std::vector<int>& keys) {
    BYTE state[256] = {};
    SetKeyboardState(state);
    // The high bit of a key's byte means "down". Generic and left/right codes have separate
    // entries: VK_CONTROL alone leaves VK_LCONTROL up, which is why some tests list both.
    for (int key : keys) state[key] = 0x80;
    SetKeyboardState(state);
  }
  // Sets every key to up instead of bringing back an earlier table, so the end of an inner object
  // would also release the keys of an outer one.
  ~KeysHeld() {
    BYTE state[256] = {};
    SetKeyboardState(state);
  }
};

// Presses a button of every dialog or message box of this process other than
// the main window, once it shows; remembers the texts it saw.
// With waitForText, it first waits (up to five seconds) until a control of
// the dialog shows that text; the folder picker shows its folder so.
struct DialogAnswerer {
  // A modal dialog keeps the test's thread inside its own loop, so a second thread has to answer
  // it. Create this object before sending the command that opens the dialog. The thread starts in
  // the constructor body, when the other members already have their initial values.
  DialogAnswerer(HWND mainWindow, int button, const std::wstring& waitForText = L"")
      : main(mainWindow), button(button) {
    worker = std::thread([this, waitForText] {
      const std::wstring& pick = waitForText;
      while (!stop) {
        HWND found = FindOther();
        if (found) {
          // A dialog stays visible for a moment after its button press is posted. Skipping the
          // window just answered keeps one dialog from being counted twice, which matters to tests
          // that expect exactly one answer.
          if (!seenCaption.empty() && found == lastAnswered) {
            Sleep(20);
            continue;
          }
          if (!waitForText.empty()) {
            // 250 rounds of 20 ms make the five seconds. When the time runs out the dialog is
            // answered all the same, so the test fails on textShown instead of hanging in the
            // modal loop.
            for (int i = 0; i < 250 && !textShown; ++i, Sleep(20))
              textShown = ShowsText(found, waitForText);
            // Pick the folder as a user would, until the status line shows it
            // (Wine's picker tree sometimes drops a selection while it fills).
            for (int attempt = 0; attempt < 10; ++attempt) {
              // Sent, not posted, because the message carries a pointer to the path, which must
              // stay valid until the picker has handled it. TRUE says that the pointer is a path
              // string and not an item list. At least one selection is made even if the text
              // already shows; ten attempts of 300 ms take about three seconds.
              SendMessageW(found, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(pick.c_str()));
              Sleep(300);
              if (ShowsText(found, pick)) break;
            }
          }
          // The texts are read before the button is pressed, since the window is gone afterwards.
          // The counter rises only after both are stored, so a test that has seen the count can
          // read them.
          seenCaption = TextOf(found);
          seenText = MessageBoxText(found);
          ++answered;
          lastAnswered = found;
          // Posted, so that this thread does not wait for the dialog to close. It comes after the
          // counter: once the dialog returns control to the test, the answer is already counted.
          PostMessageW(found, WM_COMMAND, MAKEWPARAM(this->button, BN_CLICKED), 0);
        }
        Sleep(20);
      }
    });
  }
  // Joining is required, because destroying a running std::thread ends the program. The flag is
  // looked at once per round, so this may wait for a round to finish; tests use an inner scope to
  // have the thread gone before they go on.
  ~DialogAnswerer() {
    stop = true;
    worker.join();
  }
  // Looks at direct children only and compares the whole text exactly. A trailing backslash would
  // make a folder differ, so callers pass the path through WithoutBackslash.
  static bool ShowsText(HWND dialog, const std::wstring& text) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (TextOf(child) == text) return true;
    return false;
  }
  // Finds the first visible top-level window of this process that has the standard dialog class
  // "#32770", which message boxes and the folder picker share. The main window is left out by its
  // handle. Returns null when there is none.
  HWND FindOther() {
    // EnumWindows takes a plain function pointer, so the lambda cannot capture anything; the input
    // and the result travel through this struct by way of the LPARAM.
    struct Search {
      HWND main, found;
    } search = {main, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          wchar_t className[16] = {};
          // The buffer holds 15 characters and a terminator. A longer class name is cut, but
          // "#32770" has only six characters, so a cut name can never match it.
          GetClassNameW(window, className, 16);
          if (window != s->main && owner == GetCurrentProcessId() && IsWindowVisible(window) &&
              lstrcmpW(className, L"#32770") == 0) {
            // Returning FALSE ends the enumeration at the first match. EnumWindows then reports
            // failure itself, which is why its result is not used.
            s->found = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  HWND main;
  int button;
  // These are shared between the worker and the test's thread, hence atomic. The handle and the
  // strings below are plain members: the worker writes them, and a test should read the strings
  // only after it has seen the answer counted.
  std::atomic<bool> stop{false};
  std::atomic<int> answered{0};
  std::atomic<bool> textShown{false};
  HWND lastAnswered = nullptr;
  std::wstring seenCaption, seenText;
  std::thread worker;
};

// Builds the memory block that Explorer passes with WM_DROPFILES: a DROPFILES header, each path
// with its terminator, then one more terminator to end the list. For the single path C:\a that is
// 4 + 1 + 1 = 6 characters. An empty list gives just the final terminator, a drop of no files. By
// Windows convention the receiver frees the block with DragFinish, so the tests do not.
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
  size_t characters = 1;
  for (const std::wstring& path : paths) characters += path.size() + 1;
  // GHND fills the block with zeros. The list's closing terminator is never written by the loop
  // below and relies on that, as do the header fields that are not set.
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // The offset of the path list in bytes from the start of the block; the list follows directly
  // after the header. fWide marks the paths as UTF-16.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  auto* at = reinterpret_cast<wchar_t*>(drop + 1);
  for (const std::wstring& path : paths) {
    memcpy(at, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    at += path.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

std::wstring WithoutBackslash(std::wstring path) {
  if (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

// Gives each test its own registry root and its own real, modeless main dialog. A test first
// writes stored values through hive or sets the mode globals, then calls Open, because the dialog
// takes them up while it is being created. It then drives the controls with sent messages and
// checks globals, control states and stored values. Close sends the cancel command, after which
// the stored results can be read.
class MainDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's keys. The
    // delete that follows removes what an earlier process with the same id may have left behind.
    hiveName = L"Software\\tavix-tests\\main_dialog_" + std::to_wstring(GetCurrentProcessId());
    RegDeleteTreeW(HKEY_CURRENT_USER, hiveName.c_str());
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, hiveName.c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &hive, nullptr),
              ERROR_SUCCESS);
    // Windows keeps Documents as %USERPROFILE%\Documents; ours is a variable too.
    documents = OwnFolder(L"md_documents");
    // The variable holds the folder without its backslash, while documents keeps it. A test that
    // compares the two therefore also shows that the program expands the variable and adds the
    // backslash.
    SetEnvironmentVariableW(L"TAVIX_MD_DOCUMENTS", WithoutBackslash(documents).c_str());
    WriteValue(hive, kShellFolders, L"Personal", L"%TAVIX_MD_DOCUMENTS%", REG_EXPAND_SZ);
    // From here on, what this process opens under HKEY_CURRENT_USER lands in the private key. This
    // has to follow the creation of the key, which must be made below the real root. The hive
    // handle keeps working, so helpers can use either way in.
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, hive), ERROR_SUCCESS);
    ResetState();
  }

  // googletest calls this even when an ASSERT in SetUp failed, so the dialog may still be null.
  // Pump clears messages left in the queue before the next test starts.
  void TearDown() override {
    if (dialog) DestroyWindow(dialog);
    Pump();
    // The override has to go before the tree is deleted: while it is active, hiveName would be
    // looked up inside the private key itself and the real key would stay behind.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(hive);
    RegDeleteTreeW(HKEY_CURRENT_USER, hiveName.c_str());
    ResetState();
  }

  // Language and dialog unit are set before the template is filled. The dialog is modeless, so
  // creation returns to the test with the initialisation done. The ASSERT leaves only this helper;
  // the calling test still runs on after a failure.
  void Open() {
    ChooseUiLanguage();
    ComputeDialogUnit();
    dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), FillMainTemplate(), nullptr,
                                        MainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
  }

  // Sent, not posted: the closing code has run when this returns, so a test can check the stored
  // values on its next line.
  void Close() { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

  // Reads through the hive handle, not through the program's own registry code. A value that does
  // not exist comes back as kMissing, which tests compare against.
  std::wstring Stored(const wchar_t* name) { return ReadValue(hive, kTavixKey, name); }

  std::wstring Title() {
    char text[512] = {};
    GetWindowTextA(dialog, text, sizeof text);
    // The program writes its title as 8-bit text in the ANSI code page.
    wchar_t wide[512] = {};
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 512);
    return wide;
  }

  // Goes straight to the dialog procedure, as if the control had notified its parent. It works for
  // hidden or disabled controls, but does not change a button's own check mark; use Click when the
  // mark has to flip too.
  void Command(int id, int notification = BN_CLICKED) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, notification),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  // Lets the button act out a real press, so it changes its own mark and then notifies the dialog.
  // SetCheck does only the first half and Command only the second.
  void Click(int id) { SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0); }
  bool Checked(int id) { return IsChecked(dialog, id); }
  bool Enabled(int id) { return IsItemEnabled(dialog, id); }
  // CB_SETCURSEL changes the selection without telling the parent, so the notification a user's
  // choice would cause is sent by hand.
  void SelectCombo(int id, int index, int notification = CBN_SELCHANGE) {
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, index, 0);
    Command(id, notification);
  }
  // Sets the mark of this one button silently: no notification is sent and other buttons of its
  // group keep theirs. Tests use it for starting states that clicks could not produce, such as MP4
  // and MP3 marked together.
  void SetCheck(int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

  // Sends WM_INITMENU first, as Windows does before a menu opens, so that marks refreshed at that
  // moment are current. Ask only for ids that are in the menu: for an unknown id GetMenuState
  // returns all bits set, which would read as checked.
  bool MenuChecked(int id) {
    HMENU menu = GetSystemMenu(dialog, FALSE);
    SendMessageW(dialog, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }

  std::wstring hiveName;
  HKEY hive = nullptr;
  HWND dialog = nullptr;
  std::wstring documents;
};

// --- Start and close -------------------------------------------------------

TEST_F(MainDialogTest, FirstStartUsesDocumentsAndClosingStoresTheFolders) {
  Open();
  EXPECT_EQ(sourceFolder, documents);
  EXPECT_EQ(targetFolder, documents);
  EXPECT_EQ(ItemText(dialog, IDC_TARGET_PATH), documents);
  EXPECT_EQ(Title(), IdleTitle());
  EXPECT_TRUE(Checked(IDC_MP4));
  EXPECT_FALSE(Checked(IDC_EXTRA_ON));
  EXPECT_FALSE(Enabled(IDC_EXTRA));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FILES));
  EXPECT_EQ(programFolder, BinFolder());
  // An ASSERT, since calling back() on an empty string in the next check would be undefined.
  ASSERT_FALSE(tempFolder.empty());
  EXPECT_EQ(tempFolder.back(), L'\\');
  EXPECT_NE(GetClassLongPtrW(dialog, GCLP_HICON), 0);
  EXPECT_EQ(Stored(L"SourceFolder"), kMissing);  // nothing is stored before closing
  Close();
  EXPECT_EQ(Stored(L"SourceFolder"), documents);
  EXPECT_EQ(Stored(L"TargetFolder"), documents);
}

TEST_F(MainDialogTest, StoredFoldersComeBackWithABackslash) {
  const std::wstring source = OwnFolder(L"md_stored_source");
  const std::wstring target = OwnFolder(L"md_stored_target");
  // The file has to exist before Open, because the list is filled from the stored source folder
  // while the dialog is created.
  TouchFile(source + L"clip.mp4");
  WriteValue(hive, kTavixKey, L"SourceFolder", WithoutBackslash(source));
  WriteValue(hive, kTavixKey, L"TargetFolder", WithoutBackslash(target));
  Open();
  EXPECT_EQ(sourceFolder, source);
  EXPECT_EQ(targetFolder, target);
  EXPECT_EQ(ItemText(dialog, IDC_TARGET_PATH), target);
  EXPECT_EQ(ListBoxItems(dialog, IDC_FILES), std::vector<std::wstring>{L"clip.mp4"});
  Close();
  EXPECT_EQ(Stored(L"SourceFolder"), source);
  EXPECT_EQ(Stored(L"TargetFolder"), target);
}

TEST_F(MainDialogTest, MissingTargetFallsBackToTheSourceFolder) {
  const std::wstring source = OwnFolder(L"md_only_source");
  // Only the source is stored. The target must then follow it and not fall back to Documents,
  // which is where both folders go when nothing is stored.
  WriteValue(hive, kTavixKey, L"SourceFolder", source);
  Open();
  EXPECT_EQ(targetFolder, source);
  EXPECT_EQ(ItemText(dialog, IDC_TARGET_PATH), source);
  Close();
  EXPECT_EQ(Stored(L"TargetFolder"), source);
}

TEST_F(MainDialogTest, HtmlRefreshModeUsesItsFolderAndStoresNothing) {
  const std::wstring stored = OwnFolder(L"md_refresh_stored");
  const std::wstring page = OwnFolder(L"md_refresh_page");
  WriteValue(hive, kTavixKey, L"SourceFolder", stored);
  WriteValue(hive, kConsoleKey, L"DelegationConsole", L"{11111111-2222-3333-4444-555555555555}");
  htmlRefreshMode = true;
  // Set after SetUp, which clears it, and before Open. The backslash is left off to show that the
  // dialog adds it in this mode as well.
  sourceFolder = WithoutBackslash(page);
  Open();
  EXPECT_EQ(sourceFolder, page);
  EXPECT_EQ(targetFolder, page);
  EXPECT_EQ(ItemText(dialog, IDC_TARGET_PATH), page);
  // The page command is posted to the window, to run once it stands.
  MSG posted = {};
  // Taking the message out of the queue also keeps it from running: left there, the page command
  // would be carried out by the Pump in TearDown.
  ASSERT_TRUE(PeekMessageW(&posted, dialog, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(posted.wParam), IDC_HTML);
  Close();
  EXPECT_EQ(Stored(L"SourceFolder"), stored);
  EXPECT_EQ(Stored(L"TargetFolder"), kMissing);
  // The console setting is put back in every mode.
  EXPECT_EQ(ReadValue(hive, kConsoleKey, L"DelegationConsole"),
            L"{11111111-2222-3333-4444-555555555555}");
}

TEST_F(MainDialogTest, ConsoleDelegationIsClassicWhileOpenAndRestoredAtClose) {
  const std::wstring before = L"{2EACA947-7F5F-4CFA-BA87-8F7FBEEFBE69}";
  // Only one of the two values exists beforehand, so the test covers both ways back: a value
  // restored to its old text and a value removed again.
  WriteValue(hive, kConsoleKey, L"DelegationConsole", before);
  Open();
  EXPECT_EQ(ReadValue(hive, kConsoleKey, L"DelegationConsole"), kClassicHost);
  EXPECT_EQ(ReadValue(hive, kConsoleKey, L"DelegationTerminal"), kClassicHost);
  Close();
  EXPECT_EQ(ReadValue(hive, kConsoleKey, L"DelegationConsole"), before);
  // A value that did not exist is not written back: it is removed again.
  EXPECT_EQ(ReadValue(hive, kConsoleKey, L"DelegationTerminal"), kMissing);
}

// --- Folders, list and dropped files ----------------------------------------

TEST_F(MainDialogTest, DroppedFileOrFolderBecomesSourceAndTarget) {
  const std::wstring other = OwnFolder(L"md_dropped");
  TouchFile(other + L"b clip.mkv");
  TouchFile(other + L"a clip.mp4");
  TouchFile(other + L"notes.txt");
  const struct {
    const wchar_t* what;
    std::wstring dropped;
  } cases[] = {
      {L"file", other + L"a clip.mp4"},
      {L"file that is not media", other + L"notes.txt"},
      {L"folder", WithoutBackslash(other)},
  };
  Open();
  // Taken after Open and compared later, so the test makes no assumption about whether a target is
  // stored by then.
  const std::wstring storedTarget = Stored(L"TargetFolder");
  for (const auto& drop : cases) {
    SCOPED_TRACE(drop.what);
    // Each case starts again from Documents and without a stored source. Otherwise the second and
    // third case would pass on what the first one left.
    sourceFolder = targetFolder = documents;
    DeleteValue(hive, kTavixKey, L"SourceFolder");
    SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({drop.dropped})), 0);
    EXPECT_EQ(sourceFolder, other);
    EXPECT_EQ(targetFolder, other);
    EXPECT_EQ(ItemText(dialog, IDC_TARGET_PATH), other);
    // The result is the same for all three cases: even a single dropped file brings in its whole
    // folder with everything selected. The text file is filtered out, and the names are sorted
    // although "b" was created first.
    EXPECT_EQ(ListBoxItems(dialog, IDC_FILES),
              (std::vector<std::wstring>{L"a clip.mp4", L"b clip.mkv"}));
    EXPECT_EQ(ListSelection(dialog, IDC_FILES), (std::vector<int>{0, 1}));
    EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO),
              Expect(L"Selected files: 2 from 2, in folder:\r\n",
                     L"Ausgew\u00E4hlt: 2 von 2 Dateien, im Ordner:\r\n") + other);
    // The source is stored at once, the target only when the window closes.
    EXPECT_EQ(Stored(L"SourceFolder"), other);
    EXPECT_EQ(Stored(L"TargetFolder"), storedTarget);
  }
}

TEST_F(MainDialogTest, EmptyDropChangesNothing) {
  Open();
  // The block holds only the closing terminator, so the program is told of zero files and must
  // keep its folder and store nothing.
  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({})), 0);
  EXPECT_EQ(sourceFolder, documents);
  EXPECT_EQ(Stored(L"SourceFolder"), kMissing);
}

TEST_F(MainDialogTest, FirstAndAllFilesButtonsSelect) {
  const std::wstring source = OwnFolder(L"md_select");
  for (const wchar_t* name : std::initializer_list<const wchar_t*>{L"1.mp4", L"2.mp4", L"3.mp3"}) TouchFile(source + name);
  WriteValue(hive, kTavixKey, L"SourceFolder", source);
  Open();
  Click(IDC_ALL_FILES);
  EXPECT_EQ(ListSelection(dialog, IDC_FILES), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FILES));
  Click(IDC_FIRST_FILE);
  // All three entries were selected just before, so a result of only index 0 shows that the button
  // replaces the selection and does not add to it.
  EXPECT_EQ(ListSelection(dialog, IDC_FILES), std::vector<int>{0});
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FILES));
}

TEST_F(MainDialogTest, CtrlSourcePickerStartsAtC1AndKeepsItWhenCancelled) {
  Open();
  {
    // The answerer must be running before the command, which does not return until the picker
    // closes. The keys are declared after it and so are released first when the scope ends.
    DialogAnswerer cancel(dialog, IDCANCEL);
    KeysHeld ctrl({VK_CONTROL, VK_LCONTROL});
    Command(IDC_SOURCE);
    EXPECT_EQ(cancel.answered, 1);
  }
  // The picker was cancelled, yet the source is now the folder it started on: the program changes
  // the source before the picker returns, and closing stores it.
  EXPECT_EQ(sourceFolder, L"C:\\1\\");
  Close();
  EXPECT_EQ(Stored(L"SourceFolder"), L"C:\\1\\");
}

TEST_F(MainDialogTest, PickedSourceFolderIsScannedSelectedAndStored) {
  const std::wstring picked = OwnPickerFolder(L"md_picked_source");
  TouchFile(picked + L"b.mkv");
  WriteValue(hive, kTavixKey, L"SourceFolder", picked);
  WriteValue(hive, kTavixKey, L"TargetFolder", documents);
  Open();
  // Pins down the start with one file, so that a.mp4 in the later list can only come from a new
  // scan.
  ASSERT_EQ(ListBoxItems(dialog, IDC_FILES), std::vector<std::wstring>{L"b.mkv"});
  // A file that arrives later and a stored value that went: the picked folder
  // (here the one the picker opens on, which Wine's picker selects reliably)
  // is scanned again, all selected and stored.
  TouchFile(picked + L"a.mp4");
  ListEveryFolderOnTheWay(picked);  // see support/folder_times.h
  DeleteValue(hive, kTavixKey, L"SourceFolder");
  {
    DialogAnswerer ok(dialog, IDOK, WithoutBackslash(picked));
    Command(IDC_SOURCE);
    EXPECT_EQ(ok.answered, 1);
    EXPECT_TRUE(ok.textShown);
  }
  EXPECT_EQ(sourceFolder, picked);
  EXPECT_EQ(ListBoxItems(dialog, IDC_FILES), (std::vector<std::wstring>{L"a.mp4", L"b.mkv"}));
  EXPECT_EQ(ListSelection(dialog, IDC_FILES), (std::vector<int>{0, 1}));
  EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO),
            Expect(L"Selected files: 2 from 2, in folder:\r\n",
                   L"Ausgew\u00E4hlt: 2 von 2 Dateien, im Ordner:\r\n") + picked);
  EXPECT_EQ(Stored(L"SourceFolder"), picked);
  EXPECT_EQ(targetFolder, documents);  // the target stays
}

TEST_F(MainDialogTest, ListSelectionChangeUpdatesTheInfoLine) {
  const std::wstring source = OwnFolder(L"md_selchange");
  for (const wchar_t* name : std::initializer_list<const wchar_t*>{L"1.mp4", L"2.mp4", L"3.mp3"})
    TouchFile(source + name);
  WriteValue(hive, kTavixKey, L"SourceFolder", source);
  Open();
  // LB_SETSEL does not notify the parent, so LBN_SELCHANGE is sent separately. Only the third
  // entry is added here, while the line is expected to say two of three: the list already opened
  // with one entry selected.
  SendDlgItemMessageW(dialog, IDC_FILES, LB_SETSEL, TRUE, 2);
  Command(IDC_FILES, LBN_SELCHANGE);
  EXPECT_EQ(ItemText(dialog, IDC_FILES_INFO),
            Expect(L"Selected files: 2 from 3, in folder:\r\n",
                   L"Ausgew\u00E4hlt: 2 von 3 Dateien, im Ordner:\r\n") + source);
}

TEST_F(MainDialogTest, TargetPickerWithShiftStartsAtTheSourceFolder) {
  const std::wstring source = OwnPickerFolder(L"md_pick_source");
  const std::wstring target = OwnPickerFolder(L"md_pick_target");
  WriteValue(hive, kTavixKey, L"SourceFolder", source);
  WriteValue(hive, kTavixKey, L"TargetFolder", target);
  Open();
  {
    // The picker shows the folder it opened on in its status line; OK takes
    // the chosen folder.
    DialogAnswerer ok(dialog, IDOK, WithoutBackslash(source));
    KeysHeld shift({VK_SHIFT, VK_LSHIFT});
    Command(IDC_TARGET);
    EXPECT_EQ(ok.answered, 1);
    EXPECT_TRUE(ok.textShown);
  }
  // The stored target was a different folder, so ending on the source shows that Shift changed the
  // starting point of the picker and that OK took it over.
  EXPECT_EQ(targetFolder, source);
  EXPECT_EQ(ItemText(dialog, IDC_TARGET_PATH), source);
  EXPECT_EQ(Stored(L"TargetFolder"), target);  // stored only at close
}

TEST_F(MainDialogTest, ShiftSourceOpensExplorerInsteadOfThePicker) {
  // A window left from earlier could be mistaken for the one this test waits for, so strays are
  // closed first.
  CloseStrayExplorerWindows();
  Open();
  {
    // No picker is expected. The answerer is here to notice one and cancel it, so that a failure
    // shows as a count and does not block the test. The pause below gives it about 15 looks at 20
    // ms each.
    DialogAnswerer picker(dialog, IDCANCEL);
    KeysHeld shift({VK_SHIFT});
    Command(IDC_SOURCE);
    Sleep(300);
    EXPECT_EQ(picker.answered, 0);
  }
  HWND explorer = WaitForExplorerWindow();
  ASSERT_NE(explorer, nullptr);
  CloseExplorerWindow(explorer);
  EXPECT_EQ(sourceFolder, documents);
}

// --- Option controls --------------------------------------------------------

TEST_F(MainDialogTest, LosslessPresetSwitchesToMkv) {
  Open();
  SelectCombo(IDC_PRESET, 3);
  EXPECT_TRUE(Checked(IDC_MP4));
  SelectCombo(IDC_PRESET, 0);
  EXPECT_FALSE(Checked(IDC_MP4));
  EXPECT_TRUE(Checked(IDC_MKV));
}

TEST_F(MainDialogTest, OriginalSizeDisablesLetterboxing) {
  Open();
  // Index 6 is the only size that switches the letterbox option off; indices 0 to 5 leave it on.
  // The loop ends with 6 selected, and the container checks that follow depend on that.
  for (int size = 0; size <= 6; ++size) {
    SelectCombo(IDC_SIZE, size);
    EXPECT_EQ(Enabled(IDC_AUTO_16_9), size != 6) << "size " << size;
  }
  // The container buttons enable the video controls, but not 16:9 at "Original".
  Click(IDC_VIDEO_COPY);
  EXPECT_FALSE(Enabled(IDC_SIZE));
  Click(IDC_MKV);
  EXPECT_TRUE(Enabled(IDC_SIZE));
  EXPECT_TRUE(Enabled(IDC_PRESET));
  EXPECT_FALSE(Enabled(IDC_AUTO_16_9));
  // With another size chosen, a container button may enable the 16:9 box again, the opposite of
  // the result just checked for MKV.
  SelectCombo(IDC_SIZE, 2);
  Click(IDC_MP4);
  EXPECT_TRUE(Enabled(IDC_AUTO_16_9));
}

TEST_F(MainDialogTest, AudioAndCopyChoicesDisableTheVideoControls) {
  // The table shows three different effects on audio copy: M4A leaves the mark as it was, MP3
  // clears it, and video copy sets it. All three switch the video controls off.
  const struct {
    int id;
    bool audioCopyBefore;
    bool audioCopyAfter;
  } cases[] = {
      {IDC_M4A, false, false}, {IDC_M4A, true, true},         {IDC_MP3, true, false},
      {IDC_MP3, false, false}, {IDC_VIDEO_COPY, false, true}, {IDC_VIDEO_COPY, true, true},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << c.id << " audio copy " << c.audioCopyBefore);
    // Going back to MP4 enables the video controls before each case. Without that, a case would
    // find them already disabled by the one before.
    Click(IDC_MP4);
    ASSERT_TRUE(Enabled(IDC_PRESET));
    SetCheck(IDC_AUDIO_COPY, c.audioCopyBefore);
    Click(c.id);
    EXPECT_TRUE(Checked(c.id));
    EXPECT_FALSE(Enabled(IDC_AUTO_16_9));
    EXPECT_FALSE(Enabled(IDC_PRESET));
    EXPECT_FALSE(Enabled(IDC_SIZE));
    EXPECT_EQ(Checked(IDC_AUDIO_COPY), c.audioCopyAfter);
  }
  // Audio copy on its own changes nothing else.
  Click(IDC_MP4);
  Click(IDC_AUDIO_COPY);
  EXPECT_TRUE(Enabled(IDC_PRESET));
  EXPECT_TRUE(Checked(IDC_MP4));
}

TEST_F(MainDialogTest, CropLogoNoteAndWhatClearsIt) {
  Open();
  // The format-conversion note needs both copy boxes; one of them is not enough.
  const struct {
    bool videoCopy, audioCopy;
    const wchar_t* note;
  } rows[] = {
      {false, false, L"4:3 Bo&x (Crop TV-Logo)"},
      {true, false, L"4:3 Bo&x (Crop TV-Logo)"},
      {false, true, L"4:3 Bo&x (Crop TV-Logo)"},
      {true, true, L"E&xtra: MKV \u2194 MP4"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.videoCopy << row.audioCopy);
    SetCheck(IDC_VIDEO_COPY, row.videoCopy);
    SetCheck(IDC_AUDIO_COPY, row.audioCopy);
    Command(IDC_CROP_LOGO);
    EXPECT_TRUE(cropLogoMode);
    EXPECT_EQ(ItemText(dialog, IDC_MODE_NOTE), row.note);
    EXPECT_EQ(Title(), IdleTitle());  // no title mark for this mode
    // The same command turns the mode on and off, so every row ends with the mode off and the note
    // empty, ready for the next.
    Command(IDC_CROP_LOGO);
    EXPECT_FALSE(cropLogoMode);
    EXPECT_EQ(ItemText(dialog, IDC_MODE_NOTE), L"");
  }
  SetCheck(IDC_VIDEO_COPY, true);
  SetCheck(IDC_AUDIO_COPY, true);
  Command(IDC_CROP_LOGO);
  EXPECT_EQ(ItemText(dialog, IDC_MODE_NOTE), L"E&xtra: MKV \u2194 MP4");
  // Container, audio and Cut/Extra clicks end the mode.
  for (int id : std::initializer_list<int>{IDC_MKV, IDC_MP3, IDC_VIDEO_COPY, IDC_M4A, IDC_MP4, IDC_EXTRA_ON}) {
    // The command toggles, so it may be sent only when the mode is off. The first round finds it
    // still on from above; later rounds must switch it on again because the previous click ended
    // it.
    if (!cropLogoMode) Command(IDC_CROP_LOGO);
    ASSERT_TRUE(cropLogoMode);
    Click(id);
    EXPECT_FALSE(cropLogoMode) << "id " << id;
    EXPECT_EQ(ItemText(dialog, IDC_MODE_NOTE), L"") << "id " << id;
  }
}

TEST_F(MainDialogTest, CutExtraSwitchEnablesAndFocusesTheBox) {
  Open();
  HWND extra = GetDlgItem(dialog, IDC_EXTRA);
  Click(IDC_EXTRA_ON);
  EXPECT_TRUE(Checked(IDC_EXTRA_ON));
  EXPECT_TRUE(Enabled(IDC_EXTRA));
  // A combo box with an edit field passes the focus on to its inner edit window, so either handle
  // counts as the box having it.
  EXPECT_TRUE(GetFocus() == extra || IsChild(extra, GetFocus()));
  // Moves the selection away from the first line without a notification, so the final check for
  // index 0 proves that switching off resets it.
  SendDlgItemMessageW(dialog, IDC_EXTRA, CB_SETCURSEL, 5, 0);
  Click(IDC_EXTRA_ON);
  EXPECT_FALSE(Enabled(IDC_EXTRA));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FILES));
  EXPECT_EQ(ComboSelection(dialog, IDC_EXTRA), 0);
}

TEST_F(MainDialogTest, DescriptionIsCutOnlyWhenOneIsThere) {
  Open();
  SetDlgItemTextW(dialog, IDC_EXTRA, L"-vf \"setpts=2*PTS\"");
  Command(IDC_EXTRA, CBN_EDITUPDATE);
  EXPECT_EQ(ItemText(dialog, IDC_EXTRA), L"-vf \"setpts=2*PTS\"");
  SendDlgItemMessageW(dialog, IDC_EXTRA, CB_SETCURSEL, 3, 0);
  // Makes sure that this line does contain a no-break space; without one, the last check would say
  // nothing. Choosing a line must leave its text whole.
  ASSERT_NE(ItemText(dialog, IDC_EXTRA).find(L'\u00A0'), std::wstring::npos);
  // Typing sends CBN_EDITUPDATE; the End key the program injects is not typed
  // here (no key goes to another window of the shared display).
  Command(IDC_EXTRA, CBN_SELCHANGE);
  EXPECT_NE(ItemText(dialog, IDC_EXTRA).find(L'\u00A0'), std::wstring::npos);
}

// --- Toggles, title and system menu ----------------------------------------

TEST_F(MainDialogTest, EachToggleFlipsItsFlagTitleMarkAndMenuCheck) {
  // Each entry ties a command to its global, its title mark and whether the system menu shows it.
  // Fast start works the other way round: it begins as true, so the first command turns it off,
  // and its mark stands for the off state.
  const struct {
    int id;
    bool* flag;
    const wchar_t* mark;
    bool inMenu;
  } toggles[] = {
      {IDM_HQ, &highQuality, L" HQ", true},
      {IDM_HEVC, &hevc, L" HEVC", true},
      {IDM_SUBTITLES, &extractSubtitles, L" Subs", true},
      {IDM_FASTSTART, &fastStart, L" *", false},
      {IDM_AUDIO64K, &audio64k, L" a64k", true},
      {IDM_SHUTDOWN, &shutdownWhenDone, L" \u00D8 ", true},
  };
  Open();
  for (const auto& toggle : toggles) {
    SCOPED_TRACE(testing::Message() << "id " << toggle.id);
    const bool before = *toggle.flag;
    Command(toggle.id);
    EXPECT_EQ(*toggle.flag, !before);
    EXPECT_EQ(Title(), IdleTitle() + toggle.mark);
    // Fast start has no menu item, and MenuChecked gives a meaningful answer only for ids in the
    // menu.
    if (toggle.inMenu) {
      EXPECT_TRUE(MenuChecked(toggle.id));
    }
    Command(toggle.id);
    EXPECT_EQ(*toggle.flag, before);
    EXPECT_EQ(Title(), IdleTitle());
    if (toggle.inMenu) {
      EXPECT_FALSE(MenuChecked(toggle.id));
    }
  }
}

// "Several files at once": the REG_DWORD FilesAtOnce in tavix's key, set
// to the number of logical processors by the system menu and cleared again,
// checked while it is set. Only a REG_DWORD counts.
TEST_F(MainDialogTest, SeveralFilesAtOnceStoresTheProcessorCountAndClearsIt) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Orvane\\tavix", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Reads the raw value past the program's own reader. The size is set anew on every call because
  // RegQueryValueExW overwrites it, and value is cleared so that a failed read leaves no old
  // number.
  auto stored = [&](DWORD& type, DWORD& value) {
    DWORD size = sizeof value;
    value = 0;
    return RegQueryValueExW(key, L"FilesAtOnce", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
           ERROR_SUCCESS;
  };
  // The data is chosen so that size and content alone could mislead. The string "4" with its
  // terminator is four bytes, as long as a DWORD, and the low half of the QWORD is 6, yet both
  // must read as 0 because of their type.
  const DWORD four = 4, sixBytes[2] = {6, 6};
  const struct {
    const char* what;
    DWORD type;  // 0: no value
    const void* data;
    DWORD size;
    DWORD read;
  } values[] = {
      {"missing", 0, nullptr, 0, 0},
      {"REG_DWORD 4", REG_DWORD, &four, sizeof four, 4},
      {"REG_SZ", REG_SZ, L"4", 4, 0},
      {"REG_BINARY of four bytes", REG_BINARY, &four, sizeof four, 0},
      {"REG_QWORD", REG_QWORD, sixBytes, sizeof sixBytes, 0},
  };
  for (const auto& v : values) {
    // Deleting first makes the "missing" row real and keeps one row's type from being left for the
    // next.
    RegDeleteValueW(key, L"FilesAtOnce");
    if (v.type) RegSetValueExW(key, L"FilesAtOnce", 0, v.type, static_cast<const BYTE*>(v.data), v.size);
    EXPECT_EQ(ReadFilesAtOnce(), v.read) << v.what;
  }

  RegDeleteValueW(key, L"FilesAtOnce");
  Open();
  EXPECT_FALSE(MenuChecked(IDM_FILES_AT_ONCE));
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  // The system command is posted on as an ordinary command, so nothing is stored until Pump has
  // run.
  SendMessageW(dialog, WM_SYSCOMMAND, IDM_FILES_AT_ONCE, 0);
  Pump();
  DWORD type = 0, value = 0;
  ASSERT_TRUE(stored(type, value));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, system.dwNumberOfProcessors);
  EXPECT_TRUE(MenuChecked(IDM_FILES_AT_ONCE));
  SendMessageW(dialog, WM_SYSCOMMAND, IDM_FILES_AT_ONCE, 0);
  Pump();
  EXPECT_EQ(ReadFilesAtOnce(), 0u);
  EXPECT_FALSE(MenuChecked(IDM_FILES_AT_ONCE));
  // A number of the user's own counts as on, and the item clears it.
  ASSERT_TRUE(WriteFilesAtOnce(3));
  EXPECT_TRUE(MenuChecked(IDM_FILES_AT_ONCE));
  // The command also works when it is sent directly, without the system menu. Starting from 3, it
  // clears the value and does not replace it with the processor count.
  Command(IDM_FILES_AT_ONCE);
  EXPECT_EQ(ReadFilesAtOnce(), 0u);
  RegDeleteValueW(key, L"FilesAtOnce");
  RegCloseKey(key);
}

TEST_F(MainDialogTest, TitleMarksStandInTheirOrder) {
  Open();
  // The commands are sent in an order unlike that of the title, so the check shows that the marks
  // have fixed places and do not follow the order of switching.
  for (int id : std::initializer_list<int>{IDM_SHUTDOWN, IDM_FASTSTART, IDM_SUBTITLES, IDM_AUDIO64K, IDM_HQ, IDM_HEVC})
    Command(id);
  EXPECT_EQ(Title(), IdleTitle() + L" HEVC HQ a64k Subs * \u00D8 ");
}

TEST_F(MainDialogTest, Audio64kRenamesTheM4aButton) {
  Open();
  EXPECT_EQ(ItemText(dialog, IDC_M4A), L"M4&A-Audio");
  Command(IDM_AUDIO64K);
  EXPECT_EQ(ItemText(dialog, IDC_M4A), L"M4&A: 64kb");
  Command(IDM_AUDIO64K);
  EXPECT_EQ(ItemText(dialog, IDC_M4A), L"M4&A-Audio");
}

TEST_F(MainDialogTest, SystemMenuHasTheItemsInOrder) {
  Open();
  HMENU menu = GetSystemMenu(dialog, FALSE);
  const int count = GetMenuItemCount(menu);
  // The positions are worked out as count - 10 + i, which would go below zero in a shorter menu.
  ASSERT_GE(count, 10);
  const struct {
    UINT id;
    const char* english;
    const char* german;
  } items[] = {
      {IDM_HQ, "H&Q (increased bitrate)\tAlt+Q", "H&Q (h\xF6here Bitrate)\tAlt+Q"},
      {IDM_HEVC, "x26&5/HEVC Video Codec\tAlt+5", "x26&5/HEVC Video Codec\tAlt+5"},
      {IDM_AUDIO64K, "&Audio &64kbs\tAlt+6", "&Audio &64kbs\tAlt+6"},
      {IDM_SUBTITLES, "Extract S&ubtitles\tAlt+B", "&Untertitel autom. extrahieren\tAlt+B"},
      {0, "", ""},
      {IDM_WEBM_OPUS, "WebM/&Opus Converter\tAlt+$", "WebM/&Opus Converter\tAlt+$"},
      {IDM_YOUTUBE, "&YouTube Download . . .", "&YouTube Download . . ."},
      {IDM_SAVE_SCRIPT, "Save batch as script...", "Stapel als Skript speichern..."},
      {IDM_SHUTDOWN, "Shutdown &PC autom.\tAlt+W", "&PC autom. herunterfahren\tAlt+W"},
      {IDM_FILES_AT_ONCE, "Several files at once", "Mehrere Dateien gleichzeitig"},
  };
  for (int i = 0; i < 10; ++i) {
    // Counted from the end, because items that Windows puts into the system menu stand before
    // ours. With 17 items, for example, the first of ours is at position 7.
    const int position = count - 10 + i;
    SCOPED_TRACE(testing::Message() << "item " << i);
    // A separator has neither id nor text, so its type is checked and the rest is skipped.
    if (items[i].id == 0) {
      EXPECT_EQ(GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
      continue;
    }
    EXPECT_EQ(GetMenuItemID(menu, position), items[i].id);
    char text[128] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, TestRunsGerman() ? items[i].german : items[i].english);
  }
}

TEST_F(MainDialogTest, OurSystemCommandsArriveAsCommands) {
  Open();
  EXPECT_EQ(SendMessageW(dialog, WM_SYSCOMMAND, IDM_HQ, 0), 0);
  EXPECT_FALSE(highQuality);  // posted, not yet handled
  Pump();
  EXPECT_TRUE(highQuality);
  EXPECT_EQ(Title(), IdleTitle() + L" HQ");
  for (int id : std::initializer_list<int>{IDM_HEVC, IDM_SUBTITLES, IDM_AUDIO64K, IDM_SHUTDOWN})
    SendMessageW(dialog, WM_SYSCOMMAND, id, 0);
  Pump();
  EXPECT_TRUE(hevc && extractSubtitles && audio64k && shutdownWhenDone);
  // Fast start has no menu item; its id is no system command of ours.
  SendMessageW(dialog, WM_SYSCOMMAND, IDM_FASTSTART, 0);
  Pump();
  EXPECT_TRUE(fastStart);
}

TEST_F(MainDialogTest, NormalizeToggleSetsUpTheVolumeLine) {
  Open();
  // Marked beforehand, so that its cleared state below is the command's doing.
  SetCheck(IDC_AUDIO_COPY, true);
  Command(IDM_NORMALIZE);
  EXPECT_TRUE(normalizeMode);
  EXPECT_TRUE(Checked(IDC_EXTRA_ON));
  EXPECT_TRUE(Checked(IDC_VIDEO_COPY));
  EXPECT_FALSE(Checked(IDC_AUDIO_COPY));
  EXPECT_FALSE(Checked(IDC_MP4));
  EXPECT_FALSE(Checked(IDC_MKV));
  EXPECT_EQ(ComboSelection(dialog, IDC_EXTRA), 6);
  EXPECT_TRUE(Enabled(IDC_EXTRA));
  Command(IDM_NORMALIZE);
  EXPECT_FALSE(normalizeMode);
  EXPECT_FALSE(Checked(IDC_EXTRA_ON));
  EXPECT_FALSE(Checked(IDC_VIDEO_COPY));
  EXPECT_EQ(ItemText(dialog, IDC_EXTRA), L"-ss 00:00:00.00  -t 00:03:00");
  EXPECT_FALSE(Enabled(IDC_EXTRA));
}

// The numbered Cut/Extra lines the commands pick are the lines they mean.
TEST(CutExtraLines, NumbersNameTheirLines) {
  const struct {
    int line;
    const wchar_t* starts;
  } lines[] = {{kLineFormat, L"MKV\u2194MP4"},
               {kLineVolume, L"-af \"volume=?dB\""},
               {kLineChapters, L"-chapters"},
               {kLineAudioLanguage, L"-AL"},
               {kLineExtractAll, L"-x"}};
  for (const auto& row : lines) {
    SCOPED_TRACE(row.line);
    const wchar_t* text = ExtraPresetLine(row.line);
    // An ASSERT, because building a std::wstring from null in the next line would be undefined.
    ASSERT_NE(text, nullptr);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. The
    // rest of the line may be reworded freely.
    EXPECT_EQ(std::wstring(text).rfind(row.starts, 0), 0u) << Utf8(text);
  }
  EXPECT_EQ(ExtraPresetLine(kLineExtractAll + 1), nullptr);  // the last line
}

// The numbers are indices into the Cut/Extra list, so inserting or removing a line before one of
// them means changing the command and this table together.
TEST_F(MainDialogTest, CopyShortcutsPickTheirCutExtraLine) {
  const struct {
    int id;
    int line;
  } shortcuts[] = {{IDM_CHAPTERS, 22}, {IDM_FORMAT, 1}, {IDM_EXTRACT_ALL, 28}, {IDM_AUDIO_LANG, 27}};
  Open();
  for (const auto& shortcut : shortcuts) {
    SCOPED_TRACE(testing::Message() << "id " << shortcut.id);
    // Every round starts from the opposite of what the command must produce: a container marked,
    // Cut/Extra and audio copy off, and another size. Nothing can pass just because the previous
    // shortcut set it.
    Click(IDC_MKV);
    SetCheck(IDC_EXTRA_ON, false);
    SetCheck(IDC_AUDIO_COPY, false);
    SelectCombo(IDC_SIZE, 4);
    Command(shortcut.id);
    EXPECT_FALSE(Checked(IDC_MP4));
    EXPECT_FALSE(Checked(IDC_MKV));
    EXPECT_TRUE(Checked(IDC_EXTRA_ON));
    EXPECT_TRUE(Checked(IDC_VIDEO_COPY));
    EXPECT_TRUE(Checked(IDC_AUDIO_COPY));
    EXPECT_EQ(ComboSelection(dialog, IDC_SIZE), 6);
    EXPECT_TRUE(Enabled(IDC_EXTRA));
    EXPECT_EQ(ComboSelection(dialog, IDC_EXTRA), shortcut.line);
    EXPECT_EQ(Title(), IdleTitle());  // nothing runs, no flag changes
  }
}

TEST_F(MainDialogTest, HevcMkvShortcut) {
  Open();
  // Marks and preset are set to values the shortcut has to change. The HQ and HEVC flags are off
  // at this point through ResetState.
  SetCheck(IDC_EXTRA_ON, true);
  SetCheck(IDC_VIDEO_COPY, true);
  SelectCombo(IDC_PRESET, 7);
  Command(IDM_HEVC_MKV);
  EXPECT_FALSE(Checked(IDC_MP4));
  EXPECT_TRUE(Checked(IDC_MKV));
  EXPECT_FALSE(Checked(IDC_EXTRA_ON));
  EXPECT_FALSE(Checked(IDC_VIDEO_COPY));
  EXPECT_TRUE(Checked(IDC_AUDIO_COPY));
  EXPECT_EQ(ComboSelection(dialog, IDC_SIZE), 6);
  EXPECT_EQ(ComboSelection(dialog, IDC_PRESET), 4);
  EXPECT_TRUE(highQuality && hevc);
  EXPECT_EQ(Title(), IdleTitle() + L" HEVC HQ");
}

// --- F1 ---------------------------------------------------------------------

struct ControlState {
  // The first row holds check marks, the second enabled states. The tables fill these fields by
  // position, so a field added or moved here shifts the twelve values of every row below.
  bool mp4, mkv, mp3, m4a, videoCopy, audioCopy, auto169, extraOn;
  bool sizeOn, auto169On, presetOn, extraBoxOn;
};

TEST_F(MainDialogTest, F1WithModifiersSetsTheTaskPresets) {
  const struct {
    const char* name;
    bool ctrl, shift;
    ControlState expected;
  } presets[] = {
      {"Ctrl+Shift", true, true,
       {false, true, false, true, false, false, false, false, true, true, true, false}},
      {"Ctrl", true, false,
       {false, false, false, false, true, true, false, true, false, false, false, true}},
      {"Shift", false, true,
       {false, true, false, false, false, true, true, false, true, true, true, false}},
  };
  Open();
  for (const auto& preset : presets) {
    SCOPED_TRACE(preset.name);
    // Start from the opposite of most of it.
    for (int id : std::initializer_list<int>{IDC_MP4, IDC_MP3, IDC_VIDEO_COPY, IDC_AUTO_16_9, IDC_EXTRA_ON}) SetCheck(id, true);
    SendDlgItemMessageW(dialog, IDC_SIZE, CB_SETCURSEL, 2, 0);
    SendDlgItemMessageW(dialog, IDC_PRESET, CB_SETCURSEL, 1, 0);
    // The command toggles, so it is sent only when the flag is off. HQ stays on after the
    // Ctrl+Shift round and has to be switched on again after the Ctrl round.
    if (!highQuality) Command(IDM_HQ);
    {
      std::vector<int> keys;
      if (preset.ctrl) keys.push_back(VK_CONTROL);
      if (preset.shift) keys.push_back(VK_SHIFT);
      // The keys are down only while WM_HELP is handled; the checks and the next round's setup run
      // with them up again.
      KeysHeld held(keys);
      SendMessageW(dialog, WM_HELP, 0, 0);
    }
    const ControlState& e = preset.expected;
    EXPECT_EQ(Checked(IDC_MP4), e.mp4);
    // Ctrl+Shift checks MKV, then M4A of the same group: both stay on, as on
    // Windows (also under Wine, whose themed radio buttons would clear MKV).
    EXPECT_EQ(Checked(IDC_MKV), e.mkv);
    EXPECT_EQ(Checked(IDC_MP3), e.mp3);
    EXPECT_EQ(Checked(IDC_M4A), e.m4a);
    EXPECT_EQ(Checked(IDC_VIDEO_COPY), e.videoCopy);
    EXPECT_EQ(Checked(IDC_AUDIO_COPY), e.audioCopy);
    EXPECT_EQ(Checked(IDC_AUTO_16_9), e.auto169);
    EXPECT_EQ(Checked(IDC_EXTRA_ON), e.extraOn);
    EXPECT_EQ(Enabled(IDC_SIZE), e.sizeOn);
    EXPECT_EQ(Enabled(IDC_AUTO_16_9), e.auto169On);
    EXPECT_EQ(Enabled(IDC_PRESET), e.presetOn);
    EXPECT_EQ(Enabled(IDC_EXTRA), e.extraBoxOn);
    EXPECT_EQ(ComboSelection(dialog, IDC_SIZE), 6);
    EXPECT_EQ(ComboSelection(dialog, IDC_PRESET), 4);
    // Ctrl+Shift leaves HQ alone; the others switch it off, and the title follows.
    EXPECT_EQ(highQuality, preset.ctrl && preset.shift);
    EXPECT_EQ(Title(), IdleTitle() + (highQuality ? L" HQ" : L""));
  }
  EXPECT_EQ(FindMessageBox(GetCurrentProcessId()), nullptr);
}

// Collects the marks into one vector, so that a test can show with a single comparison that
// nothing changed.
std::vector<bool> OptionChecks(HWND dialog) {
  std::vector<bool> checks;
  for (int id : std::initializer_list<int>{IDC_MP4, IDC_MKV, IDC_VIDEO_COPY, IDC_M4A, IDC_MP3,
                                           IDC_AUDIO_COPY, IDC_AUTO_16_9, IDC_EXTRA_ON})
    checks.push_back(IsChecked(dialog, id));
  return checks;
}

TEST_F(MainDialogTest, F1DoesNothingWithAltOrInCaptureModeWithModifiers) {
  Open();
  Click(IDC_MP3);
  SetCheck(IDC_AUTO_16_9, true);
  const std::vector<bool> before = OptionChecks(dialog);
  {
    KeysHeld alt({VK_MENU});
    SendMessageW(dialog, WM_HELP, 0, 0);
  }
  EXPECT_EQ(OptionChecks(dialog), before);
  captureMode = true;
  // Each modifier is tried alone. The marks are compared with the snapshot taken before capture
  // mode, so the rounds share one reference.
  for (int key : std::initializer_list<int>{VK_SHIFT, VK_CONTROL, VK_MENU}) {
    KeysHeld held({key});
    SendMessageW(dialog, WM_HELP, 0, 0);
    EXPECT_EQ(OptionChecks(dialog), before) << "key " << key;
  }
  EXPECT_EQ(FindMessageBox(GetCurrentProcessId()), nullptr);
}

TEST_F(MainDialogTest, F1ShowsTheHelpBoxOnceAtATime) {
  Open();
  {
    DialogAnswerer cancel(dialog, IDCANCEL);
    // Does not return until the box is closed, which is the worker's task; the recorded caption
    // and text are complete by then.
    SendMessageW(dialog, WM_HELP, 0, 0);
    EXPECT_EQ(cancel.answered, 1);
    EXPECT_EQ(cancel.seenCaption, L"tavix - FFmpeg GUI");
    const std::wstring text = cancel.seenText;
    EXPECT_NE(text.find(Expect(L"Zuvira GUI for\rhttps://ffmpeg.org\r",
                               L"Einfache Benutzeroberfl\u00E4che f\u00FCr\rhttps://ffmpeg.org\r")),
              std::wstring::npos);
    EXPECT_NE(text.find(Expect(L"\r\rStandard Settings:\r\r", L"\r\rStandard-Einstellungen:\r\r")),
              std::wstring::npos);
    const std::wstring settings =
        L"Video:\t\u00B7\u00A0HD480 (852\u00D7480)\r\t\u00B7\u00A0HD576 (1024\u00D7576)\r"
        L"\t\u2022\u00A0HD720 (1280\u00D7720)\r\t\u00B7\u00A0HD1080 (1920\u00D71080), H.264\r"
        L"-tune\tfilm, animation, grain, stillimage\r\r"
        L"Audio:\t\u2022\u00A0AAC, 96kbs, Stereo\r\r"
        L"Player:\t\u2022\u00A0MPC, VLC, Standard Player\r\r\t[OK] = ";
    const std::wstring ending = settings + Expect(L"Instructions (PDF)", L"Anleitung (PDF)");
    // Guards the substr below: with a shorter text the unsigned difference would wrap round and
    // substr would throw.
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
  }
  // While a help box is open, F1 does nothing: F1 in the box asks its owner
  // for help, inside the box's own loop, and opens no second box; once the
  // box is closed, F1 shows it again.
  for (int round = 0; round < 2; ++round) {
    size_t mostOpen = 0;
    // The send further down keeps this thread inside the help box, so another thread has to play
    // the user. It writes mostOpen by reference, and the value is read only after the join.
    std::thread user([&] {
      HWND box = nullptr;
      const DWORD self = GetCurrentProcessId();
      // Looks for the box for up to 500 times 20 ms, ten seconds in all. If none appears, the
      // count stays 0 and the check for 1 fails.
      for (int i = 0; i < 500 && !(box = FindMessageBox(self)); ++i) Sleep(20);
      // WM_HELP carries a pointer: it is sent, never posted. With a second
      // box open the send waits until that box closes, so it gives up.
      HELPINFO help = {sizeof help, HELPINFO_WINDOW, 0, box, 0, {}};
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(box, WM_HELP, 0, reinterpret_cast<LPARAM>(&help), SMTO_NORMAL, 2000, &ignored);
      mostOpen = MessageBoxesOf(self).size();
      // Closes whatever boxes are open and repeats until none is left, so that even a wrongly
      // opened second box cannot keep the test's thread stuck.
      for (int i = 0; i < 500 && !MessageBoxesOf(self).empty(); ++i, Sleep(20))
        for (HWND open : MessageBoxesOf(self))
          PostMessageW(open, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    SendMessageW(dialog, WM_HELP, 0, 0);
    user.join();
    EXPECT_EQ(mostOpen, 1u) << "round " << round;
  }
  EXPECT_EQ(FindMessageBox(GetCurrentProcessId()), nullptr);
}

// --- Capture mode -----------------------------------------------------------

TEST_F(MainDialogTest, CaptureModeSwitchesTheControls) {
  Open();
  // The marks and HQ are set against the recording setup, so the checks below show that entering
  // the mode replaces them.
  SetCheck(IDC_AUTO_16_9, true);
  SetCheck(IDC_MKV, true);
  SetCheck(IDC_MP4, false);
  Command(IDM_HQ);
  Click(IDC_MONITOR);
  EXPECT_TRUE(captureMode);
  EXPECT_EQ(ItemText(dialog, IDOK), Expect(L"&OK: Record...", L"&OK: Aufnahme..."));
  EXPECT_EQ(ItemText(dialog, IDC_EXTRA), L"-r 24");
  EXPECT_TRUE(IsItemVisible(dialog, IDC_DEVICE));
  EXPECT_TRUE(Enabled(IDC_DEVICE));
  // Visible and enabled are separate properties of a window: a hidden control can still be
  // enabled. Both are therefore checked, here and after leaving the mode.
  for (int id : std::initializer_list<int>{IDC_FILES_INFO, IDC_SOURCE, IDC_FIRST_FILE, IDC_ALL_FILES}) {
    EXPECT_FALSE(IsItemVisible(dialog, id)) << id;
    EXPECT_FALSE(Enabled(id)) << id;
  }
  for (int id : std::initializer_list<int>{IDC_MKV, IDC_MP3, IDC_PRESET, IDC_AUTO_16_9, IDC_EXTRA, IDC_HTML, IDC_VIDEO_COPY,
                 IDC_AUDIO_COPY, IDC_TEST, IDC_CROP_LOGO, IDC_MODE_NOTE})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(IDC_EXTRA_ON));
  EXPECT_EQ(ComboSelection(dialog, IDC_SIZE), 6);
  // MP4, then M4A of the same group: both stay on.
  EXPECT_TRUE(Checked(IDC_MP4));
  EXPECT_FALSE(Checked(IDC_MKV));
  EXPECT_FALSE(Checked(IDC_MP3));
  EXPECT_TRUE(Checked(IDC_M4A));
  EXPECT_FALSE(Checked(IDC_AUTO_16_9));
  EXPECT_FALSE(highQuality);
  EXPECT_EQ(Title(), IdleTitle());

  // Marked without a notification, so that the cleared mark at the end shows that leaving capture
  // mode resets the Cut/Extra switch.
  SetCheck(IDC_EXTRA_ON, true);
  Click(IDC_MONITOR);
  EXPECT_FALSE(captureMode);
  EXPECT_EQ(ItemText(dialog, IDOK), Expect(L"&OK: Encode...", L"&OK: Kodieren..."));
  EXPECT_FALSE(IsItemVisible(dialog, IDC_DEVICE));
  EXPECT_FALSE(Enabled(IDC_DEVICE));
  for (int id : std::initializer_list<int>{IDC_FILES_INFO, IDC_SOURCE, IDC_FIRST_FILE, IDC_ALL_FILES}) {
    EXPECT_TRUE(IsItemVisible(dialog, id)) << id;
    EXPECT_TRUE(Enabled(id)) << id;
  }
  for (int id : std::initializer_list<int>{IDC_MKV, IDC_MP3, IDC_PRESET, IDC_AUTO_16_9, IDC_HTML, IDC_VIDEO_COPY,
                 IDC_AUDIO_COPY, IDC_TEST, IDC_CROP_LOGO, IDC_MODE_NOTE})
    EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_EQ(ItemText(dialog, IDC_EXTRA), L"-ss 00:00:00.00  -t 00:03:00");
  EXPECT_TRUE(Enabled(IDC_EXTRA_ON));
  EXPECT_FALSE(Checked(IDC_EXTRA_ON));
  EXPECT_FALSE(Enabled(IDC_EXTRA));
}

TEST_F(MainDialogTest, MonitorWithCtrlOrShiftOnlyOpensTheSoundSettings) {
  Open();
  // The sound settings (rundll32 with the recording page) open; under Wine
  // that program ends without a window.
  for (int key : std::initializer_list<int>{VK_CONTROL, VK_SHIFT}) {
    // A new object for each round, so that Ctrl is up again when Shift is tried.
    KeysHeld held({key});
    Click(IDC_MONITOR);
    EXPECT_FALSE(captureMode) << key;
    EXPECT_EQ(ItemText(dialog, IDOK), Expect(L"&OK: Encode...", L"&OK: Kodieren...")) << key;
    EXPECT_FALSE(IsItemVisible(dialog, IDC_DEVICE)) << key;
  }
}

// --- Busy and ready ---------------------------------------------------------

TEST_F(MainDialogTest, BusyStateDisablesTheWorkingControlsOnly) {
  Open();
  SetCheck(IDC_EXTRA_ON, true);
  // SetCheck does not notify the dialog, so the box that belongs to the switch has to be enabled
  // by hand.
  EnableWindow(GetDlgItem(dialog, IDC_EXTRA), TRUE);
  // A recognisable text: going busy must leave it alone, while going ready replaces it.
  SetDlgItemTextW(dialog, IDC_STATUS, L"FFmpeg: something");
  SetControlsReady(dialog, false);
  for (int id : std::initializer_list<int>{IDOK, IDC_PLAY, IDC_HTML, 101, 102, 103, 104, 105, 106, IDC_OPEN_TARGET,
                 IDC_TARGET_PATH, IDC_MONITOR, 116, 117, 118, 119, 120, IDC_VIDEO_COPY,
                 IDC_AUDIO_COPY, IDC_AUTO_16_9, IDC_PRESET, IDC_EXTRA_ON, IDC_TEST, IDCANCEL,
                 IDC_MODE_NOTE})
    EXPECT_FALSE(Enabled(id)) << id;
  // What stays usable during a job: the Cut/Extra box, the device list and
  // the hidden command buttons.
  for (int id : std::initializer_list<int>{IDC_EXTRA, IDC_CROP_LOGO, IDM_HQ, IDM_NORMALIZE, IDM_SHUTDOWN})
    EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_EQ(ItemText(dialog, IDC_STATUS), L"FFmpeg: something");
  EXPECT_EQ(Title(), WorkingTitle());
  // A toggle pressed during the job keeps the working title.
  Command(IDM_HQ);
  EXPECT_EQ(Title(), WorkingTitle() + L" HQ");

  SetControlsReady(dialog, true);
  for (int id : std::initializer_list<int>{IDOK, IDC_PLAY, IDC_HTML, 101, 103, 106, IDC_MONITOR, 116, 118, 120,
                 IDC_AUTO_16_9, IDC_PRESET, IDC_EXTRA_ON, IDC_EXTRA, IDC_TEST, IDCANCEL})
    EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_EQ(ItemText(dialog, IDC_STATUS), Expect(L"FFmpeg ready.", L"FFmpeg bereit."));
  EXPECT_EQ(Title(), IdleTitle() + L" HQ");
}

TEST_F(MainDialogTest, ReadyStateKeepsVideoControlsOffForAudioOrCopy) {
  Open();
  for (int id : std::initializer_list<int>{IDC_M4A, IDC_MP3, IDC_VIDEO_COPY}) {
    // Only one of the audio and copy marks is set in each round, so each of them has to keep the
    // video controls off by itself. The mark is cleared at the end for the next round.
    SetCheck(IDC_MP4, false);
    SetCheck(id, true);
    SetControlsReady(dialog, false);
    SetControlsReady(dialog, true);
    EXPECT_FALSE(Enabled(IDC_AUTO_16_9)) << id;
    EXPECT_FALSE(Enabled(IDC_PRESET)) << id;
    EXPECT_FALSE(Enabled(IDC_SIZE)) << id;
    // The end of a batch enables everything regardless.
    EnableAllControls(dialog);
    for (int all : std::initializer_list<int>{IDOK, IDC_PLAY, IDC_HTML, 101, 102, 103, 104, 105, 106, IDC_OPEN_TARGET,
                    IDC_TARGET_PATH, 116, 117, 118, 119, 120, IDC_VIDEO_COPY, IDC_AUDIO_COPY,
                    IDC_AUTO_16_9, IDC_PRESET, IDC_EXTRA_ON, IDC_TEST, IDCANCEL, IDC_MODE_NOTE})
      EXPECT_TRUE(Enabled(all)) << all;
    SetCheck(id, false);
  }
}

TEST_F(MainDialogTest, ReadyInCaptureModeKeepsTheRecordingSetup) {
  Open();
  // The flag is set directly, without the monitor button, so no control has been switched yet.
  // Whatever the checks find was set by SetControlsReady alone.
  captureMode = true;
  highQuality = true;
  SetCheck(IDC_MP4, false);
  SetCheck(IDC_MKV, true);
  SetCheck(IDC_AUTO_16_9, true);
  SetControlsReady(dialog, true);
  EXPECT_TRUE(Checked(IDC_MP4));
  EXPECT_FALSE(Checked(IDC_MKV));
  EXPECT_TRUE(Checked(IDC_M4A));
  EXPECT_FALSE(Checked(IDC_AUTO_16_9));
  EXPECT_FALSE(highQuality);
  for (int id : std::initializer_list<int>{IDC_MKV, IDC_MP3, IDC_HTML, IDC_PRESET, IDC_AUTO_16_9, IDC_EXTRA,
                 IDC_VIDEO_COPY, IDC_AUDIO_COPY, IDC_TEST, IDC_CROP_LOGO, IDC_MODE_NOTE, IDC_FILES_INFO,
                 IDC_SOURCE, IDC_FIRST_FILE, IDC_ALL_FILES})
    EXPECT_FALSE(Enabled(id)) << id;
  // The Cut/Extra switch picks the recording's frame rate: usable when ready.
  EXPECT_TRUE(Enabled(IDC_EXTRA_ON));
  EXPECT_TRUE(Enabled(IDOK));
  // In capture mode the ready state gives the working title, not the idle one. The HQ mark is
  // missing because the flag was cleared.
  EXPECT_EQ(Title(), WorkingTitle());
}

// Each control's enabled state, by its place among the window's children
// (two buttons share the play id).
std::vector<std::pair<int, bool>> EnabledStates(HWND dialog) {
  // A list of pairs, not a map, since an id can occur twice. The children are walked in window
  // order, so two snapshots of the same dialog can be compared element by element.
  std::vector<std::pair<int, bool>> states;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    states.push_back({GetDlgCtrlID(child), IsWindowEnabled(child) != FALSE});
  return states;
}

TEST_F(MainDialogTest, CaptureModeLocksTheSameControlsAfterABusyAndReadyRound) {
  // As the play command leaves the window: busy, then ready, no batch end.
  Open();
  Click(IDC_MONITOR);
  ASSERT_TRUE(captureMode);
  // Taken right after the switch as the reference; the state after the busy and ready round must
  // lock exactly the same controls.
  std::vector<std::pair<int, bool>> switched = EnabledStates(dialog);
  SetControlsReady(dialog, false);
  for (int id : std::initializer_list<int>{IDC_EXTRA, IDC_EXTRA_ON, IDC_CROP_LOGO, IDC_MODE_NOTE, IDC_FILES_INFO,
                 IDC_SOURCE, IDC_FIRST_FILE, IDC_ALL_FILES})
    EXPECT_FALSE(Enabled(id)) << id;
  SetControlsReady(dialog, true);
  std::vector<std::pair<int, bool>> ready = EnabledStates(dialog);
  // The size list follows the marks in every ready state: M4A is marked.
  EXPECT_FALSE(Enabled(IDC_SIZE));
  // The size list is taken out of both snapshots because its state follows different rules in the
  // two; it is checked on its own just above.
  for (auto* states : {&switched, &ready})
    std::erase_if(*states, [](const std::pair<int, bool>& state) { return state.first == IDC_SIZE; });
  EXPECT_EQ(ready, switched);
  Click(IDC_MONITOR);
  EXPECT_FALSE(captureMode);
}

TEST_F(MainDialogTest, OkAndTestRunTheBatch) {
  // An empty list: the batch has nothing to do but its start and end states.
  WriteValue(hive, kTavixKey, L"SourceFolder", OwnFolder(L"md_empty_batch"));
  Open();
  // The test must not go on to run a batch while automatic shutdown is switched on, so this is an
  // ASSERT.
  ASSERT_FALSE(shutdownWhenDone);
  for (int id : std::initializer_list<int>{IDOK, IDC_TEST}) {
    // The placeholder text and the disabled preset list are there to be undone. Both changing back
    // shows that the batch really reached its end state for this button.
    SetDlgItemTextW(dialog, IDC_STATUS, L"-");
    EnableWindow(GetDlgItem(dialog, IDC_PRESET), FALSE);
    Command(id);
    EXPECT_EQ(ItemText(dialog, IDC_STATUS), Expect(L"FFmpeg ready.", L"FFmpeg bereit.")) << id;
    EXPECT_TRUE(Enabled(IDC_PRESET)) << id;
    EXPECT_FALSE(testRun) << id;
    EXPECT_EQ(Title(), IdleTitle()) << id;
  }
}

// --- Colours ----------------------------------------------------------------

TEST_F(MainDialogTest, ColoursOfTheOptionButtonsListAndEditFields) {
  Open();
  // A memory device context, used only to carry text and background colours; nothing is drawn with
  // it.
  HDC dc = CreateCompatibleDC(nullptr);
  // COLORREF values are written as 0xBBGGRR, so 0x006000 is a dark green, 0x600000 a dark blue and
  // 0x00FFFF yellow.
  const struct {
    UINT message;
    int id;
    COLORREF text;
    COLORREF background;
    int brush;  // stock object, -1 for none (default colours)
  } cases[] = {
      {WM_CTLCOLORSTATIC, IDC_MP4, 0x006000, 0xEEEEEE, NULL_BRUSH},
      {WM_CTLCOLORSTATIC, IDC_MKV, 0x006000, 0xEEEEEE, NULL_BRUSH},
      {WM_CTLCOLORSTATIC, IDC_MP3, 0x600000, 0xEEEEEE, NULL_BRUSH},
      {WM_CTLCOLORSTATIC, IDC_M4A, 0x600000, 0xEEEEEE, NULL_BRUSH},
      {WM_CTLCOLORSTATIC, IDC_AUTO_16_9, 0x123456, 0x654321, -1},
      {WM_CTLCOLORLISTBOX, IDC_FILES, 0x00FFFF, 0x404040, DKGRAY_BRUSH},
      {WM_CTLCOLORLISTBOX, IDC_SIZE, 0x123456, 0x654321, -1},
      {WM_CTLCOLOREDIT, IDC_EXTRA, 0x800000, 0x654321, WHITE_BRUSH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "message " << c.message << " id " << c.id);
    // Two marker colours are put in before each case. Where the procedure leaves a colour alone
    // the marker is still there, as with the background of the edit field, whose text colour alone
    // is changed.
    SetTextColor(dc, 0x123456);
    SetBkColor(dc, 0x654321);
    // The procedure itself: for the controls it leaves alone it returns 0 and
    // the dialog manager supplies the default colours.
    const INT_PTR brush = MainDialogProc(dialog, c.message, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, c.id)));
    EXPECT_EQ(brush, c.brush < 0 ? 0 : reinterpret_cast<INT_PTR>(GetStockObject(c.brush)));
    EXPECT_EQ(GetTextColor(dc), c.text);
    EXPECT_EQ(GetBkColor(dc), c.background);
  }
  DeleteDC(dc);
}

}  // namespace
