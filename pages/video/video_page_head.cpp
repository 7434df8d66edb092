// The page from its first byte to the list's opening.
#include "core/files.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "jobs/media_probes.h"
#include "pages/common/html_text.h"
#include "pages/common/name_forms.h"
#include "pages/common/page_head.h"
#include "pages/common/page_title.h"
#include "pages/common/replaced_file.h"
#include "pages/video/companion_files.h"
#include "pages/video/media_extraction.h"
#include "pages/video/video_page.h"

namespace {

// Carried in the page as a data URL, so no icon file is needed beside it.
constexpr const char* kClapperboardIcon =
    "data:image/svg+xml;base64,"
    "PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHZpZXdCb3g9IjAgMCA2NCA2NCI+PHJlY3QgeD0i"
    "NiIgeT0iMjQiIHdpZHRoPSI1MiIgaGVpZ2h0PSIzNCIgcng9IjMiIGZpbGw9IiMwMGM4ZTYiLz48cGF0aCBkPSJNNiAx"
    "NGw1MC04IDIgMTAtNTAgOHoiIGZpbGw9IiNmZmYiLz48cGF0aCBkPSJNMTQgMTNsNiA5TTI2IDExbDYgOU0zOCA5bDYg"
    "OSIgc3Ryb2tlPSIjMDBjOGU2IiBzdHJva2Utd2lkdGg9IjQiLz48cGF0aCBkPSJNMjYgMzJ2MThsMTYtOXoiIGZpbGw9"
    "IiNmZmYiLz48L3N2Zz4=";

void WriteHead(ReplacingFile& page, const std::string& title) {
  WritePageHeadStart(page, "HTML5 Video Page", "tavix - FFmpeg GUI (by Orvane)", "#0080cc");
  WriteReplacingLine(page, std::string("<link rel=\"shortcut icon\" href=\"") + kClapperboardIcon + "\">");
  WriteReplacingLine(page, "<script>");
  // ReadPageTitle reads the title back from this line when the page is made again, so the form var
  // title="..." has to stay as it reads it. The escaping in TitleScriptText keeps a quote in the
  // title from ending the string.
  WriteReplacingLine(page, "var title=\"" + TitleScriptText(title) +
                               "\";      //  ggf. anpassen (adjust if necessary)");
  WriteReplacingLine(page, "</script>");
  // The hints go into an HTML comment for people who open the source. The "--" of the browser
  // switches does no harm there, but a hint containing "-->" would end the comment and show the
  // rest on the page.
  WriteReplacingLine(page, "<!--");
  WriteReplacingLine(page, "##########################################################");
  for (const std::string& hint : BrowserHintLines()) WriteReplacingLine(page, "# " + hint);
  WriteReplacingLine(page, "##########################################################");
  WriteReplacingLine(page, "IMPORTANT: in filenames use");
  // The characters are spelled as UTF-8 bytes, matching the page's encoding whatever the compiler
  // takes the source file for.
  WriteReplacingLine(page, "  \xC2\xBF instead of ? (or the fullwidth question mark U+FF1F)");
  WriteReplacingLine(page, "  \xD6\x89 U+0589 instead of : (recommended)");
  WriteReplacingLine(page, "  \xE2\xA6\x82 U+2982 instead of : (not recommended)");
  WriteReplacingLine(page, "  \xE2\xA7\xB8 U+29F8 instead of / (recommended)");
  WriteReplacingLine(page, "  \xE2\xA7\xB9 U+29F9 instead of \\ (recommended)");
  WriteReplacingLine(page, "  \xC2\xBF and \xD6\x89 are replaced automatically in the page.");
  WriteReplacingLine(page, "-->");
  WriteReplacingLine(page, "<title>&#x25b6; HTML5 Video</title>");
  WriteReplacingText(page, "<style>");
  WriteEmbeddedPageText(page, "pages/video/video_page.css");
  WriteReplacingLine(page, "</style>");
  // The three scripts share one element and run in this order, so code that runs at load can use
  // only what stands before it or in its own text. A syntax error in one of them stops all three,
  // and the text "</script>" inside any would end the element early.
  WriteReplacingText(page, "<script>");
  WriteEmbeddedPageText(page, "pages/common/control_names.js");
  WriteEmbeddedPageText(page, "pages/common/list_search.js");
  WriteEmbeddedPageText(page, "pages/video/video_page.js");
  WriteReplacingLine(page, "</script>");
  WriteReplacingLine(page, "</head><body>");
}

// Leaves the div "list" and its ol open for the items; FinishVideoPage closes both.
void WriteBodyTop(HWND window, ReplacingFile& page, const std::wstring& folder,
                  const std::wstring& firstName) {
  const std::string url = UrlEncodeName(firstName);
  WriteReplacingLine(page, "<nav><div id=nav>");
  WriteReplacingLine(page, "<h1 id=\"splash\"><span class=\"icon\"></span> <span id=\"h1\">HTML5 Video Page</span></h1>");
  WriteReplacingLine(page, "<h2 id=trackLang>&nbsp;</h2>");
  // Returning false keeps the submit from reloading the page, so the search runs in place.
  WriteReplacingLine(page, "<form onsubmit=\"doSearch('suchfeld');return false;\" onblur=\"closeSearch();return false;\">");
  WriteReplacingLine(page,
                     "<input type=\"search\" id=\"suchfeld\" list=\"suchliste\" value=\"\" "
                     "placeholder=\"&#x1F50D;&#xfe0f;\" onblur=\"closeSearch();\" "
                     "onkeydown=\"if(event.key==='Escape'){event.stopPropagation();closeSearch();}\">");
  WriteReplacingLine(page, "<input type=\"submit\" id=\"submit\" value=\"&#x1F50D;&#xfe0e;\">");
  WriteReplacingLine(page, std::string("<button type=\"button\" id=\"search-btn\" onclick=\"showSearch(this);return false;\" title=\"") +
                               UiTextAnsi(AnsiTextId::VideoPageSearchTitle) +
                               "&#10;&#10;[Ctrl + [F] / [Esc]\">&#x1F50D;&#xfe0e;</button>");
  WriteReplacingLine(page, "</form>");
  WriteReplacingLine(page, "<datalist id=\"suchliste\" tabindex=\"0\"></datalist>");
  WriteReplacingLine(page, std::string("<div id=\"videocont\" title=\"") + UiTextAnsi(AnsiTextId::VideoPageFullScreen) + "\">");
  // The poster's address is the encoded video name with its ending exchanged, clip.mp4 giving
  // clip.jpg. That is the file ExtractPoster makes, so the two must keep the same naming.
  WriteReplacingLine(page, "<video id=\"videoplayer\" controls=\"controls\" preload=\"metadata\" title=\"\" "
                           "onplay=\"zeigLupe(false)\" onpause=\"zeigLupe(true)\" poster=\"" +
                               StripExtension(url) + ".jpg\">");
  WriteReplacingLine(page, "<source id=\"mp4\" src=\"" + url + "\" type=\"video/mp4\">" +
                               UiTextAnsi(AnsiTextId::VideoPageOldBrowser));
  WriteReplacingLine(page, "</video>");
  WriteReplacingLine(page, "</div>");
  std::string trackName =
      "<p><span id=\"trackname\" onclick=\"play();setTrackFocus();toggleFullScreen();\" "
      "title=\"&#x25B6;&#xFE0F; &#x1F5B5;&#xFE0F;\">&#x25b6;&#xfe0e; " +
      HtmlEscape(VisibleText(folder, firstName));
  // The button appears from two audio streams on, the same limit as for the mark in VideoItemText.
  // It lies inside the track name's span, so its click must not travel on: the span's own handler
  // would start playback and switch to full screen.
  if (ProbeStreams(window, "Audio: ", folder + firstName).count >= 2)
    trackName += "<span id=\"toggleAudio\" class=\"btLangCyan\" "
                 "onclick=\"toggleAudio();event.stopPropagation();\" title=\"Audio-Sprache&#10;[A]\"></span>";
  WriteReplacingLine(page, trackName + "</span>");
  // Ends the paragraph that the track name's text opened.
  WriteReplacingLine(page, std::string("<span class=\"downloadFilm\" title=\"") +
                               UiTextAnsi(AnsiTextId::VideoPageDownloadFilm) +
                               "&hellip;)&#10;[D]\" onclick=\"downloadFilm()\"></span></p>");
  WriteReplacingLine(page, "<noscript>JavaScript!<br></noscript>");
  WriteReplacingLine(page, "</div></nav>");
  WriteReplacingLine(page, "<div id=\"list\">");
  WriteReplacingLine(page, "<ol>");
}

}  // namespace

// The companion files come first and do not depend on the page: they stay even when the page file
// cannot be opened.
VideoPage WriteVideoPage(HWND window, const std::wstring& folder, const std::wstring& firstName) {
  ExtractWebVtt(window, folder + firstName);
  ExtractPoster(window, folder + firstName);
  WriteVideoCompanionFiles(folder);
  VideoPage page;
  page.folder = folder;
  const std::wstring pagePath = folder + L"_video.html";
  // Read while no new file is open yet, since this may wait for the user in the title dialog.
  page.title = ReadPageTitle(window, pagePath);
  page.file = BeginReplacingFile(pagePath);
  // Nothing else is called after the failed opening, so GetLastError still holds its reason for
  // the caller.
  if (!page) return page;
  // The UTF-8 byte-order mark has to be the very first bytes of the file, ahead of all that
  // WriteHead writes.
  WriteReplacingText(page.file, "\xEF\xBB\xBF");
  WriteHead(page.file, page.title);
  WriteBodyTop(window, page.file, folder, firstName);
  // tabIndex is still 0, as the controls above are not counted, so the first video's link gets 1.
  return page;
}
