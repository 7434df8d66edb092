// Removing the installed program, its entry and its shortcut.
#pragma once

// Returns the process exit code (see setup_paths.h). quiet: no question and
// no message box. confirmed: the question was answered already.
int Uninstall(bool quiet, bool confirmed);
