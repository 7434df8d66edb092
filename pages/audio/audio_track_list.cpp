/*
 * Writes the track items of the audio page and then its end. For each file WriteAudioTrackItem
 * checks whether it is a real track or an empty placeholder, writes an optional section title from
 * _tracktitle.ini, and then the matching links, legend and PDF link. EndAudioPage adds the
 * folder's PDF documents, closes what the page start left open and completes the file. Track
 * numbers count from 0 in the page's ids but from 1 in the title file.
 */
#include "pages/audio/audio_track_list.h"

#include <cstdio>

#include "core/files.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/media_probes.h"
#include "pages/common/html_text.h"
#include "pages/common/ini_values.h"
#include "pages/common/legend_text.h"
#include "pages/common/name_forms.h"
#include "pages/common/page_head.h"
#include "pages/common/replaced_file.h"

namespace {

constexpr size_t kIniValueLimit = 1024;     // bytes
constexpr size_t kFolderPdfNameLimit = 255;  // bytes

std::wstring TrackTitlesIniPath(const std::wstring& folder) { return folder + L"_tracktitle.ini"; }

// Pads with zeros to at least three digits: 7 gives "007", while 1000 stays "1000". The results
// serve as element ids and as keys in the title file, so a change here affects both.
std::string ThreeDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%03i", number);
  return text;
}



std::string DownloadHint() { return UiTextAnsi(AnsiTextId::AudioPageDownloadHint); }

// title attribute of a companion document: its name without extension.
std::string DocumentTitle(const std::wstring& documentName) {
  return HtmlEscape(StripExtension(WideToUtf8Text(documentName))) + "&#10;Download &rArr; " +
         DownloadHint();
}

// Writes the link of a playable track. The first track, number 0, is marked as selected and takes
// the focus; its id is "000" while its tooltip shows "Idx=001".
void WriteNormalEntry(ReplacingFile& page, const std::wstring& name, int trackNumber,
                      const std::string& shown, int seconds) {
  const std::string n = ThreeDigits(trackNumber);
  // The address holds the file name without its extension. The click goes to tr(), and returning
  // false keeps the browser from following the address.
  WriteReplacingLine(page, std::string("  <a ") + (trackNumber == 0 ? "class=selected autofocus " : "") +
                               "id=\"" + n + "\" href=\"" + UrlEncodeName(ChangeExtension(name, L"")) +
                               "\" onclick=\"tr(this);return false;\" title=\"Idx=" +
                               ThreeDigits(trackNumber + 1) + "\">");
  WriteReplacingLine(page, "  " + shown + "</a>");
  const std::string length = TrackLengthText(seconds);
  // A length that is unknown or out of range comes back empty, and then no span is written.
  if (!length.empty()) WriteReplacingLine(page, "<span class=duration>" + length + "</span>");
}

// Writes links for the files an empty audio file stands for, found by the same base name. One
// entry can offer a video and several documents together; if none exists, nothing is written here.
void WriteDummyEntries(ReplacingFile& page, const std::wstring& folder, const std::wstring& base,
                       int trackNumber, const std::string& shown) {
  const std::string n = ThreeDigits(trackNumber);
  std::wstring video;
  // The MP4 is preferred, and a WebM is looked for only when there is none.
  if (PathExists(folder + base + L".mp4")) video = base + L".mp4";
  else if (PathExists(folder + base + L".webm")) video = base + L".webm";
  if (!video.empty()) {
    // The mark tells the page that a caption file of the same name lies beside the video. It is
    // set when the page is written.
    const bool subtitles = PathExists(folder + base + L".vtt");
    WriteReplacingLine(page, "  <a id=\"" + n + "\" " +
                                 (trackNumber == 0 ? "class=\"vi selected\" autofocus " : "class=vi ") +
                                 (subtitles ? "data-vtt=\"true\" " : "") + "title=\"Video\" href=\"" +
                                 UrlEncodeName(video) + "\" onclick=\"vi(this);return false;\">");
    WriteReplacingLine(page, "  " + shown + "</a>");
  }
  static const struct { const wchar_t* extension; const char* className; const char* end; } kDocuments[] = {
      {L".pdf", "dummy", "</a><br>"}, {L".docx", "office", "</a><br>"}, {L".xlsx", "office", "</a>"}};
  // Each kind is checked by itself, so a PDF doesn't keep a DOCX or XLSX of the same name from
  // being listed.
  for (const auto& document : kDocuments) {
    const std::wstring file = base + document.extension;
    if (!PathExists(folder + file)) continue;
    WriteReplacingLine(page, "  <a id=\"" + n + "\" class=" + document.className + " href=\"" +
                                 UrlEncodeName(file) + "\" target=blank title=\"" + DocumentTitle(file) +
                                 "\" download>" + shown + document.end);
  }
}

