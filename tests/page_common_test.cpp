// Name forms, ini values, legends, page kinds, the page title and the
// replace-when-complete writer shared by the video and audio pages.
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

#include "core/display_scale.h"
#include "core/startup.h"
#include "core/state.h"
#include "pages/common/embedded_files.h"
#include "pages/common/html_text.h"
#include "pages/common/legend_text.h"
#include "pages/common/name_forms.h"
#include "pages/common/page_kind.h"
#include "pages/common/page_title.h"
#include "pages/common/replaced_file.h"
#include "support/paths.h"

namespace {

TEST(NameForms, UrlForm) {
  const struct {
    std::wstring name;
    const char* url;
  } cases[] = {
      {L"My Film (2019).mp4", "My%20Film%20%282019%29.mp4"},
      {L"caf\u00E9.webm", "caf%C3%A9.webm"},
      {L"a\\b/c:d_e~f-g.mp4", "a%5Cb/c:d_e~f-g.mp4"},
      {L"50% & #1 'x'.mp4", "50%25%20%26%20%231%20%27x%27.mp4"},
      {L"\u041F\u0440\u0438.mp4", "%D0%9F%D1%80%D0%B8.mp4"},
      {L"\U0001F600.mp4", "%F0%9F%98%80.mp4"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlEncodeName(c.name), c.url) << Utf8(c.name);
}

TEST(NameForms, VisibleFormTurnsLookAlikesBackAndDropsTheExtension) {
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // "\x89" directly before "30" would be read as one number.
  const struct {
    const char* text;
    const char* visible;
  } cases[] = {
      {"Was ist das\xC2\xBF.mp4", "Was ist das?"},
      {"12\xD6\x89" "30 Uhr.webm", "12:30 Uhr"},
      {"a\xE2\xA6\x82" "b\xE2\xA7\xB8" "c\xE2\xA7\xB9" "d.mp4", "a:b/c\\d"},
      {"no dot", "no dot"},
      {".hidden", ""},
      {"two.dots.mp4", "two.dots"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RestoreReservedCharacters(StripExtension(c.text)), c.visible) << c.text;
  std::wstring name = L"Film 1.webm";
  StripExtensionInPlace(name);
  EXPECT_EQ(name, L"Film 1");
}

// The limit is 1,024 bytes, not characters: 600 two-byte letters need 1,200 bytes, so 512 of them
// remain.
TEST(NameForms, Utf8TextIsCutAtWholeCharacters) {
  const std::string cut = WideToUtf8Text(std::wstring(600, L'\u00E9'));  // 1,200 bytes whole
  EXPECT_EQ(cut.size(), 1024u);
  EXPECT_EQ(cut.substr(0, 4), "\xC3\xA9\xC3\xA9");
  // 341 three-byte characters make 1,023 bytes and fit whole, with one byte of the limit unused.
  EXPECT_EQ(WideToUtf8Text(std::wstring(341, L'\u20AC')).size(), 1023u);  // 3-byte characters
  EXPECT_EQ(WideToUtf8Text(std::wstring(1024, L'a')), std::string(1024, 'a'));
  EXPECT_EQ(WideToUtf8Text(std::wstring(1025, L'a')), std::string(1024, 'a'));
}

// The 8,192 bytes are counted before escaping, so 4,096 two-byte letters still fit although their
// URL form is 24,576 characters long. With an "a" in front, the last letter covers bytes 8,192 and
// 8,193 and goes as a whole, which is why the expected text is six characters ("%C3%A9") shorter.
TEST(NameForms, UrlFormTakesAtMost8192BytesOfWholeCharacters) {
  std::string letters;
  for (int i = 0; i < 4096; ++i) letters += "%C3%A9";
  const struct {
    const char* what;
    std::wstring name;
    std::string url;
  } cases[] = {
      {"8,192 bytes kept", std::wstring(8192, L'a'), std::string(8192, 'a')},
      {"8,193 bytes cut", std::wstring(8193, L'a'), std::string(8192, 'a')},
      {"4,096 two-byte letters kept", std::wstring(4096, L'\u00E9'), letters},
      {"a letter across byte 8,192 left out", L"a" + std::wstring(4096, L'\u00E9'),
       "a" + letters.substr(0, letters.size() - 6)},
  };
  // Compared with == so that a failure names its row instead of printing thousands of characters.
  for (const auto& c : cases) EXPECT_TRUE(UrlEncodeName(c.name) == c.url) << c.what;
}

TEST(NameForms, VisibleNamesComeFromTheTitlesIniAsUtf8) {
  sourceFolder = FreshFolder(L"page_common_ini");
  // One file holds all the cases: a BOM, commented lines, a foreign section between two
  // [VisibleName] sections, values at and past the length limit, a line ending in LF alone, a line
  // without an equals sign, and blanks or tabs around key and value. The lookups below depend on
  // these exact lines.
  WriteFileBytes(sourceFolder + L"_videotitle.ini",
                 "\xEF\xBB\xBF; comment\r\n[Titles]\r\n01=#Teil 1\r\n[VisibleName]\r\n"
                 ";Video2.mp4=commented.mp4\r\n"
                 "Video1.mp4=Ist das ein Ottomotor?.mp4\r\n"
                 "  Gr\xC3\xBC\xC3\x9F" "e.MP4 =  \"Gr\xC3\xBC\xC3\x9F" "e & <Tsch\xC3\xBCss>.mp4\"  \r\n"
                 "blank.mp4=\r\n"
                 "[Other]\r\nVideo3.mp4=from another section.mp4\r\n"
                 "[VisibleName]\r\nlong.mp4=" + std::string(2049, 'x') + "\r\n"
                 "full.mp4=" + std::string(2048, 'y') + "\n"
                 "noequals.mp4\r\n"
                 "\tTabbed.mp4\t=\tTabbed \"name\".mp4\t\r\n");
  // An entry in another section does not count. Here, as for a commented line, an empty value or a
  // line without "=", the answer is the file name itself, so callers get something to show.
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"Video3.mp4"), L"Video3.mp4");
  // Found in the second [VisibleName] section, so the search goes on past the first. Of its 2,049
  // characters 2,048 are kept, while full.mp4 fits exactly.
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"long.mp4"), std::wstring(2048, L'x'));
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"full.mp4"), std::wstring(2048, L'y'));
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"noequals.mp4"), L"noequals.mp4");
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"tabbed.mp4"), L"Tabbed \"name\".mp4");
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"Video1.mp4"), L"Ist das ein Ottomotor?.mp4");
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"video1.MP4"), L"Ist das ein Ottomotor?.mp4");
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"GR\u00DC\u00DFE.mp4"), L"Gr\u00FC\u00DFe & <Tsch\u00FCss>.mp4");
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"Video2.mp4"), L"Video2.mp4");
  EXPECT_EQ(VisibleNameOf(sourceFolder, L"blank.mp4"), L"blank.mp4");
  // VisibleText is the same lookup with the extension removed and the result in UTF-8. It does not
  // escape markup, so HtmlEscape has to follow before the text goes into a page, as in the next
  // check.
  EXPECT_EQ(VisibleText(sourceFolder, L"Video1.mp4"), "Ist das ein Ottomotor?");
  EXPECT_EQ(HtmlEscape(VisibleText(sourceFolder, L"Gr\u00FC\u00DFe.mp4")),
            "Gr\xC3\xBC\xC3\x9F" "e &amp; &lt;Tsch\xC3\xBCss&gt;");
  EXPECT_EQ(HtmlEscape("a\"b'c"), "a&quot;b'c");
}

