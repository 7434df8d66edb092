/*
 * Runs one real main dialog for a whole suite and gives the tests short calls to set it up and
 * press its buttons. SetUp opens the window for the first test, hands it to the later ones and
 * calls the resets of flags and controls each time. A test copies media, picks files and options,
 * then presses a command and looks at the boxes that came up. TearDownTestSuite closes the window.
 */
#include "extras_fixture.h"

#include "core/state.h"
#include "core/text.h"
#include "mainwindow/control_ids.h"
#include "support/media.h"
#include "support/paths.h"
#include "support/window_driver.h"

HWND ExtrasTest::shared = nullptr;

std::wstring OutputPrefix() { return PickText(L"_NEW-", L"_NEU-"); }

void ExtrasTest::TearDownTestSuite() {
  CloseMainDialog(shared);
  shared = nullptr;
}

void ExtrasTest::SetUp() {
  // A temporary folder of the fixture's own for the probes' reports.
  static const std::wstring privateTemp = Folder(L"temp");
  // GetTempPathW looks at TMP first, so this comes before the dialog opens.
  SetEnvironmentVariableW(L"TMP", privateTemp.c_str());
  ResetOptionFlags();
  if (!shared) shared = OpenMainDialog();
  dialog = shared;
  ASSERT_NE(dialog, nullptr);
  programFolder = BinFolder();
  tempFolder = privateTemp;
  ResetOptionControls(dialog);
}

void ExtrasTest::TearDown() { SetCurrentDirectoryW(BinFolder().c_str()); }

std::wstring ExtrasTest::Folder(const std::wstring& name) { return FreshFolder(L"extras_" + name); }

// A failed ASSERT leaves only this function, so callers check HasFatalFailure before they go on.
void ExtrasTest::CopyMedia(const std::wstring& clip, const std::wstring& folder, const std::wstring& as) {
  const std::wstring from = TestMedia(clip);
  ASSERT_FALSE(from.empty()) << "FFmpeg.exe could not make " << Utf8(clip);
  ASSERT_TRUE(CopyFileW(from.c_str(), (folder + (as.empty() ? clip : as)).c_str(), FALSE))
      << Utf8(folder + as);
}

void ExtrasTest::UseFiles(const std::wstring& source, const std::wstring& target,
                          const std::vector<std::wstring>& names) {
  UseFolders(dialog, source, target);
  ASSERT_TRUE(SelectFiles(dialog, names));
}

void ExtrasTest::Kind(int id) { SetJobKind(dialog, id); }
void ExtrasTest::Choose(int comboId, int index) { ChooseListItem(dialog, comboId, index); }
void ExtrasTest::Extra(const std::wstring& text) { SetCutExtra(dialog, text); }
void ExtrasTest::AudioCopy(bool on) { SetAudioCopy(dialog, on); }

std::vector<SeenWindow> ExtrasTest::Press(int id) {
  WindowAnswerer answerer(IDOK);
  SendCommand(dialog, id);
  return answerer.Seen();
}