// Adds the text legend and the PDF info link, for real tracks and placeholders alike. Each part is
// left out when its file isn't there.
void WriteLegendAndInfo(ReplacingFile& page, const std::wstring& folder, const std::wstring& name,
                        const std::wstring& base, int trackNumber) {
  std::string legend;
  if (ReadLegendText(folder + ChangeExtension(name, L"txt"), legend)) {
    // The legend's id uses the plain number and the track's id the padded one: track 7 has
    // "legend7" and "007". toggleID gets both, so the two forms must stay as they are.
    const std::string k = std::to_string(trackNumber);
    WriteReplacingLine(page, "  &nbsp;<a href=\"javascript:toggleID('legend" + k + "','" +
                                 ThreeDigits(trackNumber) + "')\"><span class=book></span></a>");
    WriteReplacingLine(page, "  <div class=legend id=\"legend" + k + "\">");
    WriteReplacingLine(page, "    " + legend);
    WriteReplacingLine(page, "  </div>");
  }
  const std::wstring pdf = base + L".pdf";
  if (PathExists(folder + pdf))
    WriteReplacingLine(page, "  <a class=pdf href=\"" + UrlEncodeName(pdf) + "\" target=blank title=\"" +
                                 DocumentTitle(pdf) +
                                 "\" oncontextmenu=\"downloadPDF(this,event)\">&nbsp;<span class=info></span></a>");
}

}  // namespace

// Only a file of 0 bytes stands in for a video or document; a short or
// unreadable audio file is still a track.
bool IsDummyAudio(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  // A file whose size can't be read counts as a real track, not as a placeholder.
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
  // Both halves of the size must be 0. A file of exactly 4 GiB also has a low half of 0, but its
  // high half is 1.
  return data.nFileSizeHigh == 0 && data.nFileSizeLow == 0;
}

// Turns the look-alike characters used in file names back into the ones Windows forbids there, for
// display only. A name with U+0589 after "Part 1" is shown as "Part 1:". The result is not yet
// escaped for HTML; the caller does that.
std::string AudioDisplayName(const std::wstring& name) {
  static const char* const kPairs[][2] = {
      {"\xEF\xBC\x9F", "?"},   // U+FF1F fullwidth question mark
      {"\xD6\x89", ":"},       // U+0589 Armenian full stop
      {"\xE2\xA6\x82", ":"},   // U+2982 Z notation type colon
      {"\xE2\xA7\xB8", "/"},   // U+29F8 big solidus
      {"\xE2\xA7\xB9", "\\"},  // U+29F9 big reverse solidus
  };
  std::string shown = StripExtension(WideToUtf8Text(name));
  for (const auto& pair : kPairs) ReplaceTextAnsi(shown, pair[0], pair[1], false, true);
  return shown;
}

// Builds a section heading in which each "#" starts larger text that runs to the end of the line.
// "Disc 1#Live" puts "Live" into one big span; a second "#" nests another inside it.
std::string SectionTitleLine(const std::string& value) {
  std::string title;
  int opened = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    // A "#" right after "&" belongs to a numeric character reference such as "&#169;" and is
    // copied unchanged.
    if (value[i] == '#' && !(i > 0 && value[i - 1] == '&')) {
      title += "<span class=ttitleBig>";
      ++opened;
    } else {
      title += value[i];
    }
  }
  // Closes as many spans as were opened, so the heading can't change the look of what follows.
  for (int i = 0; i < opened; ++i) title += "</span>";
  // The heading stands between two lists: it ends the current one and opens the next, so exactly
  // one list is open before and after it.
  return "</ol><span class=\"ttitle\">" + title + "</span><ol>";
}

// Gives minutes and seconds: 185 becomes "[3:05]" and 59 becomes "[0:59]". Anything below one
// second or from one hour up gives an empty text, and the page then shows no length.
std::string TrackLengthText(int seconds) {
  if (seconds < 1 || seconds >= 3600) return {};
  char text[32];
  std::snprintf(text, sizeof text, "[%d:%02d]", (seconds / 60) % 60, seconds % 60);
  return text;
}

void WriteAudioSectionTitle(ReplacingFile& page, const std::wstring& folder, int index) {
  const std::string value =
      ReadIniValueUtf8(TrackTitlesIniPath(folder), "Titles", ThreeDigits(index), kIniValueLimit);
  // A missing value, or one that begins with a space or control character, means no heading. The
  // cast matters because the first byte of a UTF-8 letter such as "Ä" would be negative as a
  // signed char and be taken for a blank.
  if (value.empty() || static_cast<unsigned char>(value[0]) <= ' ') return;
  WriteReplacingLine(page, SectionTitleLine(value) + "\r\n");
}