// The result is a paragraph in UTF-8 with CR LF turned into <br>, while a lone LF stays. Markup in
// the legend passes through unescaped, so a legend may contain links. A UTF-8 BOM settles the
// encoding: the stray E9 byte behind it is kept rather than converted from 1252.
TEST(Legends, EveryEncodingBecomesUtf8PageText) {
  const std::wstring folder = FreshFolder(L"page_common_legend");
  // The UTF-16 rows state their length, 10 and 12 bytes, because they contain zero bytes: built
  // from the bare literal, the string would end at the first of them.
  const struct {
    const char* what;
    std::string bytes;
    std::string legend;
  } cases[] = {
      {"1252 with CR LF", "Caf\xE9 one\r\ntwo\nthree", "<p>Caf\xC3\xA9 one<br>two\nthree</p>"},
      {"UTF-8 without BOM, letters outside the old marker list",
       "\xC3\xBC \xC3\x84 \xC3\xA0 \xC3\xAA", "<p>\xC3\xBC \xC3\x84 \xC3\xA0 \xC3\xAA</p>"},
      {"UTF-8 with BOM is never converted", "\xEF\xBB\xBF<b>x</b>\r\n\xE9",
       "<p><b>x</b><br>\xE9</p>"},
      {"UTF-16 with BOM", std::string("\xFF\xFEZ\0\xFC\0\r\0\n\0", 10), "<p>Z\xC3\xBC<br></p>"},
      {"UTF-16 big-endian with BOM", std::string("\xFE\xFF\0Z\0\xFC\x04\x16\0\r\0\n", 12),
       "<p>Z\xC3\xBC\xD0\x96<br></p>"},
      {"plain ASCII", "<a href=\"x.pdf\">link</a>", "<p><a href=\"x.pdf\">link</a></p>"},
      {"empty", "", "<p></p>"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(folder + L"legend.txt", c.bytes);
    // Filled beforehand to show that success replaces the old content, even for an empty file,
    // which gives "<p></p>", and that failure leaves it alone.
    std::string legend = "untouched";
    ASSERT_TRUE(ReadLegendText(folder + L"legend.txt", legend)) << c.what;
    EXPECT_EQ(legend, c.legend) << c.what;
  }
  std::string legend = "untouched";
  EXPECT_FALSE(ReadLegendText(folder + L"missing.txt", legend));
  EXPECT_EQ(legend, "untouched");
}

TEST(Legends, LongLegendIsCutToFitWithEveryLineBreak) {
  const std::wstring folder = FreshFolder(L"page_common_long_legend");
  std::string text;
  // Each line grows from 4 bytes to the 6 of "ab<br>", so the 8,190 bytes available hold 1,365
  // lines, well short of the 4,000 written.
  for (int i = 0; i < 4000; ++i) text += "ab\r\n";  // 16,000 bytes
  WriteFileBytes(folder + L"long.txt", text);
  std::string legend;
  ASSERT_TRUE(ReadLegendText(folder + L"long.txt", legend));
  EXPECT_LT(legend.size(), kLegendCapacity);
  EXPECT_GT(legend.size(), 8000u);
  // No CR is left, so no line break escaped replacement and the cut did not split a CR LF pair.
  EXPECT_EQ(legend.find('\r'), std::string::npos);
  EXPECT_EQ(legend.substr(0, 13), "<p>ab<br>ab<b");
}

// The replace helper works in 8,192 bytes: the grown text may take 8,190, and
// every CR LF there takes the 4 bytes of "<br>". Each row sits at the cut.
TEST(Legends, CutPointCountsEveryLineBreakAsItsBr) {
  const std::wstring folder = FreshFolder(L"page_common_cut_legend");
  // The number in each name is the length of its string.
  const std::string a8185(8185, 'a'), a8186(8186, 'a'), a8187(8187, 'a'), a8189(8189, 'a'),
      a8190(8190, 'a');
  // The <p> and </p> around the text do not count towards the 8,190. For the line breaks: 8,186 +
  // 4 is 8,190 and fits; 8,187 + 4 is 8,191, so the break goes whole, without leaving its CR;
  // 8,185 + 4 is 8,189, which leaves room for "b" but not for "c".
  const struct {
    const char* what;
    std::string bytes;
    std::string legend;
  } cases[] = {
      {"8,190 bytes: the last that fits whole", a8190, "<p>" + a8190 + "</p>"},
      {"8,191 bytes: the first cut", a8190 + "a", "<p>" + a8190 + "</p>"},
      {"line break ending at 8,190 once grown", a8186 + "\r\n", "<p>" + a8186 + "<br></p>"},
      {"line break one past: dropped whole", a8187 + "\r\n", "<p>" + a8187 + "</p>"},
      {"line break, then the last byte in", a8185 + "\r\nbc", "<p>" + a8185 + "<br>b</p>"},
      {"line break, then the first byte out", a8186 + "\r\nb", "<p>" + a8186 + "<br></p>"},
      {"a lone CR counts one byte", a8189 + "\r", "<p>" + a8189 + "\r</p>"},
      {"two-byte letter across the cut: left out whole", a8189 + "\xC3\xA9",
       "<p>" + a8189 + "</p>"},
      {"two-byte letter ending at the cut", a8189.substr(1) + "\xC3\xA9",
       "<p>" + a8189.substr(1) + "\xC3\xA9</p>"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(folder + L"legend.txt", c.bytes);
    std::string legend;
    ASSERT_TRUE(ReadLegendText(folder + L"legend.txt", legend)) << c.what;
    EXPECT_EQ(legend.size(), c.legend.size()) << c.what;
    // The rows differ at their ends, so a failure shows just the last 12 bytes.
    EXPECT_TRUE(legend == c.legend) << c.what << ": ends " << legend.substr(legend.size() - 12);
  }
}

// Audio outweighs the first entry: one MP3, M4A, OPUS or OGG file anywhere in the folder makes an
// audio page. Names starting with _NEW- or _neu-, in either case, are left out of that search, or
// a video folder would change its kind once its sound tracks were converted. Without audio the
// first entry decides: MP4 or WEBM gives a video page, anything else none.
TEST(PageKind, AudioVideoOrNone) {
  const struct {
    const char* what;
    std::vector<std::wstring> files;
    std::wstring first;
    int kind;
  } cases[] = {
      {"video with its converted sound track", {L"A.mp4", L"_NEW-A.m4a", L"_neu-B.mp3"}, L"A.mp4",
       kVideoPage},
      {"converted tracks of every audio kind", {L"A.webm", L"_NEW-A.opus", L"_NEU-B.ogg"}, L"A.webm",
       kVideoPage},
      {"a video and an audio file", {L"A.mp4", L"B.mp3"}, L"A.mp4", kAudioPage},
      // Every audio kind alone, the first entry of another kind.
      {"m4a only", {L"A.m4a"}, L"A.m4a", kAudioPage},
      {"mp3 only", {L"A.mp3"}, L"A.mp3", kAudioPage},
      {"opus only", {L"A.opus"}, L"A.opus", kAudioPage},
      {"ogg only", {L"A.ogg"}, L"A.ogg", kAudioPage},
      {"ogg in capitals behind a pdf", {L"A.pdf", L"B.OGG"}, L"A.pdf", kAudioPage},
      {"mp3 among videos, video first", {L"a.mp4", L"b.webm", L"c.mp3"}, L"a.mp4", kAudioPage},
      // Every video kind first, alone.
      {"mp4 first", {L"a.mp4"}, L"a.mp4", kVideoPage},
      {"MP4 in capitals first", {L"a.MP4"}, L"a.MP4", kVideoPage},
      {"webm first", {L"a.WEBM", L"b.mkv"}, L"a.WEBM", kVideoPage},
      {"avi first", {L"a.avi", L"b.mp4"}, L"a.avi", kNoPage},
      {"mkv first", {L"a.mkv", L"b.webm"}, L"a.mkv", kNoPage},
      {"name only ending like a video", {L"a.mp4.txt"}, L"a.mp4.txt", kNoPage},
      {"only converted audio, avi first", {L"a.avi", L"_NEW-a.m4a"}, L"a.avi", kNoPage},
      {"a folder named like audio is no audio", {L"a.avi", L"dir.mp3\\"}, L"a.avi", kNoPage},
      {"wav and flac are no audio kinds", {L"a.mp4", L"b.wav", L"c.flac"}, L"a.mp4", kVideoPage},
  };
  for (const auto& c : cases) {
    // Emptied for each row, since a sound file left from the row before would change the result.
    const std::wstring folder = FreshFolder(L"page_common_kind");
    for (const auto& name : c.files) {
      // A trailing backslash in a row's name asks for a folder instead of a file. The files are
      // empty, so the kind is judged by name alone.
      if (name.back() == L'\\')
        CreateDirectoryW((folder + name).c_str(), nullptr);
      else
        WriteFileBytes(folder + name, "");
    }
    EXPECT_EQ(PageKindOf(folder, c.first), c.kind) << c.what;
  }
}

TEST(PageTitle, ReadBackFromTheOldPage) {
  // In this mode the title comes from the old page without a dialog, which nobody would answer
  // here. The flag is global, so it is set back at the end.
  htmlRefreshMode = true;
  const std::wstring page = FreshFolder(L"page_common_title") + L"_video.html";
  const std::string cyrillic48 =
      [] { std::string t; for (int i = 0; i < 48; ++i) t += "\xD0\x96"; return t; }();
  // Two failures differ: a marker whose closing quote is missing or out of reach gives an empty
  // title, while no marker at all gives the default one. A letter starting at byte 512 of a title
  // would end at 513, so it is left out and 511 bytes remain.
  const struct {
    const char* what;
    std::string page;
    std::string title;
  } cases[] = {
      {"plain old title", "<script>var title=\"Ferien 2019\";      //  ggf. anpassen\r\n",
       "Ferien 2019"},
      {"marker in any case, en dash entity", "<SCRIPT>VAR TITLE=\"A &ndash; B\";\r\n",
       "A \xE2\x80\x93 B"},
      {"escaped quote, backslash and script end",
       "var title=\"say \\\"hi\\\" C:\\\\x \\x3C/script>\";\r\n", "say \"hi\" C:\\x </script>"},
      {"48 Cyrillic letters", "var title=\"" + cyrillic48 + "\";\r\n", cyrillic48},
      {"no closing quote on the line", "var title=\"broken\r\n\";", ""},
      {"no marker", "<html><head>", "HTML5 Media Player"},
      // Only the page's first 4,096 bytes are read.
      {"closing quote the last byte read", std::string(4063, ' ') + "var title=\"T\";\r\n", "T"},
      {"closing quote the first byte past", std::string(4064, ' ') + "var title=\"T\";\r\n", ""},
      {"marker past the head", std::string(4100, ' ') + "var title=\"T\";\r\n",
       "HTML5 Media Player"},
      // At most 512 bytes of title, whole characters.
      {"512 bytes kept", "var title=\"" + std::string(512, 'x') + "\";", std::string(512, 'x')},
      {"513 bytes cut", "var title=\"" + std::string(513, 'x') + "\";", std::string(512, 'x')},
      {"a letter across byte 512", "var title=\"" + std::string(511, 'x') + "\xD0\x96\";",
       std::string(511, 'x')},
  };
  for (const auto& c : cases) {
    // The BOM, doctype and CR LF put 20 bytes in front of each row. With 4,063 blanks that makes
    // 4,083, and the 13 bytes of var title="T" place the closing quote on byte 4,096, the last one
    // read. One more blank moves it out of reach.
    WriteFileBytes(page, "\xEF\xBB\xBF<!DOCTYPE html>\r\n" + c.page);
    EXPECT_EQ(ReadPageTitle(nullptr, page), c.title) << c.what;
  }
  DeleteFileW(page.c_str());
  // A missing page gives the default title, just like a page without the marker.
  EXPECT_EQ(ReadPageTitle(nullptr, page), "HTML5 Media Player");
  htmlRefreshMode = false;
}

// An ampersand is escaped even where it already begins an entity, so text must pass through here
// once: a second pass would turn "&amp;" into "&amp;amp;". The apostrophe stays, so attribute
// values made this way need double quotes around them.
TEST(HtmlText, EachMarkupCharacterAndNoOther) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"&", "&amp;"},        {"<", "&lt;"},         {">", "&gt;"},
      {"\"", "&quot;"},      {"'", "'"},            {"&amp;", "&amp;amp;"},
      {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"}, {"\xC3\xBC #1 %", "\xC3\xBC #1 %"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlEscape(c.text), c.escaped) << c.text;
}

// The counterpart of reading a title back: this escaped text is the one that the old page's row
// above turns into the same plain title. Writing "<" as \x3C keeps the browser from seeing
// </script> inside the string and ending the script there.
TEST(PageTitle, ScriptTextEscapesWhatWouldEndTheStringOrScript) {
  EXPECT_EQ(TitleScriptText("say \"hi\" C:\\x </script>"),
            "say \\\"hi\\\" C:\\\\x \\x3C/script>");
  EXPECT_EQ(TitleScriptText("Ferien 2019"), "Ferien 2019");
}

// Types into the title dialog once it shows, then presses OK.
void AnswerTitleDialog(const std::wstring& typed, int button) {
  const wchar_t* caption = uiGerman ? L"Titel f\u00FCr Media-Player-Seite" : L"Title for Media Player Page";
  for (int i = 0; i < 200; ++i) {
    HWND dialog = FindWindowW(nullptr, caption);
    if (dialog) {
      HWND edit = GetDlgItem(dialog, 101);
      // The range 0 to -1 selects the whole text, so the typed title replaces what the dialog
      // offered instead of being added to it.
      SendMessageW(edit, EM_SETSEL, 0, -1);
      SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(typed.c_str()));
      // Posted rather than sent, so this thread does not wait for the dialog to close.
      PostMessageW(dialog, WM_COMMAND, button, 0);
      return;
    }
    Sleep(50);
  }
}

