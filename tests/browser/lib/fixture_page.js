// Writes a video page the way tavix lays it out, from a plain list of items,
// with the real embedded style sheet and script. Used where running tavix.exe
// on real media would take too long (the 1,000-item benchmark).
"use strict";
const fs = require("fs");
const path = require("path");

const repo = path.resolve(__dirname, "../../..");
const thin = "\u2009";

function pickLanguage(text, german) {
  return text.replace(/@\{([^|]*)\|(.*?)\}@/gs, (all, en, de) => (german ? de : en));
}

function pageFile(name) {
  return fs.readFileSync(path.join(repo, "pages", name), "utf8");
}

function urlEncodeName(name) {
  let out = "";
  for (const byte of Buffer.from(name, "utf8")) {
    const c = String.fromCharCode(byte);
    out += /[A-Za-z0-9\-./:_~]/.test(c) ? c : "%" + byte.toString(16).toUpperCase().padStart(2, "0");
  }
  return out;
}

const escapeHtml = s => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
const strip = s => (s.lastIndexOf(".") >= 0 ? s.slice(0, s.lastIndexOf(".")) : s);
const visible = s => strip(s).replace(/¿/g, "?").replace(/[։⦂]/g, ":").replace(/⧸/g, "/").replace(/⧹/g, "\\");
const duration = s => `${Math.floor(s / 3600)}:${String(Math.floor(s / 60) % 60).padStart(2, "0")}:${String(s % 60).padStart(2, "0")}`;

