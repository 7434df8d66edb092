/*
 * Resolves the language pairs of a text in a single pass, copying everything between them
 * unchanged.
 */
#include "pages/common/embedded_files.h"

std::string PickLanguageVariants(std::string_view text, bool german) {
  std::string result;
  result.reserve(text.size());
  size_t position = 0;
  while (position < text.size()) {
    const size_t open = text.find("@{", position);
    if (open == std::string_view::npos) break;
    const size_t bar = text.find('|', open + 2);
    // The search for the end starts after the bar. "a@{Yes|Ja}@b" becomes "aJab" in German and
    // "aYesb" otherwise.
    const size_t close = bar == std::string_view::npos ? bar : text.find("}@", bar + 1);
    if (close == std::string_view::npos) break;  // an unfinished pair stays as written
    result.append(text.substr(position, open - position));
    if (german)
      result.append(text.substr(bar + 1, close - bar - 1));
    else
      result.append(text.substr(open + 2, bar - open - 2));
    position = close + 2;
  }
  result.append(text.substr(position));
  return result;
}
