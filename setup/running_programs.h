// Whether a program of the install folder is running, so that removing the
// folder would leave it behind.
#pragma once
#include <string>

// True when another process (not this one) runs a program file from the
// folder (given without a trailing backslash). A process that ends within a
// moment (the copy that handed the removal to an elevated one) does not
// count. Processes we may not look at are not seen.
bool ProgramOfFolderRuns(const std::wstring& folder);