// items: [{ number, name, seconds, audioLetters: ["E","D"], audioCount, subs: ["d","pl"], vtt, legend, pdf }]
function videoPage({ title = "HTML5 Media Player", german = false, items, entryCount }) {
  const L = (en, de) => (german ? de : en);
  const first = items[0];
  const lines = [];
  lines.push("<!DOCTYPE html>", "<html lang=\"zxx\">", "<head>", "<meta charset=\"utf-8\">");
  lines.push(`<script>var title="${title.replace(/\\/g, "\\\\").replace(/"/g, "\\\"").replace(/</g, "\\x3C")}";      //  ggf. anpassen (adjust if necessary)</script>`);
  lines.push("<title>&#x25b6; HTML5 Video</title>");
  lines.push("<style>", pickLanguage(pageFile("video/video_page.css"), german), "</style>");
  lines.push("<script>", pickLanguage(pageFile("video/video_page.js"), german), "</script>");
  lines.push("</head><body>", "<nav><div id=nav>");
  lines.push("<h1 id=splash><span class=icon></span> <span id=h1>HTML5 Video Page</span></h1>");
  lines.push("<h2 id=trackLang>&nbsp;</h2>");
  lines.push(`<form onsubmit="doSearch('suchfeld');return false;" onblur="closeSearch();return false;">`);
  lines.push(`<input type=search id=suchfeld list=suchliste value="" placeholder="&#x1F50D;&#xfe0f;" onblur="closeSearch();" onkeydown="if(event.key==='Escape'){event.stopPropagation();closeSearch();}">`);
  lines.push(`<input type=submit id=submit value="&#x1F50D;&#xfe0e;">`);
  lines.push(`<button type=button id=search-btn onclick="showSearch(this);return false;" title="${L("Search Title (type a keyword)", "Filmtitel-Suche (Stichwort eintippen)")}&#10;&#10;[Ctrl + [F] / [Esc]">&#x1F50D;&#xfe0e;</button>`);
  lines.push("</form><datalist id=suchliste tabindex=\"0\"></datalist>");
  lines.push(`<div id=videocont title="${L("Full screen", "Vollbild")}"><video id=videoplayer controls="controls" preload="metadata" title="" onplay="zeigLupe(false)" onpause="zeigLupe(true)" poster="${strip(urlEncodeName(first.name))}.jpg">`);
  lines.push(`<source id=mp4 src="${urlEncodeName(first.name)}" type="video/mp4">${L("  Update your browser!", "  Veralteter Browser!")}</video>`);
  const dual = first.audioCount >= 2 ? `<span id=toggleAudio class=btLangCyan onclick="toggleAudio();event.stopPropagation();" title="Audio-Sprache&#10;[A]"></span>` : "";
  lines.push(`<p><span id=trackname onclick="play();setTrackFocus();toggleFullScreen();" title="&#x25B6;&#xFE0F; &#x1F5B5;&#xFE0F;">&#x25b6;&#xfe0e; ${escapeHtml(visible(first.name))}${dual}</span><span class=downloadFilm title="${L("Download this film (patience", "Diesen Film herunterladen (Geduld")}&hellip;)&#10;[D]" onclick="downloadFilm()"></span></p>`);
  lines.push("<noscript>JavaScript!<br></noscript>", "</div></nav>", "<div id=\"list\">", "<ol>");
  let tab = 0;
  for (const item of items) {
    tab++;
    const n = item.number, id = String(n).padStart(3, "0");
    const base = strip(item.name);
    const timed = item.seconds >= 1 && item.seconds < 32400;
    const subs = (item.subs || []).map(s => s + thin).join("");
    const audio = (item.audioLetters || []).map(s => s + thin).join("");
    lines.push("<li>");
    lines.push(`<a id="${id}" tabindex="${tab}" href="${urlEncodeName(item.name)}"`);
    lines.push(`data-vtt="${item.vtt ? urlEncodeName(base + ".vtt") : ""}"`);
    if (timed) lines.push(`title="${L("Duration", "Dauer")} = ${duration(item.seconds)}&#10;[ T ]"`);
    lines.push(`data-audio="${audio}"`, `data-subs="${subs}"`);
    lines.push(`onclick="tr(this);return false;">${escapeHtml(visible(item.name))}</a>`);
    if (timed) lines.push(`<span class=duration>[${duration(item.seconds)}]</span>`);
    let tail = "";
    if (audio) tail += `<span class=AL>${audio}</span>`;
    if (subs) tail += `<span class=CC>${subs}</span>`;
    if (item.audioCount >= 2) tail += "<span class=\"btLangCyan bgn audioLang\"></span>";
    if (tail) lines.push(tail);
    if (item.legend !== undefined) {
      tab++;
      lines.push(`&nbsp;<a href="javascript:toggleID('legend${n}')" tabindex="${tab}">`, "    <span class=sw></span></a>",
        `<div class=legend id="legend${n}">`, `<p>${item.legend}</p>`, "</div>");
    }
    if (item.pdf) {
      tab++;
      lines.push(`<a class=pdf href="${urlEncodeName(base + ".pdf")}" target="blank" title="${escapeHtml(base)}" tabindex="${tab}">&nbsp;</a>`);
    }
    lines.push("</li>", "");
  }
  lines.push("</ol>", "");
  tab++;
  lines.push("<footer>", `<div class=mobile onclick="kbdHelp()" tabindex="${tab}" title="${L("Kebyoard shortcuts", "Tastaturbedienung")}&#10;[F1]"><kbd class=help>?</kbd></div>`);
  lines.push(`  &nbsp;<span id=noSleep style="display:none" title="x"><span class=nein>&#x1F6CF;&#XFE0E;</span></span>`, "<hr>");
  lines.push(`<span id=corsWarning>${L("Local file: movie subtitles may be blocked by browser: ", "Lokale Datei: Film-Untertitel ggf. von Browser blockiert: ")}<a href="javascript:corsWorkaround()" title="x">${L("Workaround", "Ausweg")}</a></span>`);
  lines.push(`<p class=copyright>${entryCount || items.length}&nbsp;${L("videos.", "Videos.")} <i>${L("Created with", "Erstellt mit")} tavix</i></p></footer>`, "", "</div>", "</body></html>");
  return "\uFEFF" + lines.join("\r\n") + "\r\n";
}

module.exports = { videoPage, pickLanguage, urlEncodeName };
