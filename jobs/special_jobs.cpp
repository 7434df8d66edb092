/*
 * Defines three one-argument job functions that ignore their window and return 0.
 */
#include "jobs/special_jobs.h"

int RunAudioLanguageJob(HWND) { return 0; }
int RunExtractAllJob(HWND) { return 0; }
int RunTsRemuxJob(HWND) { return 0; }
