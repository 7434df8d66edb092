/*
 * Cuts the text at LF: "a\n\nb\n" gives "a", "" and "b", since a final LF starts no further line.
 */
#include "support/text_lines.h"

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}
