#include "jobs/file_job_run.h"

int FinishFileJob(HWND) { return 0; }