TEST(PageTitle, DialogAsksWhenThereIsNoTitleAndTakesAtMost48Characters) {
  // The dialog's measures are multiples of this unit; at 0 its controls would have no size. A unit
  // that is already set is kept.
  if (dialogUnit == 0) dialogUnit = 5;
  htmlRefreshMode = false;
  const std::wstring page = FreshFolder(L"page_common_dialog") + L"_video.html";
  // Started before the call below, which does not return until the dialog is closed. Of the 50
  // letters typed, 48 may remain: characters are counted here, 96 bytes in UTF-8.
  std::thread typing(AnswerTitleDialog, std::wstring(50, L'\u0416'), IDOK);
  const std::string title = ReadPageTitle(nullptr, page);
  typing.join();
  std::string expected;
  for (int i = 0; i < 48; ++i) expected += "\xD0\x96";
  EXPECT_EQ(title, expected);

  // The default title in an old page counts as no title, even in different case, so the dialog
  // comes up again. Cancel then gives the default and drops what was typed.
  WriteFileBytes(page, "var title=\"HTML5 media player\";");
  std::thread cancelling(AnswerTitleDialog, std::wstring(L"ignored"), IDCANCEL);
  EXPECT_EQ(ReadPageTitle(nullptr, page), "HTML5 Media Player");
  cancelling.join();
}

