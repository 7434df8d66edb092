// Which starts are setup starts: the program's file name and the switches.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "setup/elevation.h"
#include "setup/setup.h"

// Runs tables of sample inputs through the functions that classify a start and build the command
// line for an elevated restart. Program names and switches are checked one string at a time. The
// restart line is compared as text, then split again by the system's parser, so quoting errors
// show up as changed arguments. The last loop ties the two halves together: the added answer must
// not read as a silent or uninstall switch.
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
  // A leading slash or hyphen is required and letter case is ignored. Text before or after the
  // switch rules it out, so a folder path holding the word stays an ordinary argument.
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

// What the elevated copy gets: our arguments as they were, split by the
// system's own rules, and the answer when one was given. The switch that
// carries it is neither silent nor quiet, so the copy still shows its boxes.
TEST(SetupSwitches, ElevatedRestartCarriesTheArgumentsAndTheAnswer) {
  using Arguments = std::vector<std::wstring>;
  const struct {
    Arguments given;
    bool confirmed;
    const wchar_t* line;
    Arguments received;
  } cases[] = {
      {{}, true, L"/Confirmed", {L"/Confirmed"}},
      {{}, false, L"", {}},
      {{L"/S"}, false, L"/S", {L"/S"}},
      {{L"/Uninstall"}, true, L"/Uninstall /Confirmed", {L"/Uninstall", L"/Confirmed"}},
      {{L"/Uninstall", L"/Quiet"}, false, L"/Uninstall /Quiet", {L"/Uninstall", L"/Quiet"}},
      {{L"/confirmed"}, true, L"/confirmed", {L"/confirmed"}},  // carried once
      {{L"D:\\My Videos\\"}, true, L"\"D:\\My Videos\\\\\" /Confirmed",
       {L"D:\\My Videos\\", L"/Confirmed"}},
      {{L"D:\\Videos\\"}, false, L"D:\\Videos\\", {L"D:\\Videos\\"}},
      {{L""}, true, L"\"\" /Confirmed", {L"", L"/Confirmed"}},
      {{L"say \"hi\"\\"}, false, L"\"say \\\"hi\\\"\\\\\"", {L"say \"hi\"\\"}},
      {{L"a\tb"}, false, L"\"a\tb\"", {L"a\tb"}},
  };
  for (const auto& c : cases) {
    const std::wstring line = ElevatedRestartArguments(c.given, c.confirmed);
    EXPECT_EQ(line, c.line);
    // CommandLineToArgvW takes the program's name first.
    const std::wstring whole = L"tavixSetup.exe " + line;
    int count = 0;
    LPWSTR* parts = CommandLineToArgvW(whole.c_str(), &count);
    ASSERT_NE(parts, nullptr);
    // Skipping parts[0] drops the program's name. With an empty line count is 1, so the range is
    // empty and equals {}.
    EXPECT_EQ(Arguments(parts + 1, parts + count), c.received) << testing::PrintToString(line);
    // The pointers and their strings share one block, so a single call frees them all.
    LocalFree(parts);
  }
  for (const wchar_t* answer : {L"/Confirmed", L"/confirmed"}) {
    EXPECT_FALSE(IsSilentSwitch(answer));
    EXPECT_FALSE(IsUninstallSwitch(answer));
  }
}
