#include "core/ui_text.h"

#include <iterator>

#include "core/state.h"

// The languages, one row each, naming its table in core/texts_<language>.cpp
// (the build takes every core/*.cpp file): a further language is one more
// row. English and German stand first, where UiLanguage names them.
#define TAVIX_UI_LANGUAGES(LANGUAGE) \
  LANGUAGE(kEnglishTexts)            \
  LANGUAGE(kGermanTexts)             \
  /* end of the list */

#define TAVIX_DECLARE_TABLE(table) extern const LanguageTexts table;
TAVIX_UI_LANGUAGES(TAVIX_DECLARE_TABLE)
#undef TAVIX_DECLARE_TABLE

namespace {

#define TAVIX_TABLE_ROW(table) &table,
const LanguageTexts* const kLanguages[] = {TAVIX_UI_LANGUAGES(TAVIX_TABLE_ROW)};
#undef TAVIX_TABLE_ROW
static_assert(std::size(kLanguages) > static_cast<size_t>(UiLanguage::German),
              "the languages UiLanguage names have their rows");

const LanguageTexts& Chosen() { return *kLanguages[static_cast<int>(ChosenUiLanguage())]; }

}  // namespace

UiLanguage ChosenUiLanguage() { return uiLanguage; }

int UiLanguageCount() { return static_cast<int>(std::size(kLanguages)); }

UiLanguage UiLanguageForLocale(unsigned short languageId) {
  for (int language = 0; language < UiLanguageCount(); ++language)
    if ((kLanguages[language]->languageId & 0x3FF) == (languageId & 0x3FF))
      return static_cast<UiLanguage>(language);
  return UiLanguage::English;
}

const wchar_t* UiText(TextId id) { return Chosen().texts[static_cast<size_t>(id)].text; }

const char* UiTextAnsi(AnsiTextId id) { return Chosen().ansiTexts[static_cast<size_t>(id)].text; }

const wchar_t* UiTextIn(UiLanguage language, TextId id) {
  return kLanguages[static_cast<int>(language)]->texts[static_cast<size_t>(id)].text;
}

unsigned short UiLanguageId() { return Chosen().languageId; }

const wchar_t* PickText(const wchar_t* english, const wchar_t* german) {
  return ChosenUiLanguage() == UiLanguage::German ? german : english;
}

const char* PickTextAnsi(const char* english, const char* german) {
  return ChosenUiLanguage() == UiLanguage::German ? german : english;
}
