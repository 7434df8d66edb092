/*
 * Defines RunBatch with an empty body, so both arguments go unused.
 */
#include "jobs/batch.h"

void RunBatch(HWND, bool) {}
