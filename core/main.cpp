/*
 * Enters the program through TavixMain, whose result becomes the exit code.
 */
#include <windows.h>

#include "core/startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return TavixMain(); }
