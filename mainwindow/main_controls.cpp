#include "mainwindow/main_controls.h"

void CreateMainControls(HWND) {}