// The title dialog's layout at the screen's DPI: its 96-DPI rectangles
// (client area of 140 x 80 dialog units) scaled once.
TEST(PageTitle, DialogIsTheNinetySixDpiLayoutScaled) {
  // Works out the unit anew, because the test before this one may have set it by hand.
  ComputeDialogUnit();
  htmlRefreshMode = false;
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // MulDiv rounds to the nearest pixel: at 144 DPI, 35 becomes 53 from 52.5.
  const auto px = [dpi](int value) { return MulDiv(value, dpi, 96); };
  // At 96 DPI nothing is rounded, so the layout has to match exactly; at other scales one pixel of
  // rounding is allowed.
  const int slack = dpi == 96 ? 0 : 1;
  // Filled by the looking thread and read after its join, so it needs no lock.
  struct Seen {
    RECT client = {}, edit = {}, ok = {}, cancel = {};
    bool found = false;
  } seen;
  const wchar_t* caption = uiGerman ? L"Titel f\u00FCr Media-Player-Seite" : L"Title for Media Player Page";
  std::thread looking([&] {
    for (int i = 0; i < 400 && !seen.found; ++i, Sleep(50)) {
      HWND dialog = FindWindowW(nullptr, caption);
      if (!dialog) continue;
      const auto rectOf = [dialog](int id) {
        RECT rect = {};
        GetWindowRect(GetDlgItem(dialog, id), &rect);
        // A RECT is treated as its two corner points here, which moves it from screen to client
        // coordinates, the ones the expected layout is given in.
        MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
      };
      GetClientRect(dialog, &seen.client);
      seen.edit = rectOf(101);
      seen.ok = rectOf(IDOK);
      seen.cancel = rectOf(IDCANCEL);
      seen.found = true;
      // Comes after the measuring, since Cancel closes the dialog and its controls with it.
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  });
  std::string title = kDefaultPageTitle;
  TitleDialog(nullptr, title);
  looking.join();
  ASSERT_TRUE(seen.found) << "no title dialog";
  const SIZE at96 = TemplateClientAt96(140, 80);
  // The grid step is the 96-DPI one at any scale (16-pixel base units).
  if (dpi != 96) EXPECT_EQ(dialogUnit, 5);
  // R and B are the right and bottom edges of the client area at 96 DPI. The buttons are placed
  // from them: with a unit of 5, OK starts at x 25 and 40 above the bottom, 90 wide and 25 high,
  // and Cancel ends 35 before the right edge.
  const int u = dialogUnit, R = at96.cx, B = at96.cy;
  EXPECT_NEAR(seen.client.right, px(R), slack);
  EXPECT_NEAR(seen.client.bottom, px(B), slack);
  const struct {
    const RECT& rect;
    int x, y, w, h;
    const char* what;
  } rows[] = {{seen.edit, 2 * u, 6 * u, 52 * u, 4 * u, "edit"},
              {seen.ok, 5 * u, B - 8 * u, 18 * u, 5 * u, "OK"},
              {seen.cancel, R - 25 * u, B - 8 * u, 18 * u, 5 * u, "Cancel"}};
  for (const auto& row : rows) {
    EXPECT_NEAR(row.rect.left, px(row.x), slack) << row.what;
    EXPECT_NEAR(row.rect.top, px(row.y), slack) << row.what;
    // The sum is scaled, not position and width apart, whose separate rounding could add up to
    // more than the slack.
    EXPECT_NEAR(row.rect.right, px(row.x + row.w), slack) << row.what;
    EXPECT_NEAR(row.rect.bottom, px(row.y + row.h), slack) << row.what;
  }
}

// Writing goes to a second file, the path with ".new" added, so readers see the old page up to the
// moment of completion. Abandoning and completing both have to leave no ".new" behind.
TEST(ReplacedFile, OldFileStaysUntilTheNewOneIsComplete) {
  const std::wstring path = FreshFolder(L"page_common_replace") + L"_video.html";
  WriteFileBytes(path, "old page");
  ReplacingFile file = BeginReplacingFile(path);
  ASSERT_TRUE(file);
  WriteReplacingLine(file, "new");
  EXPECT_EQ(ReadFileBytes(path), "old page");
  AbandonReplacingFile(file);
  EXPECT_EQ(ReadFileBytes(path), "old page");
  EXPECT_FALSE(GetFileAttributesW((path + L".new").c_str()) != INVALID_FILE_ATTRIBUTES);

  file = BeginReplacingFile(path);
  WriteReplacingLine(file, "new");
  WriteReplacingText(file, "page");
  EXPECT_TRUE(CompleteReplacingFile(file));
  // WriteReplacingLine ends its text with CR LF, WriteReplacingText adds nothing.
  EXPECT_EQ(ReadFileBytes(path), "new\r\npage");
  EXPECT_EQ(GetFileAttributesW((path + L".new").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ReplacedFile, AFailedWriteKeepsTheOldFile) {
  const std::wstring path = FreshFolder(L"page_common_replace_fail") + L"_video.html";
  WriteFileBytes(path, "old page");
  ReplacingFile file = BeginReplacingFile(path);
  ASSERT_TRUE(file);
  WriteReplacingLine(file, "start");
  // The handle swapped under the writer for one that may only read: every
  // later write fails, as on a full disk.
  file.temporary.handle.reset();
  file.temporary.handle = OwnedFileHandle(CreateFileW((path + L".new").c_str(), GENERIC_READ, 0,
                                                      nullptr, OPEN_EXISTING, 0, nullptr));
  // The handle is valid, so the failure below comes from the writing and not from a file that did
  // not open.
  ASSERT_TRUE(file);
  // The failed write reports nothing here. It is remembered and comes out when the file is
  // completed, so a page writer can check once at the end.
  WriteReplacingLine(file, "rest of the page");
  EXPECT_FALSE(CompleteReplacingFile(file));
  // Read straight after the failed completion, before another Windows call can change the error
  // code.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
  EXPECT_EQ(ReadFileBytes(path), "old page");
  EXPECT_EQ(GetFileAttributesW((path + L".new").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The page scripts' "@{English|Deutsch}@" groups, by the UI language's place.
TEST(PickLanguageVariants, TakesTheLanguagesPlaceInEveryGroup) {
  const struct {
    const char* text;
    int language;
    const char* expected;
  } cases[] = {
      {"a @{Play|Abspielen}@ b @{Stop|Halt}@", 0, "a Play b Stop"},
      {"a @{Play|Abspielen}@ b @{Stop|Halt}@", 1, "a Abspielen b Halt"},
      // A language a group has no variant for gets the first.
      {"@{Play|Abspielen}@", 2, "Play"},
      {"@{Play|Abspielen|Jouer}@", 2, "Jouer"},
      {"@{Play|Abspielen|Jouer}@", 1, "Abspielen"},
      // The last variant ends at the group's close, not at a bar behind it.
      {"@{Play|Abspielen}@ x || y", 1, "Abspielen x || y"},
      // An unfinished group stays as written.
      {"a @{Play|Abspielen", 1, "a @{Play|Abspielen"},
      {"no groups", 1, "no groups"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PickLanguageVariants(c.text, c.language), c.expected) << c.text << " / " << c.language;
}

}  // namespace
