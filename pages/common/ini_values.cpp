#include "pages/common/ini_values.h"

#include <windows.h>

#include "core/files.h"
#include "core/text.h"

namespace {

constexpr size_t kIniReadLimit = 1 << 20;

// Lines are split at LF only; dropping a trailing CR here makes CR LF files work too.
std::string Trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r'))
    --end;
  return text.substr(begin, end - begin);
}

// Compares as UTF-16 so that letters beyond ASCII also match without case, such as "Ü" and "ü".
bool SameNoCase(const std::string& a, const std::string& b) {
  const std::wstring wa = Utf8ToWide(a), wb = Utf8ToWide(b);
  if (wa.empty() || wb.empty()) return a.empty() && b.empty();
  return CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(),
                              static_cast<int>(wb.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::string ReadIniValueUtf8(const std::wstring& iniPath, const std::string& section,
                             const std::string& key, size_t maxBytes) {
  std::string bytes;
  if (!ReadWholeFile(iniPath, ReadSharing::kAlone, bytes, kIniReadLimit)) return {};
  // A byte order mark left in place would hide a "[" or ";" at the start of the first line.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  bool inSection = false;
  size_t position = 0;
  while (position < bytes.size()) {
    size_t end = bytes.find('\n', position);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = Trimmed(bytes.substr(position, end - position));
    position = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      // A heading without "]" matches no section, so the keys below it are skipped.
      inSection = close != std::string::npos && SameNoCase(Trimmed(line.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos || !SameNoCase(Trimmed(line.substr(0, equals)), key)) continue;
    std::string value = Trimmed(line.substr(equals + 1));
    // The length check keeps a lone quote from being taken as both ends of a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return CutUtf8(value, maxBytes);
  }
  return {};
}

std::wstring VideoTitlesIniPath(const std::wstring& folder) { return folder + L"_videotitle.ini"; }
