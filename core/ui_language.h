// The languages the UI speaks are the rows of the list in core/ui_text.cpp,
// each with its table (core/texts_<language>.cpp). Code names the two it
// tells apart, at their places in that list: English, which a locale
// without a table of its own gets, and German. Any further language is
// known by its place alone.
#pragma once

enum class UiLanguage { English, German };
