/*
 * Formats numbers with the printf family into fixed stack buffers; only the one-decimal form
 * follows the UI language, its point being replaced by the first character of a UI text.
 */
#include "jobs/number_text.h"

#include <cstdio>
#include <cwchar>

#include "core/ui_text.h"

std::string DecimalText(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", number);
  return text;
}

std::string ThreeDigitText(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%03i", number);
  return text;
}

std::wstring OneDecimalText(double number) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%.1f", number);
  std::wstring result = text;
  const wchar_t point = UiText(TextId::DecimalPoint)[0];
  for (wchar_t& c : result)
    if (c == L'.') c = point;
  return result;
}
