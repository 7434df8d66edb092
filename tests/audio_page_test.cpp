// The audio page writer on small folders made with FFmpeg.exe: track items,
// dummy items, legends, section titles, the footer, the page's head and
// skeleton, and the companion files byte for byte.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/state.h"
#include "pages/audio/audio_page_writer.h"
#include "pages/audio/audio_track_files.h"
#include "pages/audio/audio_track_list.h"
#include "pages/audio/companion_files.h"
#include "pages/common/html_text.h"
#include "pages/common/name_forms.h"
#include "pages/common/page_title.h"
#include "pages/common/replaced_file.h"
#include "support/media.h"
#include "support/paths.h"

namespace {

// What WriteAudioTrackItem writes for one file of sourceFolder.
std::string ItemOf(const std::wstring& name, int trackNumber) {
  // A name of its own, deleted again below, so that the folder holds the same files for the next
  // call; the writer looks for files beside the audio.
  const std::wstring path = sourceFolder + L"items.part";
  ReplacingFile page = BeginReplacingFile(path);
  EXPECT_TRUE(page);
  WriteAudioTrackItem(page, sourceFolder, name, trackNumber);
  // The content stands under the final name only after completion, so the read has to come after
  // this.
  EXPECT_TRUE(CompleteReplacingFile(page));
  const std::string bytes = ReadFileBytes(path);
  DeleteFileW(path.c_str());
  return bytes;
}

// What EndAudioPage writes up to the help button.
std::string FooterOf() {
  const std::wstring path = sourceFolder + L"footer.part";
  ReplacingFile page = BeginReplacingFile(path);
  // EndAudioPage completes the file itself; that is why no CompleteReplacingFile follows here as
  // it does in ItemOf.
  EXPECT_TRUE(EndAudioPage(page, sourceFolder));
  const std::string bytes = ReadFileBytes(path);
  DeleteFileW(path.c_str());
  // Without the mark, find returns npos and the whole text comes back, so the comparison fails and
  // shows what was written.
  return bytes.substr(0, bytes.find("<span class=noMobile>"));
}

// Returns void because ASSERT macros leave the function they stand in with a plain return. A
// failure ends this helper and is recorded, but the calling test goes on.
void CopyMedia(const wchar_t* media, const std::wstring& name) {
  const std::wstring source = TestMedia(media);
  ASSERT_FALSE(source.empty()) << Utf8(media);
  ASSERT_TRUE(CopyFileW(source.c_str(), (sourceFolder + name).c_str(), FALSE)) << Utf8(name);
}

// Puts the globals that steer the page text into a known state before each test. It does not set
// sourceFolder: each test gives it a fresh folder before writing there. File names are appended to
// it directly, so it has to end in a backslash.
class AudioPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests switch to German in their last part and leave it so; this sets English again for
    // the next one.
    uiGerman = false;
    htmlRefreshMode = true;  // no title dialog
    // Probe reports of its own, apart from tests probing at the same time.
    SetEnvironmentVariableW(L"TMP", FreshFolder(L"audio_page_temp").c_str());
  }
};

