#include "core/output_name.h"

#include "core/text.h"
#include "core/ui_text.h"

const wchar_t* OutputNamePrefix() { return UiText(TextId::OutputPrefix); }

// A folder may hold results made in any of the UI's languages.
bool IsOutputName(const std::wstring& name) {
  for (int language = 0; language < UiLanguageCount(); ++language)
    if (StartsWithNoCase(name, UiTextIn(static_cast<UiLanguage>(language), TextId::OutputPrefix)))
      return true;
  return false;
}
