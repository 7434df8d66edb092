// The UI's texts in the language the UI speaks: UiText(TextId::...) in
// place of a literal wherever a text differs by language. The tables are
// core/texts_<language>.cpp; the list of languages is in core/ui_text.cpp.
#pragma once
#include "core/text_ids.h"

// The languages, in the order of the list in core/ui_text.cpp.
enum class UiLanguage { English, German, kCount };
constexpr int kUiLanguageCount = static_cast<int>(UiLanguage::kCount);

// The one place the UI language turns into a table: uiGerman (core/state.h),
// which the start-up sets from the user's locale or "tavix.exe en".
UiLanguage ChosenUiLanguage();

const wchar_t* UiText(TextId id);
const char* UiTextAnsi(AnsiTextId id);
// A text in a given language, for rules that accept every language's form.
const wchar_t* UiTextIn(UiLanguage language, TextId id);

// The language id message boxes are shown in (1033, 1031, ...).
unsigned short UiLanguageId();

// English or German by the UI language: for code that compares with a fixed
// pair. The program's own texts come from the tables.
const wchar_t* PickText(const wchar_t* english, const wchar_t* german);
const char* PickTextAnsi(const char* english, const char* german);
