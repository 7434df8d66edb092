// Saved program output split as the report reader gives it: at LF, without
// the LF (a CR before it stays).
#pragma once
#include <string>
#include <vector>

std::vector<std::string> TextLines(const std::string& text);
