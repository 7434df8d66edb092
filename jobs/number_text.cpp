#include "jobs/number_text.h"

#include <cstdio>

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
