// The real main dialog in this process for the tests of the batch script,
// the -R128 macro and the taskbar progress; the real FFmpeg.exe.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/main_dialog_host.h"

class ExtrasTest : public testing::Test {
 public:
  // An empty scratch folder of this program.
  static std::wstring Folder(const std::wstring& name);

 protected:
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A generated clip (support/media.h) copied into the folder, under `as`.
  void CopyMedia(const std::wstring& clip, const std::wstring& folder, const std::wstring& as = L"");
  // Points the dialog at the folders and selects exactly the named files.
  void UseFiles(const std::wstring& source, const std::wstring& target,
                const std::vector<std::wstring>& names);

  void Kind(int id);
  void Choose(int comboId, int index);
  void Extra(const std::wstring& text);  // empty: Cut/Extra off
  void AudioCopy(bool on);
  // Sends the command (OK, a menu command) as the dialog gets it, answering
  // every message box with OK; gives the boxes seen.
  std::vector<SeenWindow> Press(int id);

  static HWND shared;
  HWND dialog = nullptr;
};

std::wstring OutputPrefix();
