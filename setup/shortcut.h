// Shell link files, written through the shell's IShellLinkW object.
#pragma once
#include <windows.h>

// arguments and workingFolder may be null or empty; without a working folder
// the target's own folder is used. True when the link file was saved.
bool CreateShortcut(const wchar_t* target, const wchar_t* arguments, const wchar_t* workingFolder,
                    const wchar_t* linkPath, const wchar_t* description, const wchar_t* iconPath,
                    int iconIndex, int showCommand);
