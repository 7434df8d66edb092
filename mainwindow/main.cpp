/*
 * Starts the program through TavixMain, whose result becomes the exit code.
 */
#include <windows.h>

#include "mainwindow/tavix_main.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return TavixMain(); }
