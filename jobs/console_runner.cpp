#include "jobs/console_runner.h"

int RunConsoleJob(HWND, const std::wstring&, const wchar_t*, WORD, WORD) { return -1; }
