#include "capture/screen_recording.h"

int RecordScreen(HWND) { return -1; }
