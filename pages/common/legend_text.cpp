#include "pages/common/legend_text.h"

#include <windows.h>

#include "core/files.h"
#include "core/text.h"
#include "pages/common/name_forms.h"

namespace {

constexpr size_t kLegendReadLimit = 64000;

std::string Utf16ToUtf8(const std::string& bytes, bool bigEndian) {
  std::wstring wide;
  wide.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned char a = static_cast<unsigned char>(bytes[i]);
    const unsigned char b = static_cast<unsigned char>(bytes[i + 1]);
    wide += static_cast<wchar_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  return WideToUtf8(wide);
}

// The legend as UTF-8, whatever it was stored as.
std::string LegendAsUtf8(const std::string& block) {
  if (block.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    const std::string text = block.substr(3);
    return text.substr(0, text.find('\0'));
  }
  if (block.compare(0, 2, "\xFF\xFE") == 0) return Utf16ToUtf8(block.substr(2), false);
  if (block.compare(0, 2, "\xFE\xFF") == 0) return Utf16ToUtf8(block.substr(2), true);
  // Other text ends at its first NUL byte, as a C string would.
  const std::string text = block.substr(0, block.find('\0'));
  if (LooksLikeUtf8(text)) return text;
  return WideToUtf8(AnsiToWide(text));
}

// How much of the text fits the replace helper's working buffer once every
// CR LF has become "<br>" (two bytes longer).
size_t FittingLength(const std::string& text) {
  size_t grown = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool lineBreak = text.compare(i, 2, "\r\n") == 0;
    if (grown + (lineBreak ? 4 : 1) >= kReplaceCapacity - 1) return i;
    grown += lineBreak ? 4 : 1;
    if (lineBreak) ++i;
  }
  return text.size();
}

}  // namespace

bool LooksLikeUtf8(const std::string& text) {
  if (text.empty()) return false;
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                       static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

bool ReadLegendText(const std::wstring& path, std::string& legend) {
  std::string block;
  if (!ReadWholeFile(path, ReadSharing::kAlone, block, kLegendReadLimit)) return false;
  std::string text = LegendAsUtf8(block);
  // A longer legend is cut so that every line break still fits.
  text = CutUtf8(text, FittingLength(text));
  ReplaceTextAnsi(text, "\r\n", "<br>", false, true);
  legend = "<p>" + text + "</p>";
  return true;
}
