#include "pages/common/embedded_files.h"

#include <algorithm>

std::string PickLanguageVariants(std::string_view text, int language) {
  std::string result;
  result.reserve(text.size());
  size_t position = 0;
  while (position < text.size()) {
    const size_t open = text.find("@{", position);
    if (open == std::string_view::npos) break;
    const size_t bar = text.find('|', open + 2);
    const size_t close = bar == std::string_view::npos ? bar : text.find("}@", bar + 1);
    if (close == std::string_view::npos) break;  // an unfinished pair stays as written
    result.append(text.substr(position, open - position));
    // The variants run from open + 2 to close, one "|" between two.
    size_t from = open + 2;
    size_t to = bar;
    for (int k = 0; k < language; ++k) {
      if (to == close) {  // the group has no variant of this language
        from = open + 2;
        to = bar;
        break;
      }
      from = to + 1;
      to = std::min(text.find('|', from), close);
    }
    result.append(text.substr(from, to - from));
    position = close + 2;
  }
  result.append(text.substr(position));
  return result;
}
