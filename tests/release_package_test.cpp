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
}  // namespace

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
