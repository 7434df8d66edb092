// The release package as a Windows user gets it: unpacked into
// C:\tavix-release\ of a fresh prefix (release_package_test.sh), checked,
// and installed from there with tavixSetup.exe /S.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "core/files.h"
#include "setup_test_common.h"
#include "support/paths.h"
#include "support/window_driver.h"

namespace {
const wchar_t* const kPackage = L"C:\\tavix-release\\";
const wchar_t* const kSetupProgram = L"C:\\tavix-release\\tavixSetup.exe";

std::string PackageFile(const wchar_t* name) { return ReadFileBytes(std::wstring(kPackage) + name); }

// What a PE file carries beyond its code: the COFF symbol table and the
// sections whose names say debug information (long names such as
// ".debug_info" stand in the symbol table's strings, as "/4").
struct PeExtras {
  bool valid = false;
  unsigned symbols = 0;
  unsigned symbolTable = 0;
  std::vector<std::string> debugSections;
};

PeExtras ExtrasOf(const std::string& file) {
  PeExtras extras;
  if (file.size() < 0x40 || file.compare(0, 2, "MZ") != 0) return extras;
  const auto word = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(file[at])) | static_cast<unsigned>(static_cast<unsigned char>(file[at + 1])) << 8; };
  const auto dword = [&](size_t at) { return word(at) | word(at + 2) << 16; };
  const size_t pe = dword(0x3C);
  if (pe + 24 > file.size() || file.compare(pe, 4, std::string("PE\0\0", 4)) != 0) return extras;
  const unsigned sections = word(pe + 6);
  extras.symbolTable = dword(pe + 12);
  extras.symbols = dword(pe + 16);
  const size_t table = pe + 24 + word(pe + 20);
  if (table + sections * 40 > file.size()) return extras;
  for (unsigned i = 0; i < sections; ++i) {
    std::string name = file.substr(table + i * 40, 8);
    name.resize(name.find('\0') == std::string::npos ? 8 : name.find('\0'));
    if (name.rfind(".debug", 0) == 0 || name.rfind("/", 0) == 0) extras.debugSections.push_back(name);
  }
  extras.valid = true;
  return extras;
}
}  // namespace

// The program users get is stripped: no symbols, no debug sections.
TEST(ReleasePackage, ProgramIsStripped) {
  const PeExtras extras = ExtrasOf(PackageFile(L"tavix.exe"));
  ASSERT_TRUE(extras.valid) << "tavix.exe is no PE file";
  EXPECT_EQ(extras.symbols, 0u);
  EXPECT_EQ(extras.symbolTable, 0u);
  EXPECT_TRUE(extras.debugSections.empty()) << extras.debugSections.size() << " debug sections, the first "
                                            << (extras.debugSections.empty() ? "" : extras.debugSections[0]);
  // The test programs keep theirs, so the check can tell the two apart.
  const PeExtras test = ExtrasOf(ReadFileBytes(BinFolder() + L"release_package_test.exe"));
  ASSERT_TRUE(test.valid);
  EXPECT_GT(test.symbols, 0u);
  EXPECT_FALSE(test.debugSections.empty());
}

TEST(ReleasePackage, HoldsTheProgramTwiceTheManualAndTheReadMe) {
  EXPECT_EQ(FilesIn(kPackage), (std::vector<std::wstring>{L"README.txt", L"kestrum.pdf",
                                                          L"tavix.exe", L"tavixSetup.exe"}));
  const std::string program = ReadFileBytes(TavixExe());
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(PackageFile(L"tavix.exe"), program);
  EXPECT_EQ(PackageFile(L"tavixSetup.exe"), program);
  const std::string manual = PackageFile(L"kestrum.pdf");
  EXPECT_EQ(manual, ReadFileBytes(BinFolder() + L"kestrum.pdf"));
  EXPECT_EQ(manual.substr(0, 5), "%PDF-");

  const std::string readMe = PackageFile(L"README.txt");
  for (const char* text : {"https://ffmpeg.org/download.html",
                           "https://mkvtoolnix.download/downloads.html",
                           "They are not part of this package", "tavixSetup.exe /S",
                           "tavix - FFmpeg GUI 1.9.0.0 (64-bit Windows), by Orvane\r\n"})
    EXPECT_NE(readMe.find(text), std::string::npos) << text;
  // Windows line ends only.
  for (size_t at = readMe.find('\n'); at != std::string::npos; at = readMe.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && readMe[at - 1] == '\r') << "bare line feed at byte " << at;
}

TEST(ReleasePackage, InstallsFromTheUnpackedFolder) {
  // As unpacked, FFmpeg and mkvmerge are missing beside the setup program:
  // setup installs the rest and ends with its failure code, for FFmpeg.
  EXPECT_EQ(RunUnattended(L"/S", kSetupProgram), 4u);
  EXPECT_EQ(Installed(L"tavix.exe"), PackageFile(L"tavix.exe"));
  EXPECT_EQ(Installed(L"kestrum.pdf"), PackageFile(L"kestrum.pdf"));
  EXPECT_FALSE(PathExists(std::wstring(kInstallFolder) + L"ffmpeg.exe"));
  EXPECT_FALSE(PathExists(std::wstring(kInstallFolder) + L"mkvmerge.exe"));
  ExpectEntry();
  ExpectShortcut();

  // With FFmpeg put beside it the install is complete: mkvmerge serves
  // MPEG-TS remuxing only.
  ASSERT_TRUE(CopyFileW(FfmpegExe().c_str(), L"C:\\tavix-release\\ffmpeg.exe", FALSE));
  EXPECT_EQ(RunUnattended(L"/S", kSetupProgram), 0u);
  EXPECT_EQ(Installed(L"ffmpeg.exe"), ReadFileBytes(FfmpegExe()));
  EXPECT_FALSE(PathExists(std::wstring(kInstallFolder) + L"mkvmerge.exe"));

  // With both tools beside it, as the read-me says, it installs all.
  WriteFileBytes(L"C:\\tavix-release\\mkvmerge.exe", "mkvmerge stand-in");
  EXPECT_EQ(RunUnattended(L"/S", kSetupProgram), 0u);
  EXPECT_EQ(Installed(L"mkvmerge.exe"), "mkvmerge stand-in");

  // The installed program starts.
  RunningTavix installed;
  ASSERT_TRUE(StartTavix(installed, L"en", L"", true, kInstalledProgram));
  EXPECT_EQ(CloseTavix(installed), 0u);
}
