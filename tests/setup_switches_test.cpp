// Which starts are setup starts: the program's file name and the switches.
#include <gtest/gtest.h>

#include "setup/setup.h"

TEST(SetupSwitches, SetupProgramIsTheFileNameOnly) {
  const struct {
    const wchar_t* path;
    bool setup;
  } cases[] = {
      {L"C:\\Downloads\\tavixSetup.exe", true},
      {L"C:\\Downloads\\TAVIXSETUP.EXE", true},
      {L"C:\\Downloads\\setup.exe", true},
      {L"C:\\Downloads\\tavix.exe", false},
      {L"C:\\Setup.exe files\\tavix.exe", false},
      {L"C:\\Downloads\\Setup.exe\\tavix.exe", false},
      {L"C:\\Downloads\\tavixSetup.exe.bak", true},  // "Setup.exe" stands in the name
      {L"C:\\Downloads\\tavixSetup.com", false},
      {L"tavixSetup.exe", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSetupProgramName(c.path), c.setup) << c.path;
}

TEST(SetupSwitches, UninstallIsTheWholeSwitch) {
  const struct {
    const wchar_t* argument;
    bool uninstall;
  } cases[] = {
      {L"/Uninstall", true},
      {L"-Uninstall", true},
      {L"/uninstall", true},
      {L"-UNINSTALL", true},
      {L"Uninstall", false},
      {L"/Uninstall2", false},
      {L" /Uninstall", false},
      {L"D:\\How to uninstall apps\\", false},
      {L"D:\\Uninstall\\", false},
      {L"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUninstallSwitch(c.argument), c.uninstall) << c.argument;
}

TEST(SetupSwitches, SilentAnywhereInTheArgument) {
  const struct {
    const wchar_t* argument;
    bool silent;
  } cases[] = {
      {L"/S", true}, {L"-S", true}, {L"/s", true}, {L"-silent", true},
      {L"/Silent", true}, {L"", false}, {L"S", false}, {L"/Q", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSilentSwitch(c.argument), c.silent) << c.argument;
}
