// Text from the folder (names, titles) put into page markup.
#pragma once
#include <string>

// Escapes & < > and " so the text stays text in element content and in
// double-quoted attributes.
std::string HtmlEscape(const std::string& text);
