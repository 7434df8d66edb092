// Numbers as 8-bit decimal text, for element ids and track numbers.
#pragma once
#include <string>

std::string DecimalText(int number);      // "%i"
std::string ThreeDigitText(int number);   // "%03i"
