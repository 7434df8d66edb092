/*
 * Doubles percent signs, so "50%" goes into the script as "50%%".
 */
#include "scripts/script_file.h"

std::string BatchLiteral(const std::string& text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '%') doubled += '%';
  }
  return doubled;
}
