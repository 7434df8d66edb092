// Self-installation and removal; runs before the main window.
#pragma once
#include <string>

// Returns at once unless the program was started as a setup program or to
// uninstall; it may end the process.
void RunSetup();

// "Setup.exe" in the program file's own name (not in its folders), any case.
bool IsSetupProgramName(const std::wstring& programPath);
// The whole switch "/Uninstall" or "-Uninstall", any case; a folder such as
// "D:\How to uninstall apps\" is not one.
bool IsUninstallSwitch(const std::wstring& argument);
// "-S" or "/S" anywhere in the argument, any case ("-silent" counts).
bool IsSilentSwitch(const std::wstring& argument);
