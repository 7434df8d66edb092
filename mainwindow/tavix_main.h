// The program's run: the start-up pieces of core/startup.h in their order,
// then the modal main dialog; gives the process's exit code.
#pragma once

int TavixMain();
