// A page's counter as an inline global, and a file-local one (not exported).
#pragma once

inline int tabIndexCounter = 0;
static int localCounter = 0;
