#include "jobs/subtitle_language.h"

#include <windows.h>

#include "core/files.h"
#include "core/text.h"

namespace {

// Only the first 512 KiB of a subtitle file are judged.
constexpr DWORD kSampleBytes = 524288;

// Typical words, as the bytes they have in a subtitle file. The accented ones
// are UTF-8 except "o\xF9 " and " tambi\xE9n", which are Windows-1252.
const char* const kFrench[] = {
    "fran\xC3\xA7" "ais", "\xC3\xA7" "a ", "Je ", "vous ", "une ", "o\xF9 ", " est ",
    " n'est ", " il y a ", "qu'est-ce", "est-ce que", "peut-\xC3\xAA" "tre", "toujours",
    "bonjour", "disait", "quelqu'un", " et ", " fait ", "C'est ", "qu'il ", "qu'elle ",
};
const char* const kGerman[] = {
    " deutsch", " der ", " die ", " das ", "k\xC3\xB6nn", "m\xC3\xB6" "cht", "nicht ",
    " eine ", " ein ", "guten", " sagen ", " Nacht", " Vater", " Mutter", " gehen",
    " haben", ", dass ", " aber ", " f\xC3\xBCr ", " oder ", " vielleicht ", " jetzt ",
    "wer ",
};
const char* const kSpanish[] = {
    " espa\xC3\xB1ol", " est\xC3\xA1", " estar ", " tambi\xE9n", "quiero ",
    "\xC2\xBF" "c\xC3\xB3mo ", "\xC2\xBF" "d\xC3\xB3nde ", " r\xC3\xA1pido", " hay ",
    "ning\xC3\xBAn ", "hola ", "ma\xC3\xB1" "ana", "a\xC3\xB1o", " gobierno", "ni\xC3\xB1o",
    "\xC2\xA1no", "\xC2\xA1s\xC3\xAD", "t\xC3\xBA", " yo ", " pap\xC3\xA1", " mam\xC3\xA1",
    " hijo", " hija", " adi\xC3\xB3s",
};
const char* const kEnglish[] = {
    " english", "where", "what", "well", "who", "whith", "they", "you", "this",
    "see", "like", "over", "fuck", "mother", "can", "only", "two", "don't",
    "doesn't", "Are ", "I've ", " do ", "good ", "morning", "night", " I ",
};

// Number of different list words found; repeats of a word do not count.
template <size_t N>
int Score(const std::string& text, const char* const (&words)[N]) {
  int found = 0;
  for (const char* word : words) {
    if (FindTextAnsiNoCase(text, word) != kNotFound) ++found;
  }
  return found;
}

}  // namespace

std::wstring GuessSubtitleLanguage(const std::wstring& path) {
  // Shared with nobody: a file another program still writes is not judged.
  std::string sample;
  if (!ReadWholeFile(path, ReadSharing::kAlone, sample, kSampleBytes)) return {};
  // The words are searched in the text up to its first NUL.
  const std::string text(sample.c_str());

  const int fr = Score(text, kFrench);
  const int de = Score(text, kGerman);
  const int es = Score(text, kSpanish);
  const int en = Score(text, kEnglish);

  if (de > fr && de > en && de > es) return L"-metadata:s:s:0 language=ger ";
  if (fr > de && fr > en && fr > es) return L"-metadata:s:s:0 language=fre ";
  if (es > de && es > en && es > fr) return L"-metadata:s:s:0 language=spa ";
  return L"-metadata:s:s:0 language=eng ";
}
