// Installing the running program for all users.
#pragma once

// Returns the process exit code (see setup_paths.h). silent: no question
// and no message box; failures show only in the exit code. confirmed: the
// question was answered already (by the copy that handed over to us).
int Install(bool silent, bool confirmed);
