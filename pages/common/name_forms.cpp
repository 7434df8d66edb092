#include "pages/common/name_forms.h"

#include <windows.h>

#include "core/text.h"
#include "pages/common/ini_values.h"

namespace {

// Bytes before encoding; the encoded result can be three times as long.
constexpr size_t kUrlUtf8Limit = 8192;
constexpr size_t kUtf8TextLimit = 1024;
constexpr size_t kVisibleNameLimit = 2048;  // characters

bool KeptInUrl(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '/' || c == ':' || c == '_' || c == '~';
}

}  // namespace

std::string UrlEncodeName(const std::wstring& name) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string utf8 = CutUtf8(WideToUtf8(name), kUrlUtf8Limit);
  std::string result;
  result.reserve(utf8.size() * 3);
  for (char ch : utf8) {
    // Bytes from 0x80 up may be negative as char and would index outside kHex. "ü" is C3 BC in
    // UTF-8 and becomes "%C3%BC".
    const unsigned char c = static_cast<unsigned char>(ch);
    if (KeptInUrl(c)) {
      result += ch;
    } else {
      result += '%';
      result += kHex[c >> 4];
      result += kHex[c & 15];
    }
  }
  return result;
}

// Also turns a genuine inverted question mark into "?", which AudioDisplayName does not do.
std::string RestoreReservedCharacters(const std::string& text) {
  static const char* const kPairs[][2] = {
      {"\xC2\xBF", "?"},          // U+00BF inverted question mark
      {"\xD6\x89", ":"},          // U+0589 Armenian full stop
      {"\xE2\xA6\x82", ":"},      // U+2982 Z notation type colon
      {"\xE2\xA7\xB8", "/"},      // U+29F8 big solidus
      {"\xE2\xA7\xB9", "\\"},     // U+29F9 big reverse solidus
  };
  std::string result = text;
  for (const auto& pair : kPairs) ReplaceTextAnsi(result, pair[0], pair[1], false, true);
  return result;
}

std::string WideToUtf8Text(const std::wstring& text) {
  return CutUtf8(WideToUtf8(text), kUtf8TextLimit);
}

std::string StripExtension(const std::string& text) {
  // Only the last dot counts: "Unit 1.2.mp3" gives "Unit 1.2", and ".mp3" gives an empty text.
  const size_t dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(0, dot);
}

void StripExtensionInPlace(std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
}

std::wstring VisibleNameOf(const std::wstring& folder, const std::wstring& name) {
  // A UTF-8 character is at most 4 bytes; cut to the character limit after decoding.
  const std::string value =
      ReadIniValueUtf8(VideoTitlesIniPath(folder), "VisibleName", WideToUtf8(name), kVisibleNameLimit * 4);
  if (value.empty() || static_cast<unsigned char>(value[0]) < ' ') return name;
  std::wstring visible = Utf8ToWide(value);
  if (visible.size() > kVisibleNameLimit) visible.resize(kVisibleNameLimit);
  return visible.empty() ? name : visible;
}

std::string VisibleText(const std::wstring& folder, const std::wstring& name) {
  return RestoreReservedCharacters(StripExtension(WideToUtf8Text(VisibleNameOf(folder, name))));
}
