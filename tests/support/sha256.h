// SHA-256 of a file, as lower-case hex (empty when it cannot be read).
#pragma once
#include <string>

std::string Sha256HexOfFile(const std::wstring& path);
