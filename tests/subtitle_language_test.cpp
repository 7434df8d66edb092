// The subtitle language guess on small UTF-8 and Windows-1252 files.
#include <gtest/gtest.h>
#include <windows.h>

#include "jobs/subtitle_language.h"
#include "support/paths.h"

namespace {

const std::wstring kFrench = L"-metadata:s:s:0 language=fre ";
const std::wstring kGerman = L"-metadata:s:s:0 language=ger ";
const std::wstring kSpanish = L"-metadata:s:s:0 language=spa ";
const std::wstring kEnglish = L"-metadata:s:s:0 language=eng ";

std::wstring Folder() {
  static const std::wstring folder = FreshFolder(L"subtitle_language");
  return folder;
}

std::wstring GuessBytes(const std::string& bytes, const std::wstring& name = L"sample.srt") {
  const std::wstring path = Folder() + name;
  WriteFileBytes(path, bytes);
  return GuessSubtitleLanguage(path);
}

struct Sample {
  const char* what;
  std::string bytes;
  std::wstring expected;
};

TEST(SubtitleLanguage, GuessesFromTheMostDifferentWords) {
  const Sample samples[] = {
      {"empty file", "", kEnglish},
      {"no list word at all", "1\r\n00:00:01,000 --> 00:00:02,000\r\nzzz qqq\r\n", kEnglish},
      {"German UTF-8",
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nIch m\xC3\xB6" "chte nicht gehen, aber der Vater "
       "sagt, dass die Nacht lang ist.\r\n",
       kGerman},
      {"French UTF-8",
       "1\r\n00:00:01,000 --> 00:00:02,000\r\nBonjour, C'est \xC3\xA7" "a qu'il disait toujours.\r\n",
       kFrench},
      {"Spanish UTF-8",
       "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xC2\xBFQu\xC3\xA9 hora es? Hola mam\xC3\xA1, "
       "hay ma\xC3\xB1" "ana.\r\n",
       kSpanish},
      {"English", "1\r\n00:00:01,000 --> 00:00:02,000\r\nWhat do you see over there?\r\n",
       kEnglish},
      // Two words are Windows-1252 bytes, the others UTF-8.
      {"Windows-1252 o\xF9 counts", "o\xF9 ", kFrench},
      {"UTF-8 o\xC3\xB9 does not", "o\xC3\xB9 ", kEnglish},
      {"Windows-1252 tambi\xE9n counts", "Yo tambi\xE9n", kSpanish},
      {"UTF-8 tambi\xC3\xA9n does not", "Yo tambi\xC3\xA9n", kEnglish},
      {"UTF-8 \xC3\xA7" "a counts", "\xC3\xA7" "a va", kFrench},
      {"Windows-1252 \xE7" "a does not", "\xE7" "a va", kEnglish},
      {"Windows-1252 f\xFCr does not", "Das ist f\xFCr dich", kEnglish},
      // ASCII letters are compared without case, the others byte by byte.
      {"upper-case ASCII", "UND DER DIE DAS", kGerman},
      {"upper-case umlaut is another byte", "M\xC3\x96" "CHTE", kEnglish},
      // Scores are numbers of different words.
      {"repeats count once", " der der der der der der  Je vous x", kFrench},
      {"German and French tie", "Je vous dis: der die x", kEnglish},
      {"German one ahead", "Je vous dis: der die das x", kGerman},
      {"Spanish and German tie", " hay  der x", kEnglish},
      // Short English words match inside longer ones.
      {"who in whole, can in cancel", "whole cancel der x", kEnglish},
      {"text after a NUL byte is not read", std::string("zz\0 der die das ", 16), kEnglish},
  };
  for (const Sample& sample : samples) {
    EXPECT_EQ(GuessBytes(sample.bytes), sample.expected) << sample.what;
  }
}

TEST(SubtitleLanguage, JudgesTheFirst512KiBOnly) {
  constexpr size_t kLimit = 524288;
  const std::string german = " der die das ";
  // Filler holds no list word.
  std::string inside(kLimit - german.size(), 'z');
  inside += german;  // ends exactly at the limit
  EXPECT_EQ(GuessBytes(inside + std::string(1000, 'z')), kGerman);
  std::string outside(kLimit, 'z');
  outside += german;  // starts right after it
  EXPECT_EQ(GuessBytes(outside), kEnglish);
  // One byte further in, " das " is cut to " das" and " der die" still win.
  std::string straddling(kLimit - german.size() + 1, 'z');
  straddling += german;
  EXPECT_EQ(GuessBytes(straddling), kGerman);
  std::string lastWordCut(kLimit - 5, 'z');
  lastWordCut += " der ";  // " der " ends at the limit; one byte later it would not count
  EXPECT_EQ(GuessBytes(lastWordCut), kGerman);
  std::string lastWordOut(kLimit - 4, 'z');
  lastWordOut += " der ";
  EXPECT_EQ(GuessBytes(lastWordOut), kEnglish);
}

TEST(SubtitleLanguage, EachCallDecidesFromItsOwnFile) {
  EXPECT_EQ(GuessBytes("Bonjour, C'est vous qu'il disait", L"fr.srt"), kFrench);
  EXPECT_EQ(GuessBytes("Ich m\xC3\xB6" "chte nicht, aber der Vater", L"de.srt"), kGerman);
  EXPECT_EQ(GuessBytes("Hola mam\xC3\xA1, hay ma\xC3\xB1" "ana", L"es.srt"), kSpanish);
  EXPECT_EQ(GuessBytes("", L"empty.srt"), kEnglish);
}

TEST(SubtitleLanguage, UnopenableFileGivesNothing) {
  EXPECT_EQ(GuessSubtitleLanguage(Folder() + L"missing.srt"), L"");
  // The file is opened without sharing, so one held open elsewhere is not read.
  const std::wstring path = Folder() + L"held.srt";
  WriteFileBytes(path, " der die das ");
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GuessSubtitleLanguage(path), L"");
  CloseHandle(held);
  EXPECT_EQ(GuessSubtitleLanguage(path), kGerman);
}

}  // namespace
