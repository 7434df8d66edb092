// The UI's texts in the language the UI speaks: UiText(TextId::...) in
// place of a literal wherever a text differs by language. The tables are
// core/texts_<language>.cpp; the list of languages is in core/ui_text.cpp.
#pragma once
#include "core/text_ids.h"
#include "core/ui_language.h"

// The UI language of the moment (uiLanguage in core/state.h).
UiLanguage ChosenUiLanguage();
// How many languages have a table; UiLanguage values 0 to the count - 1.
int UiLanguageCount();
// The language for a Windows language id (GetUserDefaultLangID): the table
// whose primary language matches, else English.
UiLanguage UiLanguageForLocale(unsigned short languageId);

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
