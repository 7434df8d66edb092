#include "jobs/edit_command_dialog.h"

int EditCommandDialog(HWND, const std::wstring&) { return 1223; }
