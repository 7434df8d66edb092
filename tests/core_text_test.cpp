// The shared text helpers, from tables of cases.
#include <gtest/gtest.h>

#include "core/state.h"
#include "core/text.h"

namespace {

// Checks the shared string helpers by passing them literal inputs and comparing the exact result.
// Several tests walk a local table of cases and add the failing input to the message; with EXPECT
// checks throughout, one bad row does not hide the rows after it. The tests share no data except
// the UI language flag, a global that the language test switches and sets back to English as its
// last step.
struct ReplaceCase {
  const wchar_t* text;
  const wchar_t* pattern;
  const wchar_t* replacement;
  bool ignoreCase;
  // With false a single match is replaced: "one two one" becomes "1 two one".
  bool all;
  const wchar_t* expected;
};

// After a replacement the search restarts at the beginning, and it stops once a match lands where
// the previous one did. That keeps a replacement containing its own pattern from looping forever:
// "abab" with "ab" to "abc" becomes "abcab", the next match is at 0 again, and the second "ab"
// stays. In "aXbXXc" the matches fall at 1, 2 and 2 again, which leaves "abXc".
TEST(ReplaceText, FollowsTheRestartFromTheBeginningRule) {
  const ReplaceCase cases[] = {
      // Two adjacent quotes: the second removal would hit the same position.
      {L"a\"\"b", L"\"", L"", false, true, L"a\"b"},
      {L"\"C:\\Media\\\"", L"\"", L"", true, true, L"C:\\Media\\"},
      // A replacement that re-creates the pattern where it stood stops after one pass.
      {L"xay", L"a", L"a", false, true, L"xay"},
      {L"abab", L"ab", L"abc", false, true, L"abcab"},
      {L"one two one", L"one", L"1", false, true, L"1 two 1"},
      {L"one two one", L"one", L"1", false, false, L"1 two one"},
      {L"ONE two", L"one", L"1", false, true, L"ONE two"},
      {L"ONE two", L"one", L"1", true, true, L"1 two"},
      {L"Ärger ärger", L"ÄRGER", L"x", true, true, L"x x"},
      {L"none here", L"zz", L"y", true, true, L"none here"},
      // Each pass starts over; a match on the last position ends the loop.
      {L"aXbXc", L"X", L"", false, true, L"abc"},
      {L"aXbXXc", L"X", L"", false, true, L"abXc"},
  };
  for (const ReplaceCase& c : cases) {
    std::wstring buffer = c.text;
    ReplaceText(buffer, c.pattern, c.replacement, c.ignoreCase, c.all);
    EXPECT_EQ(buffer, c.expected) << "text " << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(ReplaceText, AnsiTwinBehavesAlikeAndIgnoresMissingTexts) {
  std::string quotes = "a\"\"b";
  ReplaceTextAnsi(quotes, "\"", "", false, true);
  EXPECT_EQ(quotes, "a\"b");
  std::string mixed = "Title TITLE title";
  ReplaceTextAnsi(mixed, "title", "T", true, false);
  EXPECT_EQ(mixed, "T TITLE title");
  // Only ASCII letters fold in the 8-bit search.
  std::string umlaut = "\xC4rger";
  // The letters "rger" would fold, so the result hangs on the first byte alone: C4 and E4 must not
  // count as one letter here.
  ReplaceTextAnsi(umlaut, "\xE4RGER", "x", true, true);
  EXPECT_EQ(umlaut, "\xC4rger");

  char buffer[32] = "keep";
  // An empty pattern has to be refused before the search, because the search functions report one
  // at the terminator, where the "x" would then be inserted.
  ReplaceTextAnsi(buffer, sizeof buffer, nullptr, "x", false, true);
  ReplaceTextAnsi(buffer, sizeof buffer, "", "x", false, true);
  ReplaceTextAnsi(buffer, sizeof buffer, "e", nullptr, false, true);
  EXPECT_STREQ(buffer, "keep");
  ReplaceTextAnsi(buffer, sizeof buffer, "ee", "E", false, true);
  EXPECT_STREQ(buffer, "kEp");
}

TEST(ReplaceText, StopsWhenTheResultWouldNotFitTheWorkingBuffer) {
  // The text is ten short of the capacity plus the X; trading the X for 20 letters would make it
  // capacity + 10.
  std::wstring big(kReplaceCapacity - 10, L'a');
  big += L"X";
  ReplaceText(big, L"X", std::wstring(20, L'b'), false, true);
  // An X still at the end shows that the replacement was skipped whole, not cut to the room left.
  EXPECT_EQ(big.back(), L'X');
}

TEST(FindText, PositionsAndTheEmptyPattern) {
  EXPECT_EQ(FindText(L"abcabc", L"ca"), 2u);
  // An empty pattern yields the text's length, not 0 and not kNotFound, so a caller cannot take it
  // for a miss.
  EXPECT_EQ(FindText(L"abc", L""), 3u);  // found at the terminator
  EXPECT_EQ(FindText(L"ab", L"abc"), kNotFound);
  EXPECT_EQ(FindText(L"abc", L"C"), kNotFound);
  EXPECT_EQ(FindText(L"", L""), 0u);
  EXPECT_EQ(FindTextNoCase(L"abc", L"C"), 2u);
  EXPECT_EQ(FindTextNoCase(L"Straße ÖL", L"öl"), 7u);
  EXPECT_EQ(FindTextNoCase(L"soccer", L"CC"), 2u);
  // '[' (0x5B) and '{' (0x7B) differ by 0x20, just like an ASCII letter in its two cases; a fold
  // that merely flips that bit would report 1.
  EXPECT_EQ(FindTextNoCase(L"x{y", L"[Y"), kNotFound);  // only letters fold
  EXPECT_EQ(FindTextAnsi("abc", "bc"), 1u);
  EXPECT_EQ(FindTextAnsiNoCase("-CHAPTERS", "-chapters"), 0u);
  EXPECT_EQ(FindTextAnsiNoCase("ab", ""), 2u);
}

TEST(Names, ExtensionsAndSuffixes) {
  // What follows the last dot is exchanged. The new extension may come with or without its dot,
  // and an empty one takes the old dot away too.
  struct { const wchar_t* name; const wchar_t* extension; const wchar_t* changed; } cases[] = {
      {L"clip.mkv", L"mp4", L"clip.mp4"},
      {L"clip.mkv", L".mp4", L"clip.mp4"},
      {L"clip", L"srt", L"clip.srt"},
      {L"a.b.mp3", L"", L"a.b"},
      {L"noext", L"", L"noext"},
      {L"movie.2.srt", L"vtt", L"movie.2.vtt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChangeExtension(c.name, c.extension), c.changed) << testing::PrintToString(std::wstring(c.name));

  EXPECT_EQ(ExtensionOf(L"clip.Mp4"), L"Mp4");
  EXPECT_EQ(ExtensionOf(L"a.b.c"), L"c");
  EXPECT_EQ(ExtensionOf(L"none"), L"");
  EXPECT_EQ(ExtensionOf(L""), L"");

  EXPECT_TRUE(EndsWithNoCase(L"HOLIDAY.MP4", L".mp4"));
  EXPECT_TRUE(EndsWithNoCase(L".mp4", L".MP4"));
  // The text is shorter than the suffix, so lengths must be compared first: 3 - 4 would wrap as a
  // size_t.
  EXPECT_FALSE(EndsWithNoCase(L"mp4", L".mp4"));
  EXPECT_FALSE(EndsWithNoCase(L"clip.mp3", L".mp4"));

  EXPECT_TRUE(StartsWithNoCase(L"_neu-Clip.mp4", L"_NEU-"));
  EXPECT_TRUE(StartsWithNoCase(L"\u00C4rger.mp4", L"\u00E4R"));  // beyond ASCII too
  EXPECT_TRUE(StartsWithNoCase(L"_NEW-", L"_new-"));             // the whole text
  EXPECT_FALSE(StartsWithNoCase(L"_NEW", L"_NEW-"));             // one short
  EXPECT_FALSE(StartsWithNoCase(L"x_NEW-", L"_NEW-"));
}

// The cut backs off to the start of the character it would split.
TEST(CutUtf8, NeverSplitsACharacter) {
  // The limit counts bytes. For two euro signs and 5, bytes 5 and 4 are continuation bytes, so the
  // cut moves back to 3 and one sign remains.
  const struct { const char* text; size_t most; const char* cut; } cases[] = {
      {"abc", 3, "abc"},                        // fits exactly
      {"abc", 2, "ab"},
      {"abc", 0, ""},
      {"a\xC3\xBC", 2, "a"},                  // two-byte u umlaut, cut after its first byte
      {"a\xC3\xBC", 3, "a\xC3\xBC"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},  // euro signs
      {"\xE2\x82\xAC\xE2\x82\xAC", 4, "\xE2\x82\xAC"},
      {"\xF0\x9F\x8E\xAC!", 3, ""},           // a four-byte character cut inside
      {"\xF0\x9F\x8E\xAC!", 4, "\xF0\x9F\x8E\xAC"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CutUtf8(c.text, c.most), c.cut) << testing::PrintToString(std::string(c.text)) << " " << c.most;
}

TEST(StripDescription, CutsAtTheFirstNoBreakSpace) {
  std::wstring preset = L"-crf 30\u00A0\u00B6\u00A0Video Low Quality";
  EXPECT_TRUE(StripDescription(preset));
  EXPECT_EQ(preset, L"-crf 30");
  // Ordinary blanks, even two in a row, do not start a description.
  std::wstring plain = L"-ss 00:00:00.000  -t 00:03:00";
  EXPECT_FALSE(StripDescription(plain));
  EXPECT_EQ(plain, L"-ss 00:00:00.000  -t 00:03:00");
}

TEST(TextPairs, FollowTheUiLanguage) {
  uiGerman = false;
  EXPECT_STREQ(PickText(L"Cancel", L"Abbrechen"), L"Cancel");
  EXPECT_STREQ(PickTextAnsi("Cancel", "Abbrechen"), "Cancel");
  EXPECT_EQ(UiLanguageId(), 1033);
  uiGerman = true;
  EXPECT_STREQ(PickText(L"Cancel", L"Abbrechen"), L"Abbrechen");
  EXPECT_STREQ(PickTextAnsi("Cancel", "Abbrechen"), "Abbrechen");
  EXPECT_EQ(UiLanguageId(), 1031);
  // There is no fixture here to reset the flag, and later tests in the same process would see
  // German.
  uiGerman = false;
}

TEST(AnsiToWide, UsesTheAnsiCodePage) {
  // Wine's English and German locales both use code page 1252.
  EXPECT_EQ(GetACP(), 1252u);
  // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
  // and "e" is one.
  EXPECT_EQ(AnsiToWide("Gr\xFC\xDF" "e \x80"), L"Grüße €");
  EXPECT_EQ(AnsiToWide(""), L"");
  EXPECT_EQ(WideToAnsi(L"Grüße €"), "Gr\xFC\xDF" "e \x80");
  EXPECT_EQ(Utf8ToWide("Mikrofon \xCE\xA9 \xE9\xBA\xA6"), L"Mikrofon Ω 麦");
  EXPECT_EQ(Utf8ToWide(""), L"");
}

// Both ways whole, characters beyond the BMP (two UTF-16 units, four bytes)
// at the start, inside and at the end too.
TEST(Utf8, ConvertsBothWaysWhole) {
  // U+1F3AC, for example, is D83C DFAC in UTF-16 and F0 9F 8E AC in UTF-8, so the two lengths must
  // be worked out separately.
  const struct { const wchar_t* wide; const char* utf8; } cases[] = {
      {L"", ""},
      {L"Gr\u00FC\u00DFe \u20AC \u9EA6", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xE9\xBA\xA6"},
      {L"Clip \U0001F3AC", "Clip \xF0\x9F\x8E\xAC"},
      {L"\U0001F3AC\U0001F3B5 x", "\xF0\x9F\x8E\xAC\xF0\x9F\x8E\xB5 x"},
      {L"a\U00020000b", "a\xF0\xA0\x80\x80" "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << testing::PrintToString(std::string(c.utf8));
    EXPECT_EQ(WideToUtf8(c.wide), c.utf8) << testing::PrintToString(std::string(c.utf8));
  }
}

TEST(TextCopy, CopiesAndAppends) {
  std::wstring text = L"old";
  TextCopy(text, L"C:\\Media\\");
  TextAppend(text, L"clip.mp4");
  EXPECT_EQ(text, L"C:\\Media\\clip.mp4");
  TextCopy(text, text.substr(3));  // overlapping source
  EXPECT_EQ(text, L"Media\\clip.mp4");
}

}  // namespace
