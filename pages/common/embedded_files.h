// The pages' scripts and style sheets (pages/*/*.js, *.css) are kept as real
// files in the source tree and built into the program byte for byte.
#pragma once
#include <string>
#include <string_view>

// The file's bytes by its source path ("pages/video/player.js"); empty when
// the build holds no such file.
std::string_view EmbeddedFile(const char* path);

// Picks one language of every "@{English|Deutsch}@" group in an embedded
// text: the variant at the language's place in the list of languages (0
// English, 1 German, ...), the first where a group has fewer; the rest stays as it
// is. A variant holds no "|" of its own.
std::string PickLanguageVariants(std::string_view text, int language);
