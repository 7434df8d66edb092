// The audio folder's scripts run by Wine's cmd.exe in folders whose names
// hold & % ( ) ! ', with stand-ins for PowerShell and 7-Zip that record
// how they were called.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/state.h"
#include "pages/audio/companion_files.h"
#include "support/paths.h"
#include "support/text_lines.h"
#include "support/processes.h"

namespace {

const wchar_t kOddName[] = L"Odd &%()!' x";
// Wine's cmd.exe drops a "%" from the expansion of %~dp0 (Windows keeps it),
// so the script that finds its own folder runs in a folder without one.
const wchar_t kOddNameWithoutPercent[] = L"Odd &()!' x";

// A tools folder with the recorder under the given name (e.g. L"7-Zip\\7z.exe").
std::wstring StandIn(const std::wstring& tools, const std::wstring& name) {
  const std::wstring path = tools + name;
  const size_t slash = path.rfind(L'\\');
  CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
  EXPECT_TRUE(CopyFileW((BinFolder() + L"arg_recorder.exe").c_str(), path.c_str(), FALSE));
  return path;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Lines of the record, without their CR LF.
std::vector<std::string> Recorded(const std::wstring& record) {
  return SplitLines(ReadFileBytes(record), "\r\n");
}

// The arguments after the program's own name.
std::string ArgumentsOf(const std::string& commandLine, const std::string& firstArgument) {
  const size_t at = commandLine.find(firstArgument);
  return at == std::string::npos ? "(not found in " + commandLine + ")" : commandLine.substr(at);
}

TEST(AudioScripts, DummyScriptCallsPowerShellAndDeletesNoUserFile) {
  const std::wstring work = FreshFolder(L"audio_dummy_script");
  const std::wstring folder = work + kOddName + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring tools = work + L"tools\\";
  CreateDirectoryW(tools.c_str(), nullptr);
  StandIn(tools, L"powershell.exe");
  // Real tracks that share the folder PDFs' names, and other user files.
  const struct {
    const wchar_t* name;
    const char* bytes;
  } files[] = {{L"folder.m4a", "REAL 1"}, {L"folder2.m4a", "REAL 2"}, {L"folder.pdf", "%PDF"},
               {L"folder2.pdf", "%PDF"},  {L"Info.pdf", "%PDF"},    {L"Clip.mp4", "video"}};
  for (const auto& file : files) WriteFileBytes(folder + file.name, file.bytes);
  ASSERT_TRUE(WriteDummyAudioScript(folder));
  const std::wstring record = work + L"record.txt";

  const ProgramResult run = RunProgram(L"cmd.exe /c _createDummyAudios.cmd", 60000, folder,
                                       L"PATH=" + tools + L";C:\\windows\\system32;C:\\windows\nTAVIX_RECORD=" + record);
  ASSERT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut);
  EXPECT_NE(run.output.find("Done."), std::string::npos) << run.output;

  const std::string make =
      " | ForEach-Object{$b=$_.DirectoryName+'\\'+$_.BaseName; if (-not(($b+'.m4a'),($b+'.mp3'),($b+'.opus'),"
      "($b+'.ogg') | Where-Object{Test-Path -LiteralPath $_})){[IO.File]::Create($b+'.m4a').Close()}}\"";
  const std::string start = "-NoProfile -ExecutionPolicy Bypass -Command \"";
  const std::vector<std::string> calls = Recorded(record);
  ASSERT_EQ(calls.size(), 4u) << ReadFileBytes(record) << "\n" << run.output;
  EXPECT_EQ(ArgumentsOf(calls[0], "-NoProfile"), start + "ls *.mp4" + make);
  EXPECT_EQ(ArgumentsOf(calls[1], "-NoProfile"),
            start + "ls *.pdf | Where-Object{$_.BaseName -notmatch '^folder([2-9]|10)?$'}" + make);
  EXPECT_EQ(ArgumentsOf(calls[2], "-NoProfile"), start + "ls *.docx" + make);
  EXPECT_EQ(ArgumentsOf(calls[3], "-NoProfile"), start + "ls *.xlsx" + make);
  for (const auto& file : files) EXPECT_EQ(ReadFileBytes(folder + file.name), file.bytes) << Utf8(file.name);
}

// Wine sets ProgramFiles, ProgramFiles(x86) and ProgramW6432 in every
// process from the prefix, so the stand-in goes where the script looks: the
// test prefix's own program folders (never a real Windows installation).
bool UnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::wstring ProgramFolder(const wchar_t* variable) {
  wchar_t value[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(variable, value, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(value, length) + L"\\" : std::wstring();
}

TEST(AudioScripts, ZipScriptLeavesTheMarkerOnlyBesideAMadeArchive) {
  if (!UnderWine()) GTEST_SKIP() << "puts a stand-in 7-Zip into the program folders";
  const std::wstring work = FreshFolder(L"audio_zip_script");
  const std::wstring folder = work + kOddNameWithoutPercent + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  WriteFileBytes(folder + L"_audio.html", "page");
  ASSERT_TRUE(WriteZipScript(folder));
  const std::wstring programs64 = ProgramFolder(L"ProgramW6432"), programs32 = ProgramFolder(L"ProgramFiles(x86)");
  ASSERT_FALSE(programs64.empty());
  ASSERT_FALSE(programs32.empty());
  const std::wstring archive = folder + L"_packed.zip", marker = folder + L"_packed.svg";
  const std::wstring record = work + L"record.txt";
  const std::string marked =
      "<svg version='1.1' viewBox='0 0 1 1' xmlns='http://www.w3.org/2000/svg'><circle cx='.5' cy='.5' r='.5' "
      "fill='#fff'/></svg>\r\n";

  const struct {
    const char* what;
    const std::wstring* programs;  // where the stand-in lies, or none
    const wchar_t* exitCode;
    bool makesArchive;
    bool marker;
  } cases[] = {
      {"64-bit 7-Zip makes the archive", &programs64, L"0", true, true},
      {"a warning still made it", &programs64, L"1", true, true},
      {"32-bit 7-Zip fails", &programs32, L"2", true, false},
      {"no archive made", &programs64, L"0", false, false},
      {"no 7-Zip at all", nullptr, L"0", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoveTree(programs64 + L"7-Zip");
    RemoveTree(programs32 + L"7-Zip");
    DeleteFileW(archive.c_str());
    DeleteFileW(record.c_str());
    WriteFileBytes(marker, "old marker");
    if (c.programs) StandIn(*c.programs, L"7-Zip\\7z.exe");
    const std::wstring environment = L"TAVIX_RECORD=" + record + L"\nTAVIX_RECORD_EXIT=" + c.exitCode +
                                     L"\nTAVIX_RECORD_TOUCH=" + (c.makesArchive ? archive : L"");
    // Started from another folder, as from Explorer's context menu.
    const ProgramResult run = RunProgram(L"cmd.exe /c \"\"" + folder + L"_zipme.cmd\"\"", 60000, work, environment);
    ASSERT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut);
    if (c.marker)
      EXPECT_EQ(ReadFileBytes(marker), marked);
    else
      EXPECT_FALSE(Exists(marker)) << run.output;
    const std::vector<std::string> calls = Recorded(record);
    if (!c.programs) {
      EXPECT_TRUE(calls.empty());
      EXPECT_NE(run.output.find("_packed.zip was not made."), std::string::npos) << run.output;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << run.output;
    EXPECT_EQ(ArgumentsOf(calls[0], " u -tzip"),
              " u -tzip \"" + Utf8(archive) +
                  "\" -ssw \"\"*.html *.pdf *.m3u8 *.txt *.jpg *.webp *.svg *.png *.mp3 *.ogg *.m4a *.opus *.mp4 "
                  "*.webm *.docx *.xlsx\"\"");
    EXPECT_EQ(ReadFileBytes(folder + L"_audio.html"), "page");
  }
  RemoveTree(programs64 + L"7-Zip");
  RemoveTree(programs32 + L"7-Zip");
}

}  // namespace
