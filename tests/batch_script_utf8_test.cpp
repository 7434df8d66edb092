// The exported script on files named in Cyrillic and with an emoji, run by
// cmd.exe against the batch itself. A program of its own: the cmd.exe of
// Wine 8 cannot read such a script, and its skip must not hide the others.
#include <gtest/gtest.h>

#include "batch_script_fixture.h"

namespace {

// Whether this cmd.exe reads a UTF-8 script's lines as UTF-8 after CHCP
// 65001, as Windows' does. Wine 8's reads them in the OEM code page.
bool CmdReadsUtf8Scripts() {
  const std::wstring folder = ExtrasTest::Folder(L"utf8_probe");
  const std::wstring name = L"\u0416\u0443\u043A \U0001F3AC.txt";
  WriteFileBytes(folder + name, "x");
  WriteFileBytes(folder + L"probe.cmd", "@ECHO OFF\r\nCHCP 65001 >NUL\r\nIF EXIST \"" +
                                            Utf8(folder + name) + "\" EXIT /B 0\r\nEXIT /B 7\r\n");
  const ProgramResult run = RunProgram(L"cmd.exe /c \"" + folder + L"probe.cmd\"");
  return run.started && run.exitCode == 0;
}

TEST_F(BatchScriptTest, CyrillicAndEmojiNames) {
  const std::vector<std::wstring> names = {L"\u0416\u0443\u043A \U0001F3AC.mkv",
                                           L"\u0451\u0436 (2).mkv"};
  if (!CmdReadsUtf8Scripts())
    GTEST_SKIP() << "this cmd.exe reads batch lines in the OEM code page whatever CHCP says "
                    "(Wine 8); the script's UTF-8 text is checked to the character above";
  CopyWithSubtitles();
  const std::vector<std::wstring> expected = CopiesWithSubtitles(names);
  CompareWithTheBatch(L"utf8", names, expected);
  extractSubtitles = false;
}

}  // namespace
