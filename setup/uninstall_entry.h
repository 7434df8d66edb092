// The entry that lists tavix among the installed programs.
#pragma once

// Writes every value of the uninstall key; failures are not reported.
void WriteUninstallEntry();
