/*
 * Starts the audio page of a folder and writes everything that comes before its first track.
 * BeginAudioPage first puts the companion files into the folder and fetches the title, then opens
 * the new page and runs the head, overlay, search and header writers in the order of the finished
 * HTML. Each writer appends to the same ReplacingFile, so their order is the order on the page.
 * The elements left open at the end are closed by EndAudioPage after the tracks have been written.
 */
#include "pages/audio/audio_page_writer.h"

#include "core/files.h"
#include "core/text.h"
#include "core/ui_text.h"
#include "pages/audio/companion_files.h"
#include "pages/common/html_text.h"
#include "pages/common/name_forms.h"
#include "pages/common/page_head.h"
#include "pages/common/page_title.h"
#include "pages/common/replaced_file.h"

namespace {

// The icon is held in the page itself as a data address, so the folder needs no icon file.
const char kFavicon[] =
    "<link rel=\"shortcut icon\" href=\"data:image/svg+xml;base64,"
    "PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHZpZXdCb3g9IjAgMCAxMjAgNjAiPjxnIGZpbGw9"
    "IiMwMDQ0ODgiPjxjaXJjbGUgY3g9IjQiIGN5PSIzMCIgcj0iNCIvPjxjaXJjbGUgY3g9IjExNiIgY3k9IjMwIiByPSI0"
    "Ii8+PHJlY3QgeD0iMTIiIHk9IjIyIiB3aWR0aD0iNiIgaGVpZ2h0PSIxNiIgcng9IjMiLz48cmVjdCB4PSIyMyIgeT0i"
    "MTIiIHdpZHRoPSI2IiBoZWlnaHQ9IjM2IiByeD0iMyIvPjxyZWN0IHg9IjM0IiB5PSI0IiB3aWR0aD0iNiIgaGVpZ2h0"
    "PSI1MiIgcng9IjMiLz48cmVjdCB4PSI0NSIgeT0iMTYiIHdpZHRoPSI2IiBoZWlnaHQ9IjI4IiByeD0iMyIvPjxyZWN0"
    "IHg9IjU2IiB5PSI4IiB3aWR0aD0iNiIgaGVpZ2h0PSI0NCIgcng9IjMiLz48cmVjdCB4PSI2NyIgeT0iMjAiIHdpZHRo"
    "PSI2IiBoZWlnaHQ9IjIwIiByeD0iMyIvPjxyZWN0IHg9Ijc4IiB5PSIyIiB3aWR0aD0iNiIgaGVpZ2h0PSI1NiIgcng9"
    "IjMiLz48cmVjdCB4PSI4OSIgeT0iMTQiIHdpZHRoPSI2IiBoZWlnaHQ9IjMyIiByeD0iMyIvPjxyZWN0IHg9IjEwMCIg"
    "eT0iMjQiIHdpZHRoPSI2IiBoZWlnaHQ9IjEyIiByeD0iMyIvPjwvZz48L3N2Zz4=\">";

// An HTML comment for whoever opens the page in an editor; the browser doesn't show it. The
// special characters are spelled as UTF-8 bytes, which keeps them independent of the encoding this
// source is compiled with and matches the byte order mark at the start of the page.
const char kFolderEditorNote[] =
    "<!--\r\n"
    "IMPORTANT: in filenames use\r\n"
    "\xC2\xBF instead of ? or \xEF\xBC\x9F (U+FF1F)\r\n"
    "\xD6\x89 (U+0589) instead of : (recommended)\r\n"
    "\xE2\xA6\x82 (U+2982) instead of : (not recommended)\r\n"
    "\xE2\xA7\xB8 (U+29F8) instead of / (recommended)\r\n"
    "\xE2\xA7\xB9 (U+29F9) instead of \\ (recommended)\r\n"
    "\xC2\xBF and \xD6\x89 are replaced automatically on the page\r\n"
    "\xE2\x92\xBC (G) = Grundanforderung / Basic requirement\r\n"
    "\xE2\x92\xBA (E) = Erweiterte Anforderung / Advanced requirement\r\n"
    "-->";

// Writes the head and opens the body. The style and script texts are copied into the page, so it
// does not load them from separate files.
void WriteHead(ReplacingFile& page, const std::string& title) {
  WritePageHeadStart(page, "HTML5 Audio Page", "tavix - FFmpeg GUI, by Orvane", "#005780");
  WriteReplacingLine(page, kFavicon);
  // The title gets a script element of its own ahead of the embedded scripts, so the variable
  // exists by the time they run. It stands between double quotes in script code, which is why it
  // goes through TitleScriptText and not HtmlEscape.
  WriteReplacingLine(page, "<script>var title=\"" + TitleScriptText(title) +
                               "\";      //  ggf. anpassen (adjust if necessary)</script>");
  WriteReplacingLine(page, kFolderEditorNote);
  WriteReplacingLine(page, "<title>&#x25b6; HTML5 Audio</title>");
  WriteReplacingLine(page, "<style>");
  WriteEmbeddedPageText(page, "pages/audio/audio_page.css");
  WriteReplacingLine(page, "</style>");
  WriteReplacingLine(page, "<script>");
  // The three texts share one script element and run in this order, so top-level code in a later
  // one can use what an earlier one has set up.
  WriteEmbeddedPageText(page, "pages/common/control_names.js");
  WriteEmbeddedPageText(page, "pages/common/list_search.js");
  WriteEmbeddedPageText(page, "pages/audio/audio_page.js");
  WriteReplacingLine(page, "</script>");
  WriteReplacingLine(page, "</head><body>");
}

// Writes the cover layer and the video player that lie outside the track list. The video container
// starts hidden; viStop() is bound to its close button.
void WriteOverlays(ReplacingFile& page) {
  WriteReplacingLine(page, "<div id=\"lp\" class=\"lp\" onclick=\"toggleCover()\"><button class=\"btClose\">&#x2573;</button></div>\r\n");
  WriteReplacingLine(page, "<div id=\"videocont\" style=\"display:none\">");
  WriteReplacingLine(page, "<button class=\"btClose\" title=\"[Esc]\" onclick=\"viStop()\">&#x2573;</button>");
  WriteReplacingLine(page, "<video id=\"videoplayer\" controls>");
  // Both sources name the page itself instead of a film, since no video has been chosen when the
  // page loads. The ids let a script address each source by its type.
  WriteReplacingLine(page, "<source id=\"mp4\" src=\"_audio.html\" type=\"video/mp4\">");
  WriteReplacingLine(page, "<source id=\"webm\" src=\"_audio.html\" type=\"video/webm\">");
  WriteReplacingLine(page, "<track id=\"vtt\" label=\"Standard\" kind=\"captions\" default src=\"data:text/vtt;base64,V0VCVlRUCgo=\">");
  WriteReplacingLine(page, "</video>");
  WriteReplacingLine(page, "</div>\r\n");
}

// Writes the search form and the box with the CD mode and track buttons. The handler returns
// false, so pressing Enter runs doSearch without the browser submitting the form and reloading the
// page.
void WriteSearchAndCdBox(ReplacingFile& page) {
  WriteReplacingLine(page, "<form onsubmit=\"doSearch('suchfeld');return false;\">");
  // The field starts hidden and is shown through the search button. Escape closes it and goes no
  // further, so key handlers higher up in the page don't also act on it.
  WriteReplacingLine(page, "<input type=\"search\" id=\"suchfeld\" list=\"suchliste\" value=\"\" placeholder=\"&#x1F50D;&#xfe0f;\" style=\"display:none\" onblur=\"closeSearch()\" onkeydown=\"if(event.key==='Escape'){closeSearch();event.stopPropagation();event.preventDefault();}\">");
  WriteReplacingLine(page, "<input type=\"submit\" id=\"submit\" value=\"&#x1F50D;&#xfe0e;\" style=\"display:none\">");
  WriteReplacingLine(page, "<button type=\"button\" id=\"search-btn\" onclick=\"showSearch(this)\" title=\"Audiotitel-Suche (Stichwort eintippen)&#10;&#10;[Ctrl + [F] / [Esc]\">&#x1F50D;&#xfe0e;</button>");
  WriteReplacingLine(page, "</form>");
  // Written empty; the field above refers to it by id for its suggestions.
  WriteReplacingLine(page, "<datalist id=\"suchliste\"></datalist>\r\n");
  WriteReplacingLine(page, std::string("<div id=\"CDcheck\" title=\"[F8]=") +
                               UiTextAnsi(AnsiTextId::AudioPageCdMode) + "\">");
  WriteReplacingLine(page, "<label for=\"CD\"><span class=\"CD\"></span></label>");
  WriteReplacingLine(page, "<input type=\"checkbox\" class=\"checkbox\" id=\"CD\" name=\"CD\" onclick=\"toggleCD()\"><br class=\"CDbr\">");
  WriteReplacingLine(page, std::string("<button onclick=\"prevTrack()\" title=\"[B] = ") +
                               UiTextAnsi(AnsiTextId::AudioPagePreviousTrack) + "\"><span class=\"btPrev\"></span></button>");
  WriteReplacingLine(page, std::string("<button onclick=\"nextTrack()\" title=\"[N] = ") +
                               UiTextAnsi(AnsiTextId::AudioPageNextTrack) + "\"><span class=\"btNext\"></span></button>");
  WriteReplacingLine(page, "</div>\r\n");
}

// Writes the cover, the player and the track name, then opens main, the column div and the ordered
// list. Those three stay open for the track items, so nothing may be written between this and the
// items that doesn't belong inside a list.
void WriteHeader(ReplacingFile& page, const std::wstring& folder, const std::wstring& firstName) {
  WriteReplacingLine(page, std::string("<nav id=\"header\" title=\"") +
                               UiTextAnsi(AnsiTextId::AudioPageShowCover) + "\">");
  WriteReplacingLine(page, "<table><tr><td>");
  const char* cover = "<img id=\"cover\" src=\"folder.jpg\" alt=\"Cover (Symbol)\" onerror=\"imgFallback(this)\">";
  // With a folder.pdf present the cover becomes a link to it; otherwise the image stands alone.
  // This is decided when the page is written, so a PDF added later needs a new page.
  if (PathExists(folder + L"folder.pdf")) {
    WriteReplacingLine(page, std::string("<a class=\"imgLink\" href=\"folder.pdf\" target=\"_blank\" title=\"") +
                                 UiTextAnsi(AnsiTextId::AudioPageInfoPdf) +
                                 "\">" + cover + "</a>");
  } else {
    WriteReplacingLine(page, cover);
  }
  WriteReplacingLine(page, "</td><td>");
  WriteReplacingLine(page, "<h1 id=\"h1\" onclick=\"toggleCover();event.stopPropagation();\">HTML5 Audio</h1>");
  // Encoded once and used for all four sources below.
  const std::string source = UrlEncodeName(firstName);
  WriteReplacingLine(page,
                     "<audio id=\"audioplayer\" controls preload=\"metadata\" title=\"[F8]=CD-Mode&#10;&#10;"
                     "[B]/[N]=Track&#10;&#10;[P] [K]=Play/Pause&#10;&#10;[&larr;] [&rarr;] / [J] [L] "
                     "Navigate &#xb1; 10 Sec.&#10;&#10;[8][9] Volume -/+&#10;&#10;[M] Mute&#10;&#10;"
                     "[S]/[Esc]=Stop&#10;&#10;[T]=Display Time\">");
  // All four sources point to the same file and differ only in the declared type. The browser goes
  // through them in order and passes over types it can't play, so one of them can fit whichever
  // audio kind the first entry is. A failed load clears the console.
  WriteReplacingLine(page, "<source id=\"m4a\" src=\"" + source + "\" type=\"audio/mp4\" onerror=\"console.clear()\">");
  WriteReplacingLine(page, "<source id=\"mp3\" src=\"" + source + "\" type=\"audio/mpeg\" onerror=\"console.clear()\">");
  WriteReplacingLine(page, "<source id=\"opus\" src=\"" + source + "\" type=\"audio/ogg\" onerror=\"console.clear()\">");
  WriteReplacingLine(page, "<source id=\"ogg\" src=\"" + source + "\" type=\"audio/ogg\" onerror=\"console.clear()\">");
  WriteReplacingLine(page, "HTML5-Browser required.");
  WriteReplacingLine(page, "</audio><br>");
  // Takes the extension off first, then restores the reserved characters. Escaping comes last, at
  // the point of output, because a restored character may itself need it inside the value
  // attribute.
  const std::string shown = RestoreReservedCharacters(StripExtension(WideToUtf8Text(firstName)));
  WriteReplacingLine(page,
                     "<input type=\"text\" id=\"trackname\" size=\"80\" readonly title=\"&#x25b6;&#xfe0e; / "
                     "&#x23f8;&#xfe0e;&#10;&#10;[K]\" value=\"&#x25b6; " + HtmlEscape(shown) + "\" onclick=\"play()\">");
  WriteReplacingLine(page, "</td></tr></table>");
  WriteReplacingLine(page, "</nav>");
  WriteReplacingLine(page, "<main id=main>");
  WriteReplacingLine(page, "<div id=spalten>");
  WriteReplacingLine(page, "<ol>");
}

// The script for dummy audio files is written only when the folder holds a PDF or DOCX document,
// the kinds a dummy track may stand for. The title file and the ZIP script are requested for every
// folder.
void WriteCompanionFiles(const std::wstring& folder) {
  if (AnyFileMatches(folder + L"*.pdf") || AnyFileMatches(folder + L"*.docx"))
    WriteDummyAudioScript(folder);
  WriteTrackTitleIni(folder);
  WriteZipScript(folder);
}

}  // namespace

// The title is read before the new page is begun, while the old page is still the one at this
// path. The window is passed on because the user may have to be asked for a title.
ReplacingFile BeginAudioPage(HWND window, const std::wstring& folder, const std::wstring& firstName) {
  WriteCompanionFiles(folder);
  const std::wstring pagePath = folder + L"_audio.html";
  const std::string title = ReadPageTitle(window, pagePath);
  ReplacingFile page = BeginReplacingFile(pagePath);
  // The empty page goes straight back to the caller, with no call in between that could change the
  // last error.
  if (!page) return page;
  // The UTF-8 byte order mark has to be the very first bytes of the file, so it comes before the
  // head.
  WriteReplacingText(page, "\xEF\xBB\xBF");
  WriteHead(page, title);
  WriteOverlays(page);
  WriteSearchAndCdBox(page);
  WriteHeader(page, folder, firstName);
  return page;
}
