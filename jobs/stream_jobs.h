// Jobs that build their own command: audio language, extract all, TS remux.
#pragma once
#include <windows.h>

int RunAudioLanguageJob(HWND window);
int RunExtractAllJob(HWND window);
int RunTsRemuxJob(HWND window);
