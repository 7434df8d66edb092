// The track list: one li per video, section titles between them, the
// folder document and the footer.
#include <cstdio>
#include <set>

#include "core/files.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/media_probes.h"
#include "pages/common/html_text.h"
#include "pages/common/ini_values.h"
#include "pages/common/legend_text.h"
#include "pages/common/name_forms.h"
#include "pages/common/page_head.h"
#include "pages/common/page_title.h"
#include "pages/common/replaced_file.h"
#include "pages/video/media_extraction.h"
#include "pages/video/video_page.h"

namespace {

constexpr const char* kThinSpace = "\xE2\x80\x89";
// The limit itself is excluded: 32399 seconds (8:59:59) is the longest duration shown.
constexpr int kLongestShownDuration = 32400;  // nine hours
constexpr size_t kSectionTitleLimit = 1024;

// The format must take exactly one int; a result longer than 31 characters would be cut.
std::string Number(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::wstring BaseName(const std::wstring& name) { return ChangeExtension(name, L""); }

bool DurationShown(int seconds) { return seconds >= 1 && seconds < kLongestShownDuration; }

}  // namespace

// Hours are not padded, minutes and seconds are: 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725
// % 60 = 5, so "1:02:05".
std::string DurationText(int seconds) {
  char text[40];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Looks on disk for name.code.vtt and lists the markers in table order, not in the order of the
// files. With a.en.vtt and a.de.vtt beside a.mp4 the result is "d" and "e", each followed by a
// thin space, the last one too. A plain a.vtt adds no letter, and neither does an empty file.
std::string SubtitleLetters(const std::wstring& folder, const std::wstring& name) {
  static const struct {
    const wchar_t* code;
    const char* marker;
  } kMarkers[] = {{L"gsw", "+"}, {L"de", "d"}, {L"fr", "f"}, {L"en", "e"},
                  {L"es", "s"},  {L"it", "i"}, {L"pt", "p"}, {L"pl", "pl"},
                  {L"nl", "n"},  {L"uk", "u"}, {L"ru", "r"}};
  std::string letters;
  for (const auto& marker : kMarkers)
    if (CompanionFileExists(folder + BaseName(name) + L"." + marker.code + L".vtt"))
      (letters += marker.marker) += kThinSpace;
  return letters;
}

// Items count from 0 but the ini keys from 1, with at least two digits: item 0 reads the key 01,
// item 8 the key 09.
std::string SectionTitleText(const std::wstring& folder, int itemNumber) {
  std::string value = ReadIniValueUtf8(VideoTitlesIniPath(folder), "Titles",
                                       Number("%02i", itemNumber + 1), kSectionTitleLimit);
  // A value that begins with a blank or control character counts as no title. The cast matters:
  // with a signed char, the first byte of a UTF-8 letter such as an umlaut would be negative and
  // the title would be dropped.
  if (value.empty() || static_cast<unsigned char>(value[0]) <= ' ') return {};
  // Every "#" opens a larger span; each one is closed.
  std::string heading;
  // The "#" itself is not printed, and the spans nest, so their sizes multiply: "##Unit" is shown
  // at 115% of 115%, about 132%. The counter makes the closing tags match the opening ones.
  int opened = 0;
  for (char c : value) {
    if (c == '#') {
      heading += "<span style=\"font-size:115%;\">";
      ++opened;
    } else {
      heading += c;
    }
  }
  for (int i = 0; i < opened; ++i) heading += "</span>";
  // A heading may not stand between the items of an ol, so the running list is closed and a new
  // one opened. This keeps the tags balanced: WriteBodyTop opens the first list and
  // FinishVideoPage closes the last.
  return "</ol><span class=ttitle>" + heading + "</span><ol>";
}

// The li is left open here; WriteVideoItem adds the legend and PDF links and then closes it. The
// subtitle files are looked up on disk during the call, so they must have been made before it.
std::string VideoItemText(const std::wstring& folder, const std::wstring& name,
                          const VideoItemFacts& facts) {
  const std::wstring vtt = BaseName(name) + L".vtt";
  const std::string subtitles = SubtitleLetters(folder, name);
  std::string item = "<li>\r\n";
  // The id is the item number padded to three digits, so item 4 becomes "004"; the tabindex is
  // counted separately and not padded.
  item += "<a id=\"" + Number("%03i", facts.itemNumber) + "\" tabindex=\"" +
          Number("%d", facts.tabIndex) + "\" href=\"" + UrlEncodeName(name) + "\"\r\n";
  // The attribute is written even without subtitles, then with an empty value.
  item += " data-vtt=\"" + (CompanionFileExists(folder + vtt) ? UrlEncodeName(vtt) : "") + "\"\r\n";
  if (DurationShown(facts.seconds))
    item += std::string(" title=\"") + UiTextAnsi(AnsiTextId::VideoPageDuration) + " = " +
            DurationText(facts.seconds) + "&#10;[ T ]\"\r\n";
  item += " data-audio=\"" + facts.audioLetters + "\"\r\n";
  item += " data-subs=\"" + subtitles + "\"\r\n";
  // Returning false keeps the browser from following the link, so tr() handles the click; without
  // JavaScript the href opens the video itself.
  item += " onclick=\"tr(this);return false;\">" + HtmlEscape(VisibleText(folder, name)) + "</a>\r\n";
  if (DurationShown(facts.seconds))
    item += "<span class=duration>[" + DurationText(facts.seconds) + "]</span>\r\n";
  if (!facts.audioLetters.empty()) item += "<span class=AL>" + facts.audioLetters + "</span>";
  if (!subtitles.empty()) item += "<span class=CC>" + subtitles + "</span>";
  if (facts.audioStreams >= 2) item += "<span class=\"btLangCyan bgn audioLang\"></span>\r\n";
  return item;
}

void WriteSectionTitle(VideoPage& page, int itemNumber) {
  const std::string heading = SectionTitleText(page.folder, itemNumber);
  if (!heading.empty()) WriteReplacingLine(page.file, heading);
}

// Each link on the page takes the next tabindex just before it is written. If the last one given
// was 4, the video gets 5, its legend 6 and its PDF 7; without a legend the PDF gets 6.
void WriteVideoItem(HWND window, VideoPage& page, const std::wstring& name, int itemNumber) {
  const std::wstring path = page.folder + name;
  ++page.tabIndex;
  VideoItemFacts facts;
  facts.itemNumber = itemNumber;
  facts.tabIndex = page.tabIndex;
  facts.audioStreams = ProbeStreams(window, "Audio: ", path).count;
  const DurationProbe duration = ProbeDuration(window, path);
  facts.seconds = duration.seconds;
  facts.audioLetters = duration.audioLetters;
  // The title closes and reopens the list, so it has to be written before the item's li is opened.
  WriteSectionTitle(page, itemNumber);
  // Must come before VideoItemText, which writes data-vtt only for a file already there. The
  // item's text does not mention the poster, so that can follow.
  ExtractWebVtt(window, path);
  WriteReplacingText(page.file, VideoItemText(page.folder, name, facts));
  ExtractPoster(window, path);

  const std::wstring base = page.folder + BaseName(name);
  std::string legend;
  // The link and the block below share the unpadded item number: for item 4 the link toggles
  // "legend4", the id of its div.
  if (ReadLegendText(base + L".txt", legend)) {
    ++page.tabIndex;
    const std::string number = Number("%d", itemNumber);
    WriteReplacingLine(page.file, "&nbsp;<a href=\"javascript:toggleID('legend" + number +
                                      "')\" tabindex=\"" + Number("%d", page.tabIndex) + "\">");
    WriteReplacingLine(page.file, "    <span class=sw></span></a>");
    WriteReplacingLine(page.file, "<div class=legend id=\"legend" + number + "\">");
    WriteReplacingLine(page.file, legend);
    WriteReplacingLine(page.file, "</div>");
  }
  if (PathExists(base + L".pdf")) {
    ++page.tabIndex;
    const std::wstring pdf = BaseName(name) + L".pdf";
    WriteReplacingLine(page.file, "<a class=pdf href=\"" + UrlEncodeName(pdf) + "\" target=\"blank\" title=\"" +
                                      HtmlEscape(StripExtension(WideToUtf8Text(pdf))) + "\" tabindex=\"" +
                                      Number("%d", page.tabIndex) + "\">&nbsp;</a>");
  }
  WriteReplacingLine(page.file, "</li>");
  WriteReplacingLine(page.file, "");
}

// Lists the runs per item in the order WriteVideoItem asks for them: streams, duration, subtitles,
// poster. A change to the order or the commands there belongs here too.
std::vector<RunAhead> VideoItemRunsAhead(const std::wstring& folder,
                                         const std::vector<std::wstring>& names) {
  std::vector<RunAhead> runs;
  std::set<std::wstring> claimed;  // lower case
  for (size_t item = 0; item < names.size(); ++item) {
    const std::wstring path = folder + names[item];
    runs.push_back({StreamsProbeRun(path), item});
    runs.push_back({DurationProbeRun(path), item});
    for (ExtractionAhead& extraction : MissingExtractionRuns(path)) {
      // Windows file names do not differ by case, so A.mp4 and a.webm would make the same a.jpg;
      // in lower case both targets compare equal and insert refuses the second. Only the target is
      // changed, the run keeps its command as built.
      CharLowerBuffW(extraction.target.data(), static_cast<DWORD>(extraction.target.size()));
      if (claimed.insert(extraction.target).second) runs.push_back({extraction.run, item});
    }
  }
  return runs;
}

bool FinishVideoPage(VideoPage& page, int entryCount) {
  // The folder document is an li of its own, so it has to be written before the last list is
  // closed.
  if (PathExists(page.folder + L"folder.pdf")) {
    ++page.tabIndex;
    WriteReplacingLine(page.file,
                       "<li style=\"list-style-type:none;margin-top:1em;font-family:serif;font-size:90%;\">"
                       "<a class=pdf id=\"folder\" href=\"folder.pdf\" target=\"_blank\" tabindex=\"" +
                           Number("%d", page.tabIndex) + "\">Info: " + HtmlEscape(page.title) + "</a></li>");
  }
  WriteReplacingLine(page.file, "</ol>");
  WriteListEndMark(page.file);
  WriteReplacingLine(page.file, "");
  ++page.tabIndex;
  WriteReplacingLine(page.file, "<footer>");
  WriteReplacingLine(page.file, "<div class=mobile onclick=\"kbdHelp()\" tabindex=\"" + Number("%d", page.tabIndex) +
                                    "\" title=\"" + UiTextAnsi(AnsiTextId::VideoPageKeyboardShortcuts) +
                                    "&#10;[F1]\"><kbd class=help>?</kbd></div>");
  WriteReplacingLine(page.file, std::string("  &nbsp;<span id=\"noSleep\" style=\"display:none\" title=\"") +
                                    UiTextAnsi(AnsiTextId::PageNoSleep) +
                                    "\"><span class=nein>&#x1F6CF;&#XFE0E;</span></span>");
  WriteReplacingLine(page.file, "<hr>");
  WriteReplacingLine(page.file, std::string("<span id=\"corsWarning\">") +
                                    UiTextAnsi(AnsiTextId::VideoPageLocalSubtitles) +
                                    "<a href=\"javascript:corsWorkaround()\" title=\"" +
                                    UiTextAnsi(AnsiTextId::VideoPageBlockedSubtitles) + "\">" +
                                    UiTextAnsi(AnsiTextId::VideoPageWorkaround) + "</a></span>");
  WriteReplacingText(page.file, "<p class=copyright>" + Number("%d", entryCount) + "&nbsp;" +
                                    UiTextAnsi(AnsiTextId::VideoPageVideos) + " <i>" +
                                    UiTextAnsi(AnsiTextId::VideoPageCreatedWith) +
                                    " tavix - FFmpeg GUI (by Orvane)</i></p>");
  WriteReplacingLine(page.file, "</footer>");
  WriteReplacingLine(page.file, "");
  // Closes the div "list" that WriteBodyTop opened; the footer lies inside it.
  WriteReplacingLine(page.file, "</div>");
  WriteReplacingLine(page.file, "</body></html>");
  // The writes above are not checked one by one. A failed one has marked the file, and it comes to
  // light here as false, with the old page left in place.
  return CompleteReplacingFile(page.file);
}