// The number goes straight to the writer, so the cases need not follow a list order. It gives the
// id, padded to at least three digits, and one more gives Idx: 9 becomes 009 with Idx=010, and
// 1000 stays 1000 with Idx=1001. Only number 0 carries the selected class and autofocus.
TEST_F(AudioPage, TrackItemsShowLengthsUnderAnHour) {
  sourceFolder = FreshFolder(L"audio_lengths");
  CopyMedia(L"tone.m4a", L"01 Intro.m4a");
  CopyMedia(L"tone61.mp3", L"b.mp3");
  // The two sides of the limit: this file still shows [59:59], while the next one, tone3600.mp3,
  // shows no length.
  CopyMedia(L"tone3599.mp3", L"c.mp3");
  CopyMedia(L"tone3600.mp3", L"d.mp3");
  CopyMedia(L"short.m4a", L"e.m4a");
  // Bytes that are no media at all, so no length can be read from them. The item must come out
  // whole except for the duration span.
  WriteFileBytes(sourceFolder + L"f.mp3", "no audio in here");
  const struct {
    const wchar_t* name;
    int number;
    // The complete item, line ends included. The address of a track leaves out the extension: 01
    // Intro.m4a gives 01%20Intro.
    const char* item;
  } cases[] = {
      {L"01 Intro.m4a", 0,
       "<li>\r\n  <a class=selected autofocus id=\"000\" href=\"01%20Intro\" onclick=\"tr(this);return false;\" "
       "title=\"Idx=001\">\r\n  01 Intro</a>\r\n<span class=duration>[0:03]</span>\r\n</li>\r\n\r\n"},
      {L"b.mp3", 1,
       "<li>\r\n  <a id=\"001\" href=\"b\" onclick=\"tr(this);return false;\" title=\"Idx=002\">\r\n  b</a>\r\n"
       "<span class=duration>[1:01]</span>\r\n</li>\r\n\r\n"},
      {L"c.mp3", 9,
       "<li>\r\n  <a id=\"009\" href=\"c\" onclick=\"tr(this);return false;\" title=\"Idx=010\">\r\n  c</a>\r\n"
       "<span class=duration>[59:59]</span>\r\n</li>\r\n\r\n"},
      // An hour or more, under a second, or no readable length: still a
      // track, only without its length.
      {L"d.mp3", 99,
       "<li>\r\n  <a id=\"099\" href=\"d\" onclick=\"tr(this);return false;\" title=\"Idx=100\">\r\n  d</a>\r\n"
       "</li>\r\n\r\n"},
      {L"e.m4a", 4,
       "<li>\r\n  <a id=\"004\" href=\"e\" onclick=\"tr(this);return false;\" title=\"Idx=005\">\r\n  e</a>\r\n"
       "</li>\r\n\r\n"},
      {L"f.mp3", 1000,
       "<li>\r\n  <a id=\"1000\" href=\"f\" onclick=\"tr(this);return false;\" title=\"Idx=1001\">\r\n  f</a>\r\n"
       "</li>\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemOf(c.name, c.number), c.item) << Utf8(c.name);
}

// An audio of zero bytes is not written as a track; the item links to the files that share its
// base name instead. All cases live in one folder, so a file added for one base name changes that
// case's expected item.
TEST_F(AudioPage, ZeroByteAudiosStandForVideosAndDocuments) {
  sourceFolder = FreshFolder(L"audio_dummies");
  // These pair with the next list by base name: Clip.m4a with Clip.mp4 and Clip.vtt, for example.
  // Unit 6.1 Intro has a dot inside, so only the last dot may count as the start of the extension.
  for (const wchar_t* name : {L"Clip.m4a", L"Unit 6.1 Intro.m4a", L"B.m4a", L"Info.m4a", L"Doc.m4a",
                              L"Sheet.m4a", L"All.m4a", L"Nothing.m4a", L"Both.m4a", L"Sub.m4a", L"R&D.m4a"})
    WriteFileBytes(sourceFolder + name, "");
  // One byte is enough, as these files are only looked up and linked, not played. The Nothing
  // files are near misses: .mkv and .doc are not linked, and the base name of Nothing.txt.pdf is
  // Nothing.txt, so that item stays empty.
  for (const wchar_t* name : {L"Clip.mp4", L"Clip.vtt", L"Unit 6.1 Intro.mp4", L"B.webm", L"Info.pdf",
                              L"Doc.docx", L"Sheet.xlsx", L"All.pdf", L"All.docx", L"All.xlsx",
                              L"Both.webm", L"Both.mp4", L"Sub.webm", L"Sub.vtt", L"Nothing.mkv",
                              L"Nothing.doc", L"Nothing.txt.pdf", L"R&D.pdf", L"R&D.xlsx"})
    WriteFileBytes(sourceFolder + name, "x");
  // Follows the name in the title of each document link while the UI is English. The entity &#10;
  // breaks the line inside the tooltip.
  const char* hint = "&#10;Download &rArr; Right click / Context menu";
  // Number 0 adds selected and autofocus to a video too. The data-vtt attribute appears only where
  // a .vtt of the same base name lies beside the video. Documents come in a fixed order, .pdf,
  // .docx, .xlsx, and the info mark of the .pdf closes the item, as All.m4a shows.
  const struct {
    const wchar_t* name;
    int number;
    // A string object instead of a pointer as in the test before, because some of the items are
    // joined with hint at run time.
    std::string item;
  } cases[] = {
      {L"Clip.m4a", 0,
       "<li>\r\n  <a id=\"000\" class=\"vi selected\" autofocus data-vtt=\"true\" title=\"Video\" href=\"Clip.mp4\" "
       "onclick=\"vi(this);return false;\">\r\n  Clip</a>\r\n</li>\r\n\r\n"},
      {L"Unit 6.1 Intro.m4a", 2,
       "<li>\r\n  <a id=\"002\" class=vi title=\"Video\" href=\"Unit%206.1%20Intro.mp4\" "
       "onclick=\"vi(this);return false;\">\r\n  Unit 6.1 Intro</a>\r\n</li>\r\n\r\n"},
      {L"B.m4a", 3,
       "<li>\r\n  <a id=\"003\" class=vi title=\"Video\" href=\"B.webm\" onclick=\"vi(this);return false;\">\r\n"
       "  B</a>\r\n</li>\r\n\r\n"},
      {L"Info.m4a", 4,
       std::string("<li>\r\n  <a id=\"004\" class=dummy href=\"Info.pdf\" target=blank title=\"Info") + hint +
           "\" download>Info</a><br>\r\n  <a class=pdf href=\"Info.pdf\" target=blank title=\"Info" + hint +
           "\" oncontextmenu=\"downloadPDF(this,event)\">&nbsp;<span class=info></span></a>\r\n</li>\r\n\r\n"},
      {L"Doc.m4a", 5,
       std::string("<li>\r\n  <a id=\"005\" class=office href=\"Doc.docx\" target=blank title=\"Doc") + hint +
           "\" download>Doc</a><br>\r\n</li>\r\n\r\n"},
      {L"Sheet.m4a", 6,
       std::string("<li>\r\n  <a id=\"006\" class=office href=\"Sheet.xlsx\" target=blank title=\"Sheet") + hint +
           "\" download>Sheet</a>\r\n</li>\r\n\r\n"},
      {L"All.m4a", 7,
       std::string("<li>\r\n  <a id=\"007\" class=dummy href=\"All.pdf\" target=blank title=\"All") + hint +
           "\" download>All</a><br>\r\n  <a id=\"007\" class=office href=\"All.docx\" target=blank title=\"All" + hint +
           "\" download>All</a><br>\r\n  <a id=\"007\" class=office href=\"All.xlsx\" target=blank title=\"All" + hint +
           "\" download>All</a>\r\n  <a class=pdf href=\"All.pdf\" target=blank title=\"All" + hint +
           "\" oncontextmenu=\"downloadPDF(this,event)\">&nbsp;<span class=info></span></a>\r\n</li>\r\n\r\n"},
      {L"Nothing.m4a", 8, "<li>\r\n</li>\r\n\r\n"},
      // Both videos: the .mp4 is shown; a .webm with its subtitles.
      {L"Both.m4a", 9,
       "<li>\r\n  <a id=\"009\" class=vi title=\"Video\" href=\"Both.mp4\" onclick=\"vi(this);return false;\">\r\n"
       "  Both</a>\r\n</li>\r\n\r\n"},
      {L"Sub.m4a", 10,
       "<li>\r\n  <a id=\"010\" class=vi data-vtt=\"true\" title=\"Video\" href=\"Sub.webm\" "
       "onclick=\"vi(this);return false;\">\r\n  Sub</a>\r\n</li>\r\n\r\n"},
      // A name that needs escaping, in the text and in every title.
      {L"R&D.m4a", 11,
       std::string("<li>\r\n  <a id=\"011\" class=dummy href=\"R%26D.pdf\" target=blank title=\"R&amp;D") + hint +
           "\" download>R&amp;D</a><br>\r\n  <a id=\"011\" class=office href=\"R%26D.xlsx\" target=blank "
           "title=\"R&amp;D" + hint + "\" download>R&amp;D</a>\r\n  <a class=pdf href=\"R%26D.pdf\" target=blank "
           "title=\"R&amp;D" + hint + "\" oncontextmenu=\"downloadPDF(this,event)\">&nbsp;<span class=info></span></a>\r\n"
           "</li>\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemOf(c.name, c.number), c.item) << Utf8(c.name);

  // The hint follows the flag at the moment of writing, so switching it between two calls is
  // enough. The bytes C3 BC are the UTF-8 form of the u umlaut.
  uiGerman = true;
  EXPECT_NE(ItemOf(L"Doc.m4a", 5).find("title=\"Doc&#10;Download &rArr; Rechtsklick / Kontextmen\xC3\xBC\""),
            std::string::npos);
}

// A .txt with the track's base name becomes a legend that can be folded out, and a .pdf beside a
// real track adds just the info mark, without the download links that a zero-byte audio gets.
TEST_F(AudioPage, LegendIn1252AndInfoPdf) {
  sourceFolder = FreshFolder(L"audio_legend");
  CopyMedia(L"tone.mp3", L"Lied.mp3");
  // The byte E9 followed by a space is not valid UTF-8, so the text has to be read as
  // Windows-1252, where it is an accented e; the page gets C3 A9. The markup in the text goes
  // through unescaped, and the line break turns into a br tag.
  WriteFileBytes(sourceFolder + L"Lied.txt", "Caf\xE9 <b>Text</b>\r\nzweite Zeile");
  WriteFileBytes(sourceFolder + L"Lied.pdf", "%PDF");
  // The number is used in two forms: legend12 has no padding, while the track's id is 012. The
  // toggle call needs both exactly as they stand in the item.
  EXPECT_EQ(ItemOf(L"Lied.mp3", 12),
            "<li>\r\n  <a id=\"012\" href=\"Lied\" onclick=\"tr(this);return false;\" title=\"Idx=013\">\r\n"
            "  Lied</a>\r\n<span class=duration>[0:03]</span>\r\n"
            "  &nbsp;<a href=\"javascript:toggleID('legend12','012')\"><span class=book></span></a>\r\n"
            "  <div class=legend id=\"legend12\">\r\n"
            "    <p>Caf\xC3\xA9 <b>Text</b><br>zweite Zeile</p>\r\n"
            "  </div>\r\n"
            "  <a class=pdf href=\"Lied.pdf\" target=blank title=\"Lied&#10;Download &rArr; Right click / Context menu\" "
            "oncontextmenu=\"downloadPDF(this,event)\">&nbsp;<span class=info></span></a>\r\n"
            "</li>\r\n\r\n");
}

// The page text and the address treat a name differently. The text loses the extension and has
// look-alike characters turned back into the ones they stand for; the address has to reach the
// file on disk, so it keeps the look-alikes, percent-encoded.
TEST_F(AudioPage, NamesAreEscapedAndTheirLookAlikesTurnedBack) {
  const struct {
    const wchar_t* name;
    const char* shown;  // as page text
    // UTF-8 bytes in percent form, extension included. The full-width question mark, shown as a
    // plain one, stays %EF%BC%9F here.
    const char* address;
  } cases[] = {
      {L"50% & #1.m4a", "50% &amp; #1", "50%25%20%26%20%231.m4a"},
      {L"Was\u00BF.m4a", "Was\xC2\xBF", "Was%C2%BF.m4a"},  // the inverted mark stays in the list
      {L"Wer\uFF1F.mp3", "Wer?", "Wer%EF%BC%9F.mp3"},
      {L"12\u0589" L"30 a\u2982b\u29F8c\u29F9" L"d.ogg", "12:30 a:b/c\\d", "12%D6%8930%20a%E2%A6%82b%E2%A7%B8c%E2%A7%B9d.ogg"},
      {L"\u041F\u0435\u0441\u043D\u044F \"x\".opus", "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F &quot;x&quot;",
       "%D0%9F%D0%B5%D1%81%D0%BD%D1%8F%20%22x%22.opus"},
      {L"\U0001F3B5 Song.m4a", "\xF0\x9F\x8E\xB5 Song", "%F0%9F%8E%B5%20Song.m4a"},
  };
  // Only strings are tested here and no file is made; Windows would not accept the name with the
  // double quotes.
  for (const auto& c : cases) {
    EXPECT_EQ(HtmlEscape(AudioDisplayName(c.name)), c.shown) << Utf8(c.name);
    EXPECT_EQ(UrlEncodeName(c.name), c.address) << Utf8(c.name);
  }
  // And as they land in an item.
  sourceFolder = FreshFolder(L"audio_names");
  // Percent, ampersand and number sign each mean something in an address or in HTML, yet are
  // allowed in a Windows file name, so this one can be a real file.
  CopyMedia(L"tone.m4a", L"50% & #1 \u00BF.m4a");
  // The item's address drops the extension that UrlEncodeName kept above. The inverted question
  // mark stays as it is in the list, whereas the track line in
  // HeadSkeletonAndTheOldPageUntilTheEnd turns it into a plain one.
  EXPECT_EQ(ItemOf(L"50% & #1 \u00BF.m4a", 3),
            "<li>\r\n  <a id=\"003\" href=\"50%25%20%26%20%231%20%C2%BF\" onclick=\"tr(this);return false;\" "
            "title=\"Idx=004\">\r\n  50% &amp; #1 \xC2\xBF</a>\r\n<span class=duration>[0:03]</span>\r\n</li>\r\n\r\n");
}

// Checks first how a title value becomes a line of HTML, then which key of the ini belongs to
// which track number.
TEST_F(AudioPage, SectionTitlesFromTheIni) {
  // Each # opens a bigger span that lasts to the end of the title, so the spans nest: a#b#c closes
  // two of them and then the outer one. The # of a numeric entity such as &#x2022; opens none, but
  // a second # right after that entity does.
  const struct {
    const char* value;
    const char* line;
  } cases[] = {
      {"Unit 6a", "</ol><span class=\"ttitle\">Unit 6a</span><ol>"},
      {"#Part 2", "</ol><span class=\"ttitle\"><span class=ttitleBig>Part 2</span></span><ol>"},
      {"a#b#c", "</ol><span class=\"ttitle\">a<span class=ttitleBig>b<span class=ttitleBig>c</span></span></span><ol>"},
      {"&#x2022; Teil &#8226;", "</ol><span class=\"ttitle\">&#x2022; Teil &#8226;</span><ol>"},
      {"&#x2022;#Gro\xC3\x9F \xE2\x92\xBC", "</ol><span class=\"ttitle\">&#x2022;<span class=ttitleBig>Gro\xC3\x9F \xE2\x92\xBC</span></span><ol>"},
  };
  for (const auto& c : cases) EXPECT_EQ(SectionTitleLine(c.value), c.line) << c.value;

  sourceFolder = FreshFolder(L"audio_sections");
  // One file serves all the numbers below, since the key is made from the number and not from the
  // name.
  CopyMedia(L"tone.m4a", L"a.m4a");
  // The key is the track number plus one, at least three digits wide, so number 1 finds 002.
  // Around the valid keys stand those that must not count: a commented one, one without a value,
  // one of two digits, and keys in the other section.
  WriteFileBytes(sourceFolder + L"_tracktitle.ini",
                 "\xEF\xBB\xBF; c\r\n[Titles]\r\n;001=#commented\r\n002=#Part 2\r\n003=\r\n"
                 "10=two digits\r\n011=Eleven\r\n1000=Thousand\r\n[Folder.pdf]\r\n01=x\r\n004=not here\r\n");
  // These six bytes are the opening list item tag and its CR LF. An item with a section title
  // starts by closing the list instead, so this short prefix proves that there is no title.
  EXPECT_EQ(ItemOf(L"a.m4a", 0).substr(0, 6), "<li>\r\n");  // ;001 is a comment
  // The title closes the running list and opens a new one, and it has to come before the item it
  // heads.
  const std::string title = "</ol><span class=\"ttitle\"><span class=ttitleBig>Part 2</span></span><ol>\r\n\r\n<li>";
  EXPECT_EQ(ItemOf(L"a.m4a", 1).substr(0, title.size()), title);
  EXPECT_EQ(ItemOf(L"a.m4a", 2).substr(0, 6), "<li>\r\n");  // empty value
  // Keys are three digits or more, from [Titles] only.
  EXPECT_EQ(ItemOf(L"a.m4a", 3).substr(0, 6), "<li>\r\n");
  // The key asked for is 010, and the ini has only 10. For number 3 above it is 004, which stands
  // under [Folder.pdf] alone.
  EXPECT_EQ(ItemOf(L"a.m4a", 9).substr(0, 6), "<li>\r\n");
  // Number 10 asks for 011.
  const std::string eleven = "</ol><span class=\"ttitle\">Eleven</span><ol>\r\n\r\n<li>";
  EXPECT_EQ(ItemOf(L"a.m4a", 10).substr(0, eleven.size()), eleven);
  // Number 999 asks for 1000: three digits are the least width, not a limit.
  const std::string thousand = "</ol><span class=\"ttitle\">Thousand</span><ol>\r\n\r\n<li>";
  EXPECT_EQ(ItemOf(L"a.m4a", 999).substr(0, thousand.size()), thousand);
}

TEST_F(AudioPage, FolderPdfsInTheFooter) {
  sourceFolder = FreshFolder(L"audio_footer");
  // Without any folder PDF the footer still closes the list and writes the listEnd mark.
  EXPECT_EQ(FooterOf(), "</ol>\r\n\r\n<span id=\"listEnd\"></span>\r\n</div>\r\n\r\n");
  WriteFileBytes(sourceFolder + L"folder2.pdf", "%PDF");
  // folder2.pdf is listed even though there is no folder.pdf, and it has no hr tag in front: the
  // line belongs to the entry of folder.pdf, not to whichever entry comes first. The hint is in
  // German although the UI is English here.
  EXPECT_EQ(FooterOf(),
            "<li class=pdfFooter>&#x2022;&nbsp;<a class=pdf id=folder2 href=\"folder2.pdf\" title=\"Information&#10;"
            "Download &rArr; Rechtsklick/Kontext\" oncontextmenu=\"downloadRenPDF(this,event)\" target=_blank>"
            "Information</a></li>\r\n</ol>\r\n\r\n<span id=\"listEnd\"></span>\r\n</div>\r\n\r\n");
  // Removed so that the second round has a gap: folder.pdf is followed directly by folder3.pdf,
  // and the search must not stop at the missing number.
  DeleteFileW((sourceFolder + L"folder2.pdf").c_str());
  WriteFileBytes(sourceFolder + L"folder.pdf", "%PDF");
  WriteFileBytes(sourceFolder + L"folder3.pdf", "%PDF");
  WriteFileBytes(sourceFolder + L"folder10.pdf", "%PDF");
  WriteFileBytes(sourceFolder + L"folder11.pdf", "%PDF");  // past the last
  // Below the range: folder.pdf itself is number 1, and the numbered names run from 2 to 10, so
  // neither this file nor folder11.pdf may show up in the footer.
  WriteFileBytes(sourceFolder + L"folder0.pdf", "%PDF");
  // Keys here have two digits: 01 names folder.pdf and 10 names folder10.pdf. The values of 05 to
  // 07 lie around the limit of 255 bytes: one of exactly 255, one of 256, and one of 254 followed
  // by a three-byte character, 257 in all.
  WriteFileBytes(sourceFolder + L"_tracktitle.ini",
                 "\xEF\xBB\xBF[Folder.pdf]\r\n01=Kurs & <Buch> \"G\"\r\n;03=commented\r\n10=Zehn \xE2\x92\xBC\r\n"
                 "05=" + std::string(255, 'f') + "\r\n06=" + std::string(256, 'g') + "\r\n07=" +
                 std::string(254, 'h') + "\xE2\x92\xBC\r\n08=\"\x01x\"\r\n[Titles]\r\n09=not a name\r\n");
  // The title comes back raw; escaping it is left to the footer, whose expected text below has the
  // entities.
  EXPECT_EQ(FolderPdfTitle(sourceFolder, "01"), "Kurs & <Buch> \"G\"");
  // A commented key counts as absent and gives the default name.
  EXPECT_EQ(FolderPdfTitle(sourceFolder, "03"), "Information");
  // At most 255 bytes, whole characters; a control character or another
  // section's key is no name.
  EXPECT_EQ(FolderPdfTitle(sourceFolder, "05"), std::string(255, 'f'));
  EXPECT_EQ(FolderPdfTitle(sourceFolder, "06"), std::string(255, 'g'));
  // A cut at byte 255 would keep the first of the character's three bytes and leave broken UTF-8,
  // so the character goes as a whole and 254 bytes remain.
  EXPECT_EQ(FolderPdfTitle(sourceFolder, "07"), std::string(254, 'h'));
  EXPECT_EQ(FolderPdfTitle(sourceFolder, "08"), "Information");
  EXPECT_EQ(FolderPdfTitle(sourceFolder, "09"), "Information");
  // The order is by number: sorted as text, folder10.pdf would come before folder3.pdf. Names in
  // the ini without a PDF, such as 05, add no entry.
  EXPECT_EQ(FooterOf(),
            "<li class=pdfFooter><hr>&#x2022;&nbsp;<a class=pdf id=folder1 href=\"folder.pdf\" title=\"Kurs &amp; "
            "&lt;Buch&gt; &quot;G&quot;&#10;Download &rArr; Rechtsklick/Kontext\" oncontextmenu=\"downloadRenPDF(this,event)\" "
            "target=_blank>Kurs &amp; &lt;Buch&gt; &quot;G&quot;</a></li>\r\n"
            "<li class=pdfFooter>&#x2022;&nbsp;<a class=pdf id=folder3 href=\"folder3.pdf\" title=\"Information&#10;"
            "Download &rArr; Rechtsklick/Kontext\" oncontextmenu=\"downloadRenPDF(this,event)\" target=_blank>"
            "Information</a></li>\r\n"
            "<li class=pdfFooter>&#x2022;&nbsp;<a class=pdf id=folder10 href=\"folder10.pdf\" title=\"Zehn \xE2\x92\xBC&#10;"
            "Download &rArr; Rechtsklick/Kontext\" oncontextmenu=\"downloadRenPDF(this,event)\" target=_blank>"
            "Zehn \xE2\x92\xBC</a></li>\r\n</ol>\r\n\r\n<span id=\"listEnd\"></span>\r\n</div>\r\n\r\n");
}

// Everything between two marks of the page.
std::string Between(const std::string& page, const std::string& from, const std::string& to) {
  const size_t start = page.find(from);
  // Returned as text, so that the failed comparison names the mark that was not found.
  if (start == std::string::npos) return "(no " + from + ")";
  // The search starts behind the first mark because that mark may contain the second: the one
  // beginning with value= has a quote inside, and a quote is also its end mark.
  const size_t end = page.find(to, start + from.size());
  // Both marks are part of the result. Without an end mark the rest of the page is returned.
  return page.substr(start, end == std::string::npos ? std::string::npos : end + to.size() - start);
}

// Follows a rewrite of an existing page: the old file stays in place until EndAudioPage, and its
// title is carried over into the new one. The second half repeats this in German on the page just
// written.
TEST_F(AudioPage, HeadSkeletonAndTheOldPageUntilTheEnd) {
  sourceFolder = FreshFolder(L"audio_head");
  const std::wstring pagePath = sourceFolder + L"_audio.html";
  // The title is a JavaScript string, so its inner quotes carry a backslash in the page. It has to
  // come through exactly like this, with the ampersand unescaped as well.
  const std::string oldPage = "\xEF\xBB\xBF<script>var title=\"Ferien & \\\"Meer\\\"\";</script>";
  WriteFileBytes(pagePath, oldPage);
  // Makes the cover image a link to this file; the second half deletes it and expects the bare
  // image.
  WriteFileBytes(sourceFolder + L"folder.pdf", "%PDF");
  // This one name reaches two places in different forms. The source addresses keep the extension
  // and the encoded look-alikes, while the track line drops the extension and shows a question
  // mark and a colon.
  ReplacingFile page = BeginAudioPage(nullptr, sourceFolder, L"Was ist das\u00BF 12\u0589" L"30 & Co.mp4");
  ASSERT_TRUE(page);
  EXPECT_EQ(ReadFileBytes(pagePath), oldPage);  // until the page is complete
  ASSERT_TRUE(EndAudioPage(page, sourceFolder));
  const std::string written = ReadFileBytes(pagePath);
  // The page's language is the UI language (German below).
  const std::string start = "\xEF\xBB\xBF<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n";
  EXPECT_EQ(written.substr(0, start.size()), start);
  // The end mark is the line end, so the comment written after the title is compared as well.
  EXPECT_EQ(Between(written, "<script>var", "\r\n"),
            "<script>var title=\"Ferien & \\\"Meer\\\"\";      //  ggf. anpassen (adjust if necessary)</script>\r\n");
  // No folder.jpg exists in this folder: the page names it regardless and leaves a missing picture
  // to imgFallback.
  EXPECT_EQ(Between(written, "<a class=\"imgLink\"", "</a>"),
            "<a class=\"imgLink\" href=\"folder.pdf\" target=\"_blank\" title=\"Info (PDF - be patient)&hellip;&#10;[F2]\">"
            "<img id=\"cover\" src=\"folder.jpg\" alt=\"Cover (Symbol)\" onerror=\"imgFallback(this)\"></a>");
  // The first entry feeds the sources and the track line, even a video.
  // One source for each audio kind, all with the first entry.
  const std::string src = "src=\"Was%20ist%20das%C2%BF%2012%D6%8930%20%26%20Co.mp4\"";
  EXPECT_EQ(Between(written, "<source id=\"m4a\"", "HTML5-Browser required.\r\n"),
            "<source id=\"m4a\" " + src + " type=\"audio/mp4\" onerror=\"console.clear()\">\r\n"
            "<source id=\"mp3\" " + src + " type=\"audio/mpeg\" onerror=\"console.clear()\">\r\n"
            "<source id=\"opus\" " + src + " type=\"audio/ogg\" onerror=\"console.clear()\">\r\n"
            "<source id=\"ogg\" " + src + " type=\"audio/ogg\" onerror=\"console.clear()\">\r\n"
            "HTML5-Browser required.\r\n");
  EXPECT_EQ(Between(written, "value=\"&#x25b6; ", "\""), "value=\"&#x25b6; Was ist das? 12:30 &amp; Co\"");
  EXPECT_EQ(Between(written, "<div id=\"CDcheck\"", ">"), "<div id=\"CDcheck\" title=\"[F8]=CD mode&#10;Play all tracks\">");
  EXPECT_NE(written.find("helpRow([\"V\"], \"Current title\")"), std::string::npos);
  EXPECT_EQ(written.find("@{"), std::string::npos);
  // A proper empty line reads CR LF CR LF. Two LF side by side can only come from an empty line
  // that lacks its CR.
  EXPECT_EQ(written.find("\n\n"), std::string::npos) << "every line ends in CR LF";
  const std::string end = "</main>\r\n</body></html>\r\n";
  // Compared from the end, so nothing may follow the closing tags and their line end.
  EXPECT_EQ(written.substr(written.size() - end.size()), end);

  uiGerman = true;
  DeleteFileW((sourceFolder + L"folder.pdf").c_str());
  // The old page is now the one written above, so its title must also be found in the writer's own
  // output, where a comment follows it on the line.
  page = BeginAudioPage(nullptr, sourceFolder, L"a.m4a");
  ASSERT_TRUE(EndAudioPage(page, sourceFolder));
  const std::string german = ReadFileBytes(pagePath);
  // The length of the English start fits the German one too, because en and de are equally long.
  EXPECT_EQ(german.substr(0, start.size()), "\xEF\xBB\xBF<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n");
  // The literal is split after the hex escape because the c of cke is itself a hex digit and would
  // otherwise be read as part of it.
  EXPECT_EQ(Between(german, "<div id=\"CDcheck\"", ">"),
            "<div id=\"CDcheck\" title=\"[F8]=CD-Modus&#10;Alle St\xC3\xBC" "cke abspielen\">");
  EXPECT_NE(german.find("helpRow([\"V\"], \"Aktueller Titel\")"), std::string::npos);
  EXPECT_NE(german.find("\r\n<img id=\"cover\" src=\"folder.jpg\""), std::string::npos);  // no link without folder.pdf
  EXPECT_NE(german.find(">Hilfe</button>"), std::string::npos);
  EXPECT_NE(german.find("Ferien & \\\"Meer\\\""), std::string::npos);  // the title survives every rewrite
}

// Calls the three writers directly, without a page around them, and compares their output as
// bytes, so a change to any text, line end or byte order mark in them has to be repeated here.
TEST_F(AudioPage, CompanionFilesByteForByte) {
  sourceFolder = FreshFolder(L"audio_companions");
  ASSERT_TRUE(WriteDummyAudioScript(sourceFolder));
  ASSERT_TRUE(WriteTrackTitleIni(sourceFolder));
  ASSERT_TRUE(WriteZipScript(sourceFolder));
  // The PowerShell command for one kind of file, with ls *.KIND in place of the listing. For each
  // file listed it creates an empty .m4a of the same base name, unless an audio of one of the four
  // kinds is already there.
  const std::string dummies =
      "powershell.exe -NoProfile -ExecutionPolicy Bypass -Command \"ls *.KIND | ForEach-Object{$b=$_.DirectoryName+'\\'+"
      "$_.BaseName; if (-not(($b+'.m4a'),($b+'.mp3'),($b+'.opus'),($b+'.ogg') | Where-Object{Test-Path -LiteralPath $_}))"
      "{[IO.File]::Create($b+'.m4a').Close()}}\"\r\n";
  auto dummiesFor = [&](const std::string& listing) {
    std::string line = dummies;
    // Nine is the length of ls *.KIND. The replacement works on a copy, so the pattern stays
    // intact for the next kind.
    return line.replace(line.find("ls *.KIND"), 9, listing);
  };
  // The listing of PDFs leaves out folder.pdf and folder2.pdf to folder10.pdf: these are the ones
  // the footer lists, so they need no dummy audio.
  EXPECT_EQ(ReadFileBytes(sourceFolder + L"_createDummyAudios.cmd"),
            "@echo off\r\nchcp 65001 > nul\r\nsetlocal enabledelayedexpansion\r\n"
            "echo tavix^: Create 0-Byte Dummy Audios for *.mp4, *.pdf, *.docx, *.xlsx\r\necho.\r\npause\r\n\r\n"
            "cls\r\necho.\r\necho tavix^: Creating 0-Byte Dummy Audios for *.mp4, *.pdf, *.docx, *.xlsx\r\n\r\n" +
                dummiesFor("ls *.mp4") +
                dummiesFor("ls *.pdf | Where-Object{$_.BaseName -notmatch '^folder([2-9]|10)?$'}") +
                dummiesFor("ls *.docx") + dummiesFor("ls *.xlsx") +
                "\r\necho.\r\necho Done.\r\npause\r\nendlocal\r\n");
  // The example keys all start with a semicolon, so a fresh ini changes nothing on the page until
  // its owner edits it. The literals are split where a letter after a hex escape is itself a hex
  // digit, like the f of folder.
  EXPECT_EQ(ReadFileBytes(sourceFolder + L"_tracktitle.ini"),
            "\xEF\xBB\xBF; \xC2\xAB" "folder.jpg\xC2\xBB, \xC2\xAB" "folder.png\xC2\xBB, \xC2\xAB" "folder.webp\xC2\xBB or "
            "\xC2\xAB" "folder.svg\xC2\xBB\r\n"
            "; werden als Start-Banner angezeigt/ will be displayed as Start Banner\r\n\r\n"
            "; Optionale Titel f\xC3\xBCr Trackliste  / Optional tracklist titles\r\n"
            "; CAUTION: This file is UTF-8 encoded\r\n\r\n"
            "; \"\xE2\x92\xBC\" (G) = Grundanforderung / Basic requirement\r\n"
            "; \"\xE2\x92\xBA\" (E) = Erweiterte Anforderung / Advanced requirement\r\n\r\n"
            "[Titles]\r\n"
            ";001=#Parcours 1 (Dreistellig: Gr\xC3\xB6\xC3\x9F" "ere, fette Schrift / 3 digits: Bigger bold font)  ;Uncomment!\r\n"
            ";009=Unit 6a (Dreistellig: Kleine, fette Schrift / 3 digits: Smaller bold font)\r\n\r\n"
            "; Zus\xC3\xA4tzliche Videos und PDFs k\xC3\xB6nnen mittels gleichnamiger 0-Bytes-Dummy m4a-Dateien "
            "angezeigt werden:\r\n"
            "; Additional videos and PDFs can be displayed using 0-byte dummy m4a files with the same name:\r\n"
            "; Video-Clip.m4a (0 Bytes!)\r\n; Video-Clip.mp4\r\n; Pdf-Info.m4a (0 Bytes!)\r\n; Pdf-Info.pdf\r\n"
            "; -> \xC2\xAB_createDummyAudios.cmd\xC2\xBB\r\n\r\n\r\n"
            "; Namen f\xC3\xBCr / Names for \xC2\xAB" "folder.pdf\xC2\xBB, \xC2\xAB" "folder2.pdf\xC2\xBB, & \xC2\xAB"
            "folder3.pdf\xC2\xBB & \xC2\xAB" "folder4.pdf\xC2\xBB\r\n"
            "[Folder.pdf]\r\n;01=New World 5 - Coursebook G\r\n;02=My Resources G\r\n"
            ";03=Noch eine dritte PDF-Datei\r\n;04=Auch eine vierte PDF-Datei\r\n");
  // IF ERRORLEVEL 2 is true for 2 and above, so 7-Zip's code 1, a warning, still counts as an
  // archive made. On failure the script deletes _packed.svg, so that no old dot points to an
  // archive that was not made. The carets keep cmd from taking the angle brackets of the SVG as
  // redirections.
  EXPECT_EQ(ReadFileBytes(sourceFolder + L"_zipme.cmd"),
            ":: Create archive _packed.zip containing webpage\r\n"
            ":: Create _packed.svg (dot) indicating existence of _packed.zip\r\n"
            ":: Generator: tavix, Orvane\r\n\r\n"
            "@ECHO OFF\r\nCHCP 65001\r\nSETLOCAL\r\nCOLOR B0\r\nPUSHD \"%~dp0\"\r\n"
            "SET PF=%ProgramFiles%\r\nSET PF64=%PF%\r\n"
            "IF DEFINED ProgramFiles(x86) SET PF=%ProgramFiles(x86)%\r\n"
            "IF DEFINED ProgramFiles(x86) SET PF64=%ProgramW6432%\r\n"
            "SET SevenZip=\"%PF64%\\7-Zip\\7z.exe\"\r\n"
            "IF NOT EXIST %SevenZip% SET SevenZip=\"%PF%\\7-Zip\\7z.exe\"\r\n"
            "SET Archive=\"%~dp0_packed.zip\"\r\n"
            "SET FileSpec=\"*.html *.pdf *.m3u8 *.txt *.jpg *.webp *.svg *.png *.mp3 *.ogg *.m4a *.opus *.mp4 *.webm "
            "*.docx *.xlsx\"\r\n"
            "set SVG=_packed.svg\r\n"
            "IF NOT EXIST %SevenZip% GOTO NoArchive\r\n"
            "%SevenZip% u -tzip %Archive% -ssw \"%FileSpec%\"\r\n"
            "IF ERRORLEVEL 2 GOTO NoArchive\r\n"
            "IF NOT EXIST %Archive% GOTO NoArchive\r\n"
            "ECHO ^<svg version='1.1' viewBox='0 0 1 1' xmlns='http:^/^/www.w3.org^/2000^/svg'^>^<circle cx='.5' "
            "cy='.5' r='.5' fill='#fff'^/^>^<^/svg^>>%SVG%\r\n"
            "GOTO Wait\r\n:NoArchive\r\nECHO _packed.zip was not made.\r\nDEL %SVG% 1>NUL 2>NUL\r\n:Wait\r\n"
            "PING -n 3 localhost >NUL\r\nPOPD\r\nENDLOCAL\r\n");

  // The owner's ini is never replaced.
  const std::string own = "\xEF\xBB\xBF[Titles]\r\n001=Mine\r\n";
  // Overwrites the default ini made above, so the next call meets a file with different content
  // and has to leave it alone.
  WriteFileBytes(sourceFolder + L"_tracktitle.ini", own);
  WriteTrackTitleIni(sourceFolder);
  EXPECT_EQ(ReadFileBytes(sourceFolder + L"_tracktitle.ini"), own);
}

// The last extension decides, in any case: a.pdf.txt is no PDF, and a.doc does not count either.
// An .mp4 or .xlsx alone does not bring the script, although the script handles both once it is
// there.
TEST_F(AudioPage, DummyScriptOnlyForPdfOrWordFiles) {
  const struct {
    const wchar_t* file;
    bool script;
  } cases[] = {{L"a.pdf", true},   {L"a.docx", true},  {L"A.PDF", true},      {L"a.DOCX", true},
               {L"a.mp4", false},  {L"a.xlsx", false}, {L"a.pdf.txt", false}, {L"a.doc", false}};
  for (const auto& c : cases) {
    // The same name in each round, so FreshFolder has to hand back an empty folder; a script left
    // from an earlier case would spoil the cases that expect none.
    sourceFolder = FreshFolder(L"audio_script_kinds");
    WriteFileBytes(sourceFolder + c.file, "x");
    // The folder holds only the file of the case; the first entry a.m4a does not exist and is not
    // needed for this.
    ReplacingFile page = BeginAudioPage(nullptr, sourceFolder, L"a.m4a");
    ASSERT_TRUE(EndAudioPage(page, sourceFolder));
    EXPECT_EQ(GetFileAttributesW((sourceFolder + L"_createDummyAudios.cmd").c_str()) != INVALID_FILE_ATTRIBUTES,
              c.script) << Utf8(c.file);
    // The zip script and the ini are expected in every case, whatever files the folder holds.
    EXPECT_NE(GetFileAttributesW((sourceFolder + L"_zipme.cmd").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW((sourceFolder + L"_tracktitle.ini").c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

// Judged by name alone, without any file. The last extension has to match one of the four kinds
// exactly, apart from case: a space after mp3 rules the name out, and so does ogg without a dot.
// Other audio kinds such as .wav and .flac are no tracks.
TEST(AudioTrackFiles, EveryAudioKindIsATrack) {
  const struct {
    const wchar_t* name;
    bool track;
  } cases[] = {
      {L"a.mp3", true},   {L"a.m4a", true},    {L"a.opus", true},     {L"a.ogg", true},
      {L"A.MP3", true},   {L"A.M4A", true},    {L"A.OPUS", true},     {L"A.Ogg", true},
      {L"x.y.ogg", true}, {L"a.mp4", false},   {L"a.webm", false},    {L"a.wav", false},
      {L"a.flac", false}, {L"a.ogg.txt", false}, {L"a.mp3 ", false},  {L"ogg", false},
      {L"a.aac", false},  {L"a.oga", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAudioTrackName(c.name), c.track) << Utf8(c.name);
}

// The cover of an .mp3 comes out as B.jpg unless B.jpg or B.webp is there;
// other kinds and pictureless files leave nothing.
TEST(AudioTrackFiles, MissingCoverOnlyForAnMp3WithoutJpgOrWebp) {
  // This test does without the AudioPage fixture, so it has to set its own temporary folder.
  SetEnvironmentVariableW(L"TMP", FreshFolder(L"audio_cover_temp").c_str());
  const struct {
    const char* what;
    // The file whose bytes are copied. It is separate from name so that cover.mp3 can also be
    // stored as .m4a, .ogg and .opus: the picture is in there each time, and the extension alone
    // must rule it out.
    const wchar_t* media;
    const wchar_t* name;
    const wchar_t* beside;  // a picture already there, or nullptr
    // The picture looked for afterwards, given also in the cases where none may appear.
    const wchar_t* jpg;
    // FF D8 are the first bytes of a JPEG file. The text mine is what this test puts into a
    // picture beforehand, so finding it again shows that the picture was not overwritten.
    const char* jpgStart;   // of the .jpg afterwards; nullptr: no .jpg
  } cases[] = {
      {"mp3 with a cover", L"cover.mp3", L"Song.mp3", nullptr, L"Song.jpg", "\xFF\xD8"},
      {"MP3 in capitals", L"cover.mp3", L"SONG.MP3", nullptr, L"SONG.jpg", "\xFF\xD8"},
      {"dots in the name", L"cover.mp3", L"Vol. 2.mp3", nullptr, L"Vol. 2.jpg", "\xFF\xD8"},
      {"jpg already there", L"cover.mp3", L"Song.mp3", L"Song.jpg", L"Song.jpg", "mine"},
      {"webp already there", L"cover.mp3", L"Song.mp3", L"Song.webp", L"Song.jpg", nullptr},
      {"png is no cover of its own", L"cover.mp3", L"Song.mp3", L"Song.png", L"Song.jpg", "\xFF\xD8"},
      {"m4a name", L"cover.mp3", L"Song.m4a", nullptr, L"Song.jpg", nullptr},
      {"ogg name", L"cover.mp3", L"Song.ogg", nullptr, L"Song.jpg", nullptr},
      {"opus name", L"cover.mp3", L"Song.opus", nullptr, L"Song.jpg", nullptr},
      {"mp3 without a picture", L"tone.mp3", L"Song.mp3", nullptr, L"Song.jpg", nullptr},
  };
  programFolder = BinFolder();
  for (const auto& c : cases) {
    // A new folder for each case, or the Song.jpg of one case would count as already there in the
    // next.
    sourceFolder = FreshFolder(L"audio_cover");
    const std::wstring media = TestMedia(c.media);
    ASSERT_FALSE(media.empty()) << Utf8(c.media);
    ASSERT_TRUE(CopyFileW(media.c_str(), (sourceFolder + c.name).c_str(), FALSE)) << c.what;
    // Not a real picture: its name is meant to decide, and the text makes it recognisable later. A
    // .png placed like this does not hold the cover back.
    if (c.beside) WriteFileBytes(sourceFolder + c.beside, "mine");
    SetCurrentDirectoryW(programFolder.c_str());
    ExtractMissingCover(nullptr, sourceFolder, c.name);
    const std::wstring jpg = sourceFolder + c.jpg;
    if (c.jpgStart) {
      // Compares just as many bytes as are expected, two for a JPEG and four for mine, since the
      // rest of an extracted picture is not fixed here.
      EXPECT_EQ(ReadFileBytes(jpg).substr(0, std::string(c.jpgStart).size()), c.jpgStart) << c.what;
    } else {
      EXPECT_EQ(GetFileAttributesW(jpg.c_str()), INVALID_FILE_ATTRIBUTES) << c.what;
    }
  }
}

}  // namespace