// Gives the link text for one of the folder's PDF documents, cut to the byte limit. An empty
// value, or one that begins with a control character, falls back to "Information".
std::string FolderPdfTitle(const std::wstring& folder, const std::string& key) {
  const std::string value = CutUtf8(
      ReadIniValueUtf8(TrackTitlesIniPath(folder), "folder.pdf", key, kIniValueLimit), kFolderPdfNameLimit);
  if (value.empty() || static_cast<unsigned char>(value[0]) < ' ') return "Information";
  return value;
}

void WriteAudioTrackItem(ReplacingFile& page, const std::wstring& folder, const std::wstring& name,
                         int trackNumber) {
  const std::wstring path = folder + name;
  const bool dummy = IsDummyAudio(path);
  // Placeholders have no sound to measure, so no probe is run for them.
  const int seconds = dummy ? 0 : ProbeDuration(nullptr, path).seconds;
  const std::string shown = HtmlEscape(AudioDisplayName(name));
  const std::wstring base = ChangeExtension(name, L"");
  // Written before the li element opens, because a heading closes the current list and starts a
  // new one. The title file counts from 1, so track 0 looks up key "001".
  WriteAudioSectionTitle(page, folder, trackNumber + 1);
  WriteReplacingLine(page, "<li>");
  if (dummy)
    WriteDummyEntries(page, folder, base, trackNumber, shown);
  else
    WriteNormalEntry(page, name, trackNumber, shown, seconds);
  WriteLegendAndInfo(page, folder, name, base, trackNumber);
  WriteReplacingLine(page, "</li>\r\n");
}

// Ends the page begun by BeginAudioPage and must come after the last track item. The list, the
// column div and main are closed here in the reverse of the order in which they were opened.
bool EndAudioPage(ReplacingFile& page, const std::wstring& folder) {
  for (int i = 1; i <= 10; ++i) {
    // The first document has no number in its name: i = 1 looks for folder.pdf with key "01", i =
    // 2 for folder2.pdf with key "02", up to folder10.pdf with key "10". Gaps are allowed; a
    // missing file is skipped and the search goes on.
    const std::string file = i == 1 ? "folder.pdf" : "folder" + std::to_string(i) + ".pdf";
    if (!PathExists(folder + AnsiToWide(file))) continue;
    char key[8];
    std::snprintf(key, sizeof key, "%02d", i);
    const std::string name = HtmlEscape(FolderPdfTitle(folder, key));
    // The dividing line above the documents comes with folder.pdf only.
    if (i == 1)
      WriteReplacingText(page, "<li class=pdfFooter><hr>&#x2022;&nbsp;<a class=pdf id=folder1 href=\"folder.pdf\"");
    else
      WriteReplacingText(page, "<li class=pdfFooter>&#x2022;&nbsp;<a class=pdf id=folder" + std::to_string(i) +
                                   " href=\"" + file + "\"");
    WriteReplacingLine(page, " title=\"" + name +
                                 "&#10;Download &rArr; Rechtsklick/Kontext\" oncontextmenu=\"downloadRenPDF(this,event)\" "
                                 "target=_blank>" + name + "</a></li>");
  }
  WriteReplacingLine(page, "</ol>\r\n");
  WriteListEndMark(page);
  WriteReplacingLine(page, "</div>\r\n");
  WriteReplacingLine(page, std::string("<span class=noMobile>&nbsp;<button onclick=\"showHelp()\" title=\"") +
                               UiTextAnsi(AnsiTextId::AudioPageKeyboardHelp) + "\">" +
                               UiTextAnsi(AnsiTextId::AudioPageHelp) + "</button></span>");
  WriteReplacingLine(page, std::string("&nbsp;<span id=noSleep style=\"display:none\" title=\"") +
                               UiTextAnsi(AnsiTextId::PageNoSleep) +
                               "\"><span class=nein>&#x1F6CF;&#XFE0E;</span></span>");
  WriteReplacingLine(page, "<hr>");
  // The image tests whether _packed.svg can be loaded when the page is opened; if not, zipOff() is
  // called. The handler removes itself first, so it can't be triggered again by the same image.
  WriteReplacingLine(page, "<img id=zipTest src=\"_packed.svg\" alt=\"zipTest - _packed.zip here\" "
                           "onerror=\"this.onerror=null;console.clear();zipOff(this);\">");
  WriteReplacingLine(page, UiTextAnsi(AnsiTextId::AudioPageZipDownload));
  WriteReplacingLine(page, std::string("<p class=copyright>") + UiTextAnsi(AnsiTextId::AudioPageCreatedWith) +
                               "</i> tavix - FFmpeg GUI &copy; Orvane</p>");
  WriteReplacingLine(page, "</main>");
  WriteReplacingLine(page, "</body></html>");
  // The new page takes the old one's place only in this call, so its result tells the caller
  // whether the page was really replaced.
  return CompleteReplacingFile(page);
}
