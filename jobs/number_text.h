// Numbers as 8-bit decimal text, for element ids and track numbers, and
// measured values as the user reads them.
#pragma once
#include <string>

std::string DecimalText(int number);      // "%i"
std::string ThreeDigitText(int number);   // "%03i"
// One decimal in the UI's notation: "2.9" in English, "2,9" in German.
std::wstring OneDecimalText(double number);
