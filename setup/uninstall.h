// Removing the installed program, its entry and its shortcut.
#pragma once

// Returns the process exit code (see setup_paths.h). quiet: no question and
// no message box.
int Uninstall(bool quiet);
