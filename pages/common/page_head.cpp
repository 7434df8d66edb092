#include "pages/common/page_head.h"

#include <string>
#include <string_view>

#include "core/files.h"
#include "core/state.h"
#include "core/ui_text.h"
#include "pages/common/embedded_files.h"
#include "pages/common/replaced_file.h"

namespace {

constexpr const char* kListEndId = "listEnd";

// The repository may keep the files with LF only.
std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // Adds a CR only where it is missing, so existing CR LF pairs are not doubled and mixed files
    // come out uniform.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  return result;
}

}  // namespace

void WritePageHeadStart(ReplacingFile& page, const char* description, const char* generator,
                        const char* themeColor) {
  WriteReplacingLine(page, "<!DOCTYPE html>");
  // The page's texts are in the UI language: screen readers pick their voice by it.
  WriteReplacingLine(page, std::string("<html lang=\"") + UiTextAnsi(AnsiTextId::PageLanguage) + "\">");
  WriteReplacingLine(page, "<head>");
  WriteReplacingLine(page, "<meta charset=\"utf-8\">");
  WriteReplacingLine(page, "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">");
  WriteReplacingLine(page, std::string("<meta name=\"description\" content=\"") + description + "\">");
  WriteReplacingLine(page, "<meta name=\"author\" content=\"Orvane\">");
  WriteReplacingLine(page, std::string("<meta name=\"generator\" content=\"") + generator + "\">");
  WriteReplacingLine(page, std::string("<meta name=\"theme-color\" content=\"") + themeColor + "\">");
  WriteReplacingLine(page, "<meta name=\"google\" content=\"notranslate\">");
  WriteReplacingLine(page, std::string("<meta name=\"revised\" content=\"") + TodayTextAnsi() + "\">");
  WriteReplacingLine(page, std::string("<link rel=\"expect\" href=\"#") + kListEndId + "\" blocking=\"render\">");
}

void WriteListEndMark(ReplacingFile& page) {
  WriteReplacingLine(page, std::string("<span id=\"") + kListEndId + "\"></span>");
}

void WriteEmbeddedPageText(ReplacingFile& page, const char* path) {
  WriteReplacingText(page, WithCrLf(PickLanguageVariants(EmbeddedFile(path), static_cast<int>(ChosenUiLanguage()))));
}
