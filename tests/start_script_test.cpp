// The video folder's _START.cmd: its bytes as the page writer leaves them,
// and a run under cmd.exe that must warn and wait for a key before it closes
// the open browser and starts it again with the page.
//
// Wine's cmd.exe differs from Windows' in ways this script does not meet
// (no FOR ... DO a & b, no "%" in the folder name here); what Windows shows
// of the warning is checked in the bytes: ASCII only, since the console
// reads a batch file in its own code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "pages/video/companion_files.h"
#include "support/paths.h"
#include "support/processes.h"
#include "support/start_script_text.h"
#include "support/text_lines.h"

namespace {

std::wstring WithoutBackslash(std::wstring folder) {
  folder.pop_back();
  return folder;
}

// The stand-ins' log: one line per start.
std::vector<std::string> LogLines(const std::wstring& log) {
  return SplitLines(ReadFileBytes(log), "\n");
}

bool WaitForLogLines(const std::wstring& log, size_t count, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (LogLines(log).size() < count) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(20);
  }
  return true;
}

class StartScript : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = sourceFolder;
    work_ = FreshFolder(L"start_script");
    // The page folder holds what cmd.exe treats specially (no "%": Wine's
    // cmd.exe loses it from %~dp0, Windows' does not).
    sourceFolder = work_ + L"Ferien & Feste (2019) !x ^y\\";
    CreateDirectoryW(sourceFolder.c_str(), nullptr);
    WriteVideoCompanionFiles(sourceFolder);
  }
  void TearDown() override { sourceFolder = saved_; }
  std::wstring saved_, work_;
};

TEST_F(StartScript, IsWrittenByteForByte) {
  const std::string written = ReadFileBytes(sourceFolder + L"_START.cmd");
  EXPECT_EQ(Crlf(kStartScriptText), written);
  for (size_t i = 0; i < written.size(); ++i)
    ASSERT_LT(static_cast<unsigned char>(written[i]), 0x80u) << "byte " << i;
}

// The open browser (a stand-in that stays until it is ended) survives until
// a key is pressed; then the real taskkill.exe ends it and the browser is
// started again with the page and the file-access switches.
TEST_F(StartScript, WarnsAndWaitsForAKeyBeforeClosingTheBrowser) {
  const std::wstring bin = work_ + L"bin\\";
  CreateDirectoryW(bin.c_str(), nullptr);
  const std::wstring standIn = BinFolder() + L"script_standin.exe";
  ASSERT_TRUE(CopyFileW(standIn.c_str(), (bin + L"msedge.exe").c_str(), FALSE));
  const std::wstring log = work_ + L"log.txt";

  const std::wstring logEnvironment = L"STANDIN_LOG=" + log;
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION open = {};
  std::wstring openLine = Quoted(bin + L"msedge.exe") + L" --the-open-window";
  std::wstring openEnvironment = EnvironmentWith(logEnvironment + L"\nSTANDIN_MSEDGE_STAY=1");
  ASSERT_TRUE(CreateProcessW(nullptr, openLine.data(), nullptr, nullptr, FALSE,
                             CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, openEnvironment.data(),
                             work_.c_str(), &si, &open));
  // The stand-in stays until it is ended: also when an assertion below ends
  // the test early, or it keeps CTest waiting for its output.
  struct EndAtExit {
    PROCESS_INFORMATION& process;
    ~EndAtExit() {
      TerminateProcess(process.hProcess, 1);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
  } endOpen{open};
  ASSERT_TRUE(WaitForLogLines(log, 1, 20000)) << "the open browser did not start";

  wchar_t path[32767] = {};
  GetEnvironmentVariableW(L"PATH", path, 32767);
  TypedProgram run;
  ASSERT_TRUE(StartTypedProgram(
      run, L"cmd.exe /d /c \"" + Quoted(sourceFolder + L"_START.cmd") + L"\"", sourceFolder,
      logEnvironment + L"\nPATH=" + WithoutBackslash(bin) + L";" + path))
      << "cmd.exe did not start, error " << GetLastError();
  const bool prompted = WaitForOutput(run, "Press any key to continue", 30000);
  EXPECT_TRUE(prompted) << "no key prompt: " << run.output;
  for (const char* warning :
       {"Achtung: MSEDGE wird jetzt beendet und mit der Seite neu gestartet.\r\n",
        "Caution: MSEDGE will now be closed and started again with the page.\r\n",
        "Unsaved work in it will be lost - please save it first.\r\n",
        "Abbrechen: dieses Fenster schliessen. / Cancel: close this window.\r\n"})
    EXPECT_NE(run.output.find(warning), std::string::npos) << warning << run.output;
  // Waiting at the prompt: the browser is still open.
  EXPECT_EQ(WaitForSingleObject(open.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
      << "closed before a key was pressed";

  EXPECT_TRUE(TypeInto(run, "\r\n"));
  EXPECT_EQ(WaitForSingleObject(open.hProcess, 30000), static_cast<DWORD>(WAIT_OBJECT_0))
      << "the open browser was not closed after the key";
  EXPECT_TRUE(WaitForLogLines(log, 2, 30000)) << "the browser was not started again";
  const DWORD code = FinishTypedProgram(run, 30000);
  EXPECT_EQ(code, 0u) << run.output;

  const std::vector<std::string> lines = LogLines(log);
  ASSERT_EQ(lines.size(), 2u) << ReadFileBytes(log);
  EXPECT_EQ(lines[0], "msedge\t" + Utf8(WithoutBackslash(work_)) + "\t--the-open-window");
  EXPECT_EQ(lines[1].substr(0, 7), "msedge\t");
  EXPECT_NE(lines[1].find("\t--allow-file-access-from-files\t--enable-experimental-web-platform-"
                          "features\t--profile-directory=Default\t" +
                          Utf8(sourceFolder) + "_video.html"),
            std::string::npos)
      << lines[1];
}

}  // namespace
