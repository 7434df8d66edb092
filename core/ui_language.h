// The languages the UI speaks, in the order of the list of text tables in
// core/ui_text.cpp.
#pragma once

enum class UiLanguage { English, German, kCount };
constexpr int kUiLanguageCount = static_cast<int>(UiLanguage::kCount);
