// The job in work as a global again, beside what may be exported.
#pragma once
#include <string>

constexpr int kLimit = 4;
extern const wchar_t* const kName;
extern std::wstring commandLine;
int RunsOfJob(const std::wstring& command);
