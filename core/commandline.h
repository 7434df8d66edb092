// The program's own command line, split as CommandLineToArgvW does.
#pragma once
#include <string>

int CommandLineArgCount();
std::wstring CommandLineArg(int index);  // 0: full path of the program file
