// Self-installation and removal; runs before the main window.
#pragma once

// Returns at once unless the program was started as a setup program or to
// uninstall; it may end the process.
void RunSetup();
