#include "core/ui_text.h"

#include <iterator>

#include "core/state.h"

extern const LanguageTexts kEnglishTexts;
extern const LanguageTexts kGermanTexts;

namespace {

// One row per language, in the order of UiLanguage.
const LanguageTexts* const kLanguages[] = {&kEnglishTexts, &kGermanTexts};
static_assert(std::size(kLanguages) == kUiLanguageCount, "one table per UiLanguage");

const LanguageTexts& Chosen() { return *kLanguages[static_cast<int>(ChosenUiLanguage())]; }

}  // namespace

UiLanguage ChosenUiLanguage() { return uiLanguage; }

UiLanguage UiLanguageForLocale(unsigned short languageId) {
  for (int language = 0; language < kUiLanguageCount; ++language)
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
