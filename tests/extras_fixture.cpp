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
  // The probes' report files have fixed names in the temporary folder.
  static const std::wstring privateTemp = Folder(L"temp");
  SetEnvironmentVariableW(L"TMP", privateTemp.c_str());
  ResetOptionFlags();
  if (!shared) shared = OpenMainDialog();
  dialog = shared;
  ASSERT_NE(dialog, nullptr);
  programFolder = BinFolder();
  tempFolder = privateTemp;
  Kind(IDC_MP4);
  Choose(IDC_SIZE, 4);
  Choose(IDC_PRESET, 4);
  Extra(L"");
  AudioCopy(false);
  CheckDlgButton(dialog, IDC_AUTO_16_9, BST_UNCHECKED);
}

void ExtrasTest::TearDown() { SetCurrentDirectoryW(BinFolder().c_str()); }

std::wstring ExtrasTest::Folder(const std::wstring& name) { return FreshFolder(L"extras_" + name); }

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

void ExtrasTest::Kind(int id) {
  for (int kind : {IDC_VIDEO_COPY, IDC_MKV, IDC_MP4, IDC_MP3, IDC_M4A})
    CheckDlgButton(dialog, kind, BST_UNCHECKED);
  CheckDlgButton(dialog, id, BST_CHECKED);
  SendCommand(dialog, id);
}

void ExtrasTest::Choose(int comboId, int index) {
  SendDlgItemMessageW(dialog, comboId, CB_SETCURSEL, index, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, comboId)));
}

void ExtrasTest::Extra(const std::wstring& text) {
  CheckDlgButton(dialog, IDC_EXTRA_ON, text.empty() ? BST_UNCHECKED : BST_CHECKED);
  EnableWindow(GetDlgItem(dialog, IDC_EXTRA), !text.empty());
  SetDlgItemTextW(dialog, IDC_EXTRA, text.c_str());
}

void ExtrasTest::AudioCopy(bool on) {
  CheckDlgButton(dialog, IDC_AUDIO_COPY, on ? BST_CHECKED : BST_UNCHECKED);
}

std::vector<SeenWindow> ExtrasTest::Press(int id) {
  WindowAnswerer answerer(IDOK);
  SendCommand(dialog, id);
  return answerer.Seen();
}
