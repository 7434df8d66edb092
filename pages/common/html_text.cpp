/*
 * Works in one pass over the bytes, so inserted ampersands are not escaped again and UTF-8
 * sequences pass through intact.
 */
#include "pages/common/html_text.h"

std::string HtmlEscape(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"': result += "&quot;"; break;
      default: result += c;
    }
  }
  return result;
}
