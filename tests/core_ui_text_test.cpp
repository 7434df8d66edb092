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
  for (const bool german : {false, true}) {
    uiGerman = german;
    for (int id = 0; id < static_cast<int>(AnsiTextId::kCount); ++id) {
      const char* text = UiTextAnsi(static_cast<AnsiTextId>(id));
      ASSERT_NE(text, nullptr) << "id " << id;
      EXPECT_NE(*text, '\0') << "id " << id;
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
