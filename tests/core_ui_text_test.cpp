// The text tables and their lookup: every id has a text in every language,
// and the lookup follows the UI language.
#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>

#include "core/state.h"
#include "core/ui_text.h"

namespace {

class UiTextTest : public testing::Test {
 protected:
  void TearDown() override { uiGerman = false; }
};

// The tables compile only with every id in place; an entry can still be
// empty or null, and a text copied into the wrong language reads the same
// in both.
TEST_F(UiTextTest, EveryIdHasATextOfItsOwnInEveryLanguage) {
  for (int id = 0; id < static_cast<int>(TextId::kCount); ++id) {
    const wchar_t* english = UiTextIn(UiLanguage::English, static_cast<TextId>(id));
    const wchar_t* german = UiTextIn(UiLanguage::German, static_cast<TextId>(id));
    ASSERT_NE(english, nullptr) << "id " << id;
    ASSERT_NE(german, nullptr) << "id " << id;
    EXPECT_NE(*english, L'\0') << "id " << id;
    EXPECT_NE(*german, L'\0') << "id " << id;
    EXPECT_NE(std::wstring(english), std::wstring(german)) << "id " << id;
  }
  // Every table of the list, also one added later (which may keep English
  // texts where it has no translation yet): no id without a text.
  ASSERT_GE(UiLanguageCount(), 2);
  for (int language = 0; language < UiLanguageCount(); ++language) {
    uiLanguage = static_cast<UiLanguage>(language);
    for (int id = 0; id < static_cast<int>(TextId::kCount); ++id) {
      const wchar_t* text = UiTextIn(uiLanguage, static_cast<TextId>(id));
      ASSERT_NE(text, nullptr) << "language " << language << ", id " << id;
      EXPECT_NE(*text, L'\0') << "language " << language << ", id " << id;
    }
    for (int id = 0; id < static_cast<int>(AnsiTextId::kCount); ++id) {
      const char* text = UiTextAnsi(static_cast<AnsiTextId>(id));
      ASSERT_NE(text, nullptr) << "language " << language << ", id " << id;
      EXPECT_NE(*text, '\0') << "language " << language << ", id " << id;
    }
  }
}

TEST_F(UiTextTest, FollowsTheUiLanguage) {
  const struct {
    bool german;
    UiLanguage language;
    const wchar_t* cancel;
    const char* help;
    unsigned short languageId;
  } cases[] = {
      {false, UiLanguage::English, L"Cancel", "Help", 1033},
      {true, UiLanguage::German, L"Abbrechen", "Hilfe", 1031},
  };
  for (const auto& c : cases) {
    uiGerman = c.german;
    EXPECT_EQ(ChosenUiLanguage(), c.language);
    EXPECT_STREQ(UiText(TextId::Cancel), c.cancel);
    EXPECT_STREQ(UiText(TextId::Cancel), UiTextIn(c.language, TextId::Cancel));
    EXPECT_STREQ(UiTextAnsi(AnsiTextId::AudioPageHelp), c.help);
    EXPECT_EQ(UiLanguageId(), c.languageId);
  }
}

// The start-up's choice: a locale of a table's primary language takes that
// table, whatever its country; every other locale gets English.
TEST(UiLanguageForLocale, MatchesThePrimaryLanguage) {
  const struct {
    unsigned short localeId;
    UiLanguage expected;
  } cases[] = {
      {0x0409, UiLanguage::English},  // en-US
      {0x0809, UiLanguage::English},  // en-GB
      {0x0407, UiLanguage::German},   // de-DE
      {0x0C07, UiLanguage::German},   // de-AT
      {0x0807, UiLanguage::German},   // de-CH
      {0x040C, UiLanguage::English},  // fr-FR: no table of its own
      {0x0000, UiLanguage::English},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UiLanguageForLocale(c.localeId), c.expected) << std::hex << c.localeId;
}

// uiGerman is a view of uiLanguage: setting one shows in the other.
TEST_F(UiTextTest, TheGermanFlagSetsAndReadsTheLanguage) {
  uiGerman = true;
  EXPECT_EQ(uiLanguage, UiLanguage::German);
  EXPECT_TRUE(uiGerman);
  uiGerman = false;
  EXPECT_EQ(uiLanguage, UiLanguage::English);
  EXPECT_FALSE(uiGerman);
  uiLanguage = UiLanguage::German;
  EXPECT_TRUE(uiGerman);
  EXPECT_STREQ(UiText(TextId::Cancel), L"Abbrechen");
}

// Distinct texts keep distinct ids: two ids with the same text in both
// languages are one text named twice.
TEST_F(UiTextTest, NoTextIsInTheTableTwice) {
  std::set<std::wstring> seen;
  for (int id = 0; id < static_cast<int>(TextId::kCount); ++id) {
    const std::wstring pair = std::wstring(UiTextIn(UiLanguage::English, static_cast<TextId>(id))) +
                              L'\x1F' + UiTextIn(UiLanguage::German, static_cast<TextId>(id));
    EXPECT_TRUE(seen.insert(pair).second) << "id " << id;
  }
}

}  // namespace
