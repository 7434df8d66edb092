"use strict";
// Player for the video page: the list below the video plays on click, the
// keyboard drives playback, subtitles are loaded per item. No library.
// Visible texts come as @{English|Deutsch}@ pairs; the page writer keeps one.

var searchActive = false;
var searchEnabled = true;
var subsHere = false;
var currentTrackID = 0;
var lastTrackID = 0;
var vttErrors = 0;
var currentVtt = "";
var wakelock = null;
var itemIDs = [];        // numbers of the items on the page, ascending (ids have gaps)
var announceTimer = 0;

var langIds = ["vtt", "vttFr", "vttDe", "vttGsw", "vttEn", "vttIt", "vttEs", "vttPt", "vttNl", "vttRu", "vttUk"];

// Language codes: https://www.loc.gov/standards/iso639-2/php/code_list.php
var isoLangs = {
  "de": { name: "German", nativeName: "Deutsch" },
  "ger": { name: "German", nativeName: "Deutsch" },
  "deu": { name: "German", nativeName: "Deutsch" },
  "gsw": { name: "Swiss German", nativeName: "Schwyzerdütsch" },
  "fr": { name: "French", nativeName: "Français" },
  "fre": { name: "French", nativeName: "Français" },
  "fra": { name: "French", nativeName: "Français" },
  "en": { name: "English", nativeName: "English" },
  "eng": { name: "English", nativeName: "English" },
  "it": { name: "Italian", nativeName: "Italiano" },
  "ita": { name: "Italian", nativeName: "Italiano" },
  "es": { name: "Spanish", nativeName: "Español" },
  "spa": { name: "Spanish", nativeName: "Español" },
  "pt": { name: "Portuguese", nativeName: "Português" },
  "por": { name: "Portuguese", nativeName: "Português" },
  "nl": { name: "Dutch", nativeName: "Nederlands" },
  "dut": { name: "Dutch", nativeName: "Nederlands" },
  "uk": { name: "Ukranian", nativeName: "Українська мова" },
  "ukr": { name: "Ukranian", nativeName: "Українська мова" },
  "ru": { name: "Russian", nativeName: "Русский" },
  "rus": { name: "Russian", nativeName: "Русский" }
};

// Subtitle letters of an item's data-subs (tokens ended by a thin space).
var subLetters = {
  "d": { id: "vttDe", lang: "de" },
  "f": { id: "vttFr", lang: "fr" },
  "e": { id: "vttEn", lang: "en" },
  "s": { id: "vttEs", lang: "es" },
  "i": { id: "vttIt", lang: "it" },
  "p": { id: "vttPt", lang: "pt" },
  "n": { id: "vttNl", lang: "nl" },
  "u": { id: "vttUk", lang: "uk" },
  "r": { id: "vttRu", lang: "ru" }
};

// Shown in place of a subtitle file the browser refuses to load.
var warningVtt = "data:text/vtt;base64,77u/V0VCVlRUCgowMDowMDowMC4xMDAgLS0+IDAwOjAxOjAwLjAwMApCcm93c2VyIGlzIGJsb2NraW5nIGxvY2FsIFZUVCBzdWJ0aXRsZSEKV29ya2Fyb3VuZDogVXNlIGEgd2Vic2VydmVyLgrimqAKQnJvd3NlciBibG9ja2llcnQgbG9rYWxlIFZUVC1VbnRlcnRpdGVsIQpBdXN3ZWc6IEJlbnV0emUgZWluZW4gV2Vic2VydmVyLgo=";

var vttErrorHeader = "@{<h3 style='color:#a00'>ERROR</h3>Local VTT subtitles cannot be loaded.\nStart the page via <code>_START.cmd</code> or use this workaround if you need subtitles:</p>|<h3 style='color:#a00'>FEHLER</h3><p>Lokale VTT-Untertitel können nicht geladen werden.\nStarte die Seite via <code>_START.cmd</code> oder nimm diesen Ausweg, falls du Untertitel benötigst:</p>}@";

function byId(id) { return document.getElementById(id); }
function video() { return byId("videoplayer"); }

function pad3(s) {
  s = String(s);
  while (s.length < 3) s = "0" + s;
  return s;
}

function currentItemId() { return pad3(String(currentTrackID)); }

// A legend box shown or hidden, and its link telling so.
function showLegendBox(legend, shown) {
  legend.style.display = shown ? "block" : "none";
  var link = legend.previousElementSibling;
  if (link && link.getAttribute("aria-controls") === legend.id) link.setAttribute("aria-expanded", shown ? "true" : "false");
}

function hidelegends(but) {
  var wasOpen = false;
  for (var i = 0; i <= 998; i++) {
    var legend = byId("legend" + i);
    if (!legend || legend.id === but) continue;
    if (legend.style.display === "block") {
      wasOpen = true;
      showLegendBox(legend, false);
    }
  }
  return wasOpen;
}

function scrollView(id) {
  var link = byId(id) || byId("000");
  if (!link) return;
  link.scrollIntoView({ block: "start" });
  link.focus({ preventScroll: true });
}

function showLegend(id) {
  if (!byId(id)) id = "000";
  var legend = byId("legend" + (id.replace(/^0+/, "") || "0"));
  if (legend) showLegendBox(legend, legend.style.display !== "block");
  scrollView(id);
}

function toggleID(id) {
  hidelegends(id);
  var legend = byId(id);
  if (!legend) return;
  if (legend.style.display !== "block") {
    showLegendBox(legend, true);
    setTimeout(function () { scrollView(pad3(id.replace(/\D/g, ""))); }, 33);
  } else {
    showLegendBox(legend, false);
    setTrackFocus();
  }
}

function inFullScreenMode() {
  return !!(document.fullscreen || document.fullscreenElement || document.webkitFullscreenElement);
}

function noFullscreen() {
  if (!inFullScreenMode()) return;
  if (document.exitFullscreen) document.exitFullscreen().catch(function () {});
  else if (document.webkitExitFullscreen) document.webkitExitFullscreen();
}

function toggleFullScreen() {
  var v = video();
  if (!v.requestFullscreen && !v.webkitRequestFullscreen) {
    console.log("Fullscreen API is not supported");
    return;
  }
  if (inFullScreenMode()) noFullscreen();
  else if (v.requestFullscreen) v.requestFullscreen().catch(function (err) { console.log(err); });
  else v.webkitRequestFullscreen();
}

function toggleTime() {
  var markers = document.querySelectorAll(".duration, .CC, .AL");
  for (var i = 0; i < markers.length; i++) markers[i].classList.toggle("hidden");
}

// A short blink as key feedback. Made by opacity: a hidden list would take
// the focus from its item (to the page itself), and display would lose the
// list's scroll position.
function kpress() {
  var v = video(), list = byId("list");
  v.style.opacity = "0";
  list.style.opacity = "0";
  setTimeout(function () { v.style.opacity = ""; list.style.opacity = ""; }, 22);
}

function setTrackFocus() {
  if (inFullScreenMode()) return;
  var link = byId(currentItemId());
  if (link) link.focus();
}

function lockWakeState() {
  if (!("wakeLock" in navigator)) return;
  if (wakelock && !wakelock.released) return;  // still held
  var noSleep = byId("noSleep");
  navigator.wakeLock.request("screen").then(function (lock) {
    wakelock = lock;
    console.log("Screen wakeLock:", lock.released ? "released" : "active");
    if (noSleep) noSleep.style.display = "inline";
    lock.addEventListener("release", function () { if (noSleep) noSleep.style.display = "none"; });
  }).catch(function (err) {
    console.log("Screen wakeLock FAILED:", err.message);
    if (noSleep) noSleep.style.display = "none";
  });
}

function play() {
  var v = video();
  if (v.paused) v.play().catch(function (err) { console.log(err); });
  else v.pause();
}

function hideSplash() {
  byId("splash").style.display = "none";
  byId("trackLang").style.display = "none";
}

function itemLinks() {
  var links = [], all = document.querySelectorAll("#list li > a[id]");
  for (var i = 0; i < all.length; i++)
    if (/^\d{3,}$/.test(all[i].id)) links.push(all[i]);
  return links;
}

function check4subs(links) {
  var count = 0;
  links = links || itemLinks();
  for (var i = 0; i < links.length; i++)
    if (links[i].getAttribute("data-subs") || links[i].getAttribute("data-vtt")) count++;
  return count;
}

function supportsAudioTracks() {
  return typeof video().audioTracks !== "undefined";
}

function getNativeName(code) {
  var entry = isoLangs[String(code).toLowerCase()];
  return entry ? entry.nativeName : "Standard";
}

function loadVTT(track, url) {
  fetch(url).then(function (response) {
    if (!response.ok) throw new Error(response.status + " " + response.statusText);
    return response.text();
  }).then(function (text) {
    track.src = URL.createObjectURL(new Blob([text], { type: "text/vtt" }));
  }).catch(function (err) {
    console.log("Fehler beim Laden von " + url + ":", err);
    track.src = warningVtt;
    if (vttErrors < 1) corsWorkaround(vttErrorHeader);
    vttErrors++;
  });
}

function setLang(id, src, lang) {
  var track = document.createElement("track");
  track.id = id;
  loadVTT(track, src.replace(/\.vtt$/i, "") + "." + lang + ".vtt");
  track.setAttribute("type", "text/vtt");
  track.lang = lang;
  track.srclang = lang;
  track.kind = "captions";
  track.label = getNativeName(lang);
  addTrack(track);
}

// Tracks go after the sources and the tracks before them, ahead of the fallback text.
function addTrack(track) {
  var v = video(), tracks = v.getElementsByTagName("track");
  var after = tracks.length ? tracks[tracks.length - 1] : byId("mp4");
  v.insertBefore(track, after ? after.nextSibling : v.firstChild);
}

function setCC(cc, defVtt) {
  var v = video();
  for (var i = 0; i < langIds.length; i++) {
    var old = byId(langIds[i]);
    if (!old) continue;
    if (old.src.indexOf("blob:") === 0) URL.revokeObjectURL(old.src);
    old.remove();
  }
  var base = "";
  if (defVtt) {
    var vtt = document.createElement("track");
    vtt.id = "vtt";
    vtt.label = "@{Default|Standard}@";
    vtt.src = defVtt;
    vtt.kind = "captions";
    vtt.default = true;
    vtt.setAttribute("type", "text/vtt");
    vtt.addEventListener("error", function () {
      console.clear();
      vtt.src = warningVtt;
    }, { once: true });
    addTrack(vtt);
    base = vtt.src;
  } else {
    // No default subtitles: the language files are named after the video.
    var source = byId("mp4");
    if (source && source.src) base = source.src.replace(/\.[^.\/]*$/, "") + ".vtt";
  }
  var tokens = String(cc || "").split("\u2009");
  for (var t = 0; t < tokens.length; t++) {
    var letter = subLetters[tokens[t].trim()];
    if (letter && base && !byId(letter.id)) setLang(letter.id, base, letter.lang);
  }
  if (defVtt) {
    var def = byId("vtt");
    def.default = true;
    if (navigator.userAgent.indexOf("Firefox/") >= 0) def.track.mode = "showing";
  }
  var tracks = v.querySelectorAll("track");
  for (var k = 0; k < tracks.length; k++) {
    (function (track) {
      track.oncuechange = function () { cueChange(track); };
    })(tracks[k]);
  }
}

function announceVTT(msg) {
  var line = byId("trackLang");
  line.textContent = msg;
  announce(msg);
  line.style.display = "block";
  clearTimeout(announceTimer);
  announceTimer = setTimeout(function () { line.style.display = "none"; }, 3333);
}

function cueChange(track) {
  if (track === currentVtt || !track.track || track.track.mode !== "showing") return;
  if (!track.track.activeCues || track.track.activeCues.length === 0) return;
  currentVtt = track;
  announceVTT("@{Subtitles: |Untertitel: }@" + track.label);
}

function setSubtitleIcons(on) {
  var cc = document.querySelector("#toggleCC .ccIcon"), off = document.querySelector("#toggleCC .ccOffIcon");
  if (cc) cc.style.display = on ? "" : "none";
  if (off) off.style.display = on ? "none" : "inline-block";
  var toggle = byId("toggleCC");
  if (toggle) toggle.setAttribute("aria-pressed", on ? "true" : "false");
}

function subtitlesShowing() {
  var tracks = video().textTracks;
  for (var i = 0; i < tracks.length; i++) if (tracks[i].mode === "showing") return true;
  return false;
}

function toggleSubtitle() {
  var msg = "@{No subtitles found.|Keine Untertitel vorhanden.}@";
  var tracks = video().querySelectorAll("track");
  if (tracks.length === 0) return;
  var known = false;
  for (var i = 0; i < tracks.length; i++) {
    if (tracks[i].track.mode === "showing") currentVtt = tracks[i];
    if (tracks[i] === currentVtt) known = true;
  }
  if (!known) currentVtt = tracks[0];  // the last one shown belonged to another item
  for (var j = 0; j < tracks.length; j++) {
    var track = tracks[j];
    if (track !== currentVtt) {
      track.track.mode = "hidden";
    } else if (track.track.mode === "showing") {
      track.track.mode = "hidden";
      msg = "@{Subtitles: off|Untertitel: aus}@";
      setSubtitleIcons(false);
    } else {
      track.track.mode = "showing";
      msg = "@{Subtitles: |Untertitel: }@" + track.label;
      setSubtitleIcons(true);
    }
  }
  kpress();
  announceVTT(msg);
  setTrackFocus();
}

function visibleTitle(text) {
  return text.replace(/[\u2982\u0589]/g, ":").replace(/\u29F8/g, "/").replace(/\u29F9/g, "\\");
}

// The page loads the first item at once; when that one is clicked before
// it ever played, it starts from there instead of loading it again.
function isLoadedUnplayed(link) {
  var v = video();
  return v.currentSrc === link.href && v.played.length === 0 && v.currentTime === 0 && !v.error &&
    v.networkState !== v.NETWORK_EMPTY && v.networkState !== v.NETWORK_NO_SOURCE;
}

function tr(link) {
  var playing = document.querySelectorAll(".playing, [aria-current]");
  for (var i = 0; i < playing.length; i++) {
    playing[i].classList.remove("playing");
    playing[i].removeAttribute("aria-current");
  }
  link.classList.add("playing");
  link.setAttribute("aria-current", "true");
  var v = video();
  var loaded = isLoadedUnplayed(link);
  v.pause();
  currentTrackID = parseInt(link.id, 10);
  var address = link.getAttribute("href");
  v.poster = address.replace(/\.[^.\/]*$/, "") + ".jpg";
  byId("mp4").src = address;
  var name = byId("trackname");
  name.textContent = "\u25B6 " + visibleTitle(link.textContent);
  document.title = name.textContent;
  v.setAttribute("aria-label", visibleTitle(link.textContent));
  setCC(link.getAttribute("data-subs"), link.getAttribute("data-vtt"));
  displayCurrentCC();
  if (!loaded) v.load();
  v.play().catch(function (err) { console.log(err); });
  if (supportsAudioTracks()) setTimeout(dualAudioWhenKnown, 1111);
}

// The audio tracks are known once the video's metadata is; a slow disk or
// machine may take longer than the moment given, and then the switch comes
// with the metadata.
function dualAudioWhenKnown() {
  var v = video();
  if (v.readyState >= v.HAVE_METADATA) displayCurrentDualAudio();
  else v.addEventListener("loadedmetadata", displayCurrentDualAudio, { once: true });
}

function displayCurrentCC() {
  video().disablePictureInPicture = true;
  var old = byId("toggleCC");
  if (old) old.remove();
  var any = false;
  for (var i = 0; i < langIds.length; i++) if (byId(langIds[i])) any = true;
  if (!any) return;
  var name = byId("trackname");
  var link = document.createElement("a");
  link.id = "toggleCC";
  link.setAttribute("tabindex", "0");
  link.setAttribute("href", "#");
  link.setAttribute("onclick", "event.stopPropagation();toggleSubtitle();return false;");
  link.title = "@{Subtitles on/off|Untertitel ein/aus}@\n[C]";
  nameFromTitle(link);
  link.setAttribute("aria-keyshortcuts", "C");
  link.setAttribute("role", "button");
  link.setAttribute("aria-pressed", subtitlesShowing() ? "true" : "false");
  var on = document.createElement("span"), off = document.createElement("span");
  on.className = "ccIcon";
  off.className = "ccOffIcon";
  off.style.display = "none";
  on.setAttribute("aria-hidden", "true");
  off.setAttribute("aria-hidden", "true");
  link.appendChild(document.createTextNode("\u00A0"));
  link.appendChild(on);
  link.appendChild(off);
  name.appendChild(document.createTextNode("\u00A0"));
  name.appendChild(link);
}

function displayCurrentDualAudio() {
  var v = video(), name = byId("trackname");
  if (!v.audioTracks || v.audioTracks.length < 2 || byId("toggleAudio")) return;
  console.log("Dual Audio " + name.textContent);
  var link = document.createElement("a");
  link.id = "toggleAudio";
  link.setAttribute("tabindex", "0");
  link.setAttribute("href", "_video.html");
  link.setAttribute("onclick", "event.stopPropagation();toggleAudio();return false;");
  link.title = "@{ Audio Language| Audio-Sprache}@\n[A]";
  nameFromTitle(link);
  link.setAttribute("aria-keyshortcuts", "A");
  link.setAttribute("role", "button");
  var icon = document.createElement("span");
  icon.className = "btLangCyan";
  icon.setAttribute("aria-hidden", "true");
  link.appendChild(icon);
  name.appendChild(link);
}

function toggleAudio() {
  var v = video(), tracks = v.audioTracks;
  if (!tracks || tracks.length < 2) return;
  var now;
  if (tracks[0].enabled) {
    tracks[0].enabled = false;
    tracks[1].enabled = true;
    now = tracks[1];
  } else {
    tracks[0].enabled = true;
    tracks[1].enabled = false;
    now = tracks[0];
  }
  // A small step makes the browser switch the sound at once.
  v.currentTime += 0.1;
  v.currentTime -= 0.1;
  announceVTT("Audio: " + getNativeName(now.language));
  setTrackFocus();
}

// Item numbers at once (N and B need them); the search list only when the
// search first opens, so a long list plays at once.
var searchListFilled = false;

function createIndex(links) {
  links = links || itemLinks();
  itemIDs = [];
  for (var i = 0; i < links.length; i++) itemIDs.push(parseInt(links[i].id, 10));
  itemIDs.sort(function (a, b) { return a - b; });
  lastTrackID = itemIDs.length ? itemIDs[itemIDs.length - 1] : 0;
  if (document.getElementsByTagName("li").length < 5) {
    searchEnabled = false;
    byId("search-btn").style.display = "none";
    return;
  }
}

function fillSearchList() {
  if (searchListFilled || !searchEnabled) return;
  searchListFilled = true;
  byId("suchliste").appendChild(searchOptions(document.getElementsByTagName("li")));
}

function showSearch(button) {
  if (!searchEnabled) return;
  var dlg = byId("alertDlg");
  if (dlg) {
    removeDialog(dlg);
    return;
  }
  fillSearchList();
  searchActive = true;
  var field = byId("suchfeld");
  field.style.display = "inline-block";
  field.value = "";
  notFound(field, false);
  field.focus();
  (button || byId("search-btn")).style.display = "none";
}

function closeSearch() {
  var field = byId("suchfeld");
  field.style.display = "none";
  byId("submit").style.display = "none";
  zeigLupe(true);
  searchActive = false;
  if (!focusMovesElsewhere(field.form)) setTrackFocus();
}

function doSearch(fieldId) {
  var field = byId(fieldId), wanted = field.value;
  if (!wanted) {
    closeSearch();
    return;
  }
  var first = findItem(document.getElementsByTagName("li"), wanted);
  if (!first) {
    notFound(field, true);
    return;
  }
  closeSearch();
  first.focus();
  first.scrollIntoView({ block: "start" });
  first.click();
}

function zeigLupe(show) {
  byId("search-btn").style.display = show && searchEnabled ? "inline-block" : "none";
}

// The help and message dialog; closing it gives the focus back to where it was.
var dialogOpener = null;

function removeDialog(dlg) {
  if (!dlg || !dlg.isConnected) return;
  dlg.remove();
  focusBack(dialogOpener, setTrackFocus);
}

function closeAlertDialog() {
  removeDialog(byId("alertDlg"));
  var open = document.querySelectorAll("dialog[open]");
  for (var i = 0; i < open.length; i++) open[i].close();
}

function showDialog(html, width) {
  closeAlertDialog();
  dialogOpener = document.activeElement;
  var dlg = document.createElement("dialog");
  dlg.id = "alertDlg";
  var style = document.createElement("style");
  style.textContent =
    "#alertDlg{background:#eee;color:#222;padding:1em;border:0;border-radius:8px;font-size:1.1rem;" +
    "width:" + width + ";max-width:80vw;animation:dlgFade 1s}" +
    "#alertDlg::backdrop{background:rgba(0,0,0,.6)}" +
    "#alertDlg button{background:#1a73e8;color:#fff;border:0;border-radius:4px;padding:.4em 1.4em;font-size:1rem;cursor:pointer}" +
    "#alertDlg button:hover{color:#0f0}" +
    "#alertDlg :focus{outline:2px solid #1a73e8;outline-offset:2px}" +
    "#alertDlg .keys{white-space:nowrap}" +
    "#alertDlg td{overflow-wrap:anywhere}" +
    "@media (max-width:480px){#alertDlg .symbols{display:none}}" +
    "@keyframes dlgFade{from{opacity:0}to{opacity:1}}";
  var body = document.createElement("div");
  body.innerHTML = html.replace(/[\r\n]/g, "<br>");  // the script's own texts only
  var ok = document.createElement("button");
  ok.textContent = "OK";
  ok.onclick = function () { removeDialog(dlg); };
  dlg.onclick = function (e) { if (e.target === dlg) removeDialog(dlg); };
  // Escape closes it as the page's key handler does (a dialog closed by the
  // browser would stay in the page, and leave the focus nowhere).
  dlg.addEventListener("cancel", function (e) { e.preventDefault(); removeDialog(dlg); });
  dlg.addEventListener("keydown", function (e) { if (e.key === "Tab") keepTabIn(dlg, e); });
  dlg.setAttribute("aria-labelledby", "alertDlgTitle");
  dlg.appendChild(style);
  dlg.appendChild(body);
  dlg.appendChild(ok);
  document.body.appendChild(dlg);
  var heading = body.querySelector("h3");
  if (heading) heading.id = "alertDlgTitle"; else dlg.removeAttribute("aria-labelledby");
  dlg.showModal();
  ok.focus();
}

function Alert(html) { showDialog(html, "300px"); }
function Info(html) { showDialog(html, "500px"); }

function kbdHelp() {
  var dlg = byId("alertDlg");
  if (dlg) {
    removeDialog(dlg);
    return;
  }
  // Each row: the symbols (for the eye only; left out on a narrow screen),
  // the keys, and their meaning as text; the row's tooltip says the same.
  function row(tip, icons, keys, meaning) {
    var symbols = "";
    for (var i = 0; i < icons.length; i++) symbols += "<span class='btSvg " + icons[i] + "' aria-hidden='true'></span>";
    return "<tr title='" + tip + "'><td class=symbols>" + symbols + "</td><td class=keys>" + keys + "</td><td>" + (meaning || tip) + "</td></tr>";
  }
  // Wider than an alert: at 200 % zoom its meanings would break inside words.
  showDialog("<h3>@{Keyboard Help|Tastaturbedienung}@</h3><table>" +
    row("Play / Pause", ["btPlay"], "<kbd>K</kbd> <kbd>P</kbd>") +
    row("@{Full Screen|Vollbild ein/aus}@", ["btFullScreen"], "<kbd>F</kbd>") +
    row("Navigation", ["btRew", "btFF"],
      "<kbd title='-10 S.'>J</kbd> <kbd title='+10 S.'>L</kbd><br><kbd title='-30 S.'>&larr;</kbd> <kbd title='+30 S.'>&rarr;</kbd>",
      "Navigation: -10 S. / +10 S.<br>-30 S. / +30 S.") +
    row("@{Subtitle on/off|Untertitel ein/aus}@", ["btCC"], "<kbd>C</kbd> <kbd>V</kbd>") +
    row("@{Audio Track/Language|Audio-Kanal/Sprache}@", ["btLang"], "<kbd>A</kbd>") +
    row("@{Mute|Stumm}@", ["btMute"], "<kbd>M</kbd>") +
    row("@{Volume + / Volume -|Volumen + / Volumen -}@", ["btVminus", "btVplus"], "<kbd>8</kbd> <kbd>9</kbd>") +
    row("@{Stop|Stopp}@", ["btStop"], "<kbd>Esc</kbd>") +
    row("@{Display running time|Zeitdauer anzeigen}@", ["btClock"], "<kbd>T</kbd>") +
    "</table>", "28em");
}

function corsWorkaround(header) {
  Info((typeof header === "string" ? header : "") +
    "<h3>@{Enable movie subtitles|Film-Untertitel zulassen}@</h3>" +
    "<table><tr><th>Browser</th><th>@{Start Arguments Needed|Erforderliche Start-Parameter}@</th></tr>" +
    "<tr><td>MsEdge</td><td><code>msedge --allow-file-access-from-files --enable-experimental-web-platform-features --profile-directory=Default</code></td></tr>" +
    "<tr><td>Chrome</td><td><code>chrome --allow-file-access-from-files --enable-experimental-web-platform-features</code></td></tr>" +
    "<tr><td>Firefox</td><td><code>about:config</code> &rarr; <code>security.fileuri.strict_origin_policy</code> = <code>false</code></td></tr></table>" +
    "@{<p style='font-size:.9rem'>Background: access to local files is li&shy;mi&shy;ted by the brow&shy;ser manu&shy;fac&shy;tu&shy;rers for se&shy;cu&shy;ri&shy;ty rea&shy;sons, un&shy;for&shy;tu&shy;na&shy;te&shy;ly the sub&shy;tit&shy;les were for&shy;got&shy;ten&hellip;<br>Here is no ad&shy;di&shy;tio&shy;nal risk for lo&shy;cal sub&shy;tit&shy;les.</p>" +
    "|<p style='font-size:.9rem'>Hintergrund: der Zugriff auf lo&shy;ka&shy;le Da&shy;tei&shy;en wird von den Brow&shy;ser-Her&shy;stel&shy;lern zur Si&shy;cher&shy;heit auf Me&shy;dien be&shy;grenzt, lei&shy;der gin&shy;gen da&shy;bei die Un&shy;ter&shy;ti&shy;tel ver&shy;ges&shy;sen&hellip;<br>Hier besteht kei&shy;ne zu&shy;sätz&shy;li&shy;che Ge&shy;fahr, da es um <i>Un&shy;ter&shy;ti&shy;tel</i> geht.</p>}@" +
    "<p>@{Alternatively, a |Alternativ kann ein }@" +
    "<a href='https://github.com/cesanta/mongoose/releases' target='_blank' rel='noopener' title='Mongoose Webserver'>@{web server|Web&shy;ser&shy;ver}@</a>" +
    "@{ can be used: | ein&shy;ge&shy;setzt wer&shy;den: }@" +
    "<a href='http://localhost:8000/_video.html' target='_blank' rel='noopener' title='@{Start Video Page|Videoseite starten}@'>Video-URL</a></p>");
}

function downloadFilm() {
  var source = byId("mp4");
  if (!source) return;
  var v = video(), wasPlaying = !v.paused;
  v.pause();
  noFullscreen();
  document.body.style.cursor = "wait";
  setTimeout(function () { document.body.style.cursor = ""; }, 3333);
  var question = byId("trackname").textContent + "\n" + new Array(23).join("-=") + "-\n" +
    "@{Save this movie locally?|Diesen Film lokal speichern?}@";
  if (!confirm(question)) {
    if (wasPlaying) v.play().catch(function () {});
    return;
  }
  var link = document.createElement("a");
  link.href = source.src;
  link.setAttribute("download", "");
  document.body.appendChild(link);
  link.click();
  link.remove();
}

// The item after (step 1) or before (step -1) the current one; ids have gaps.
function neighbourItem(step) {
  var i;
  if (step > 0) {
    for (i = 0; i < itemIDs.length; i++) if (itemIDs[i] > currentTrackID) return itemIDs[i];
  } else {
    for (i = itemIDs.length - 1; i >= 0; i--) if (itemIDs[i] < currentTrackID) return itemIDs[i];
  }
  return currentTrackID;
}

function seek(seconds) {
  var v = video();
  v.currentTime = Math.max(0, v.currentTime + seconds);
}

function setVolume(volume) {
  video().volume = Math.min(1, Math.max(0, Math.round(volume * 10) / 10));
}

// The keyboard table: the first matching row acts; true blocks the browser's own action.
function onKey(e) {
  var code = e.code, key = e.key;
  var plain = !e.ctrlKey && !e.altKey && !e.metaKey;  // rows without modifiers need this
  var v = video();
  if (code === "F1" && !e.shiftKey && !e.ctrlKey && !e.altKey) { kbdHelp(); return true; }
  if (code === "F2" && !e.shiftKey && !e.ctrlKey && !e.altKey) { corsWorkaround(); return true; }
  if (searchActive) return code === "KeyF" && e.ctrlKey && !e.altKey;
  if (code === "Escape" && !e.shiftKey && !e.ctrlKey && !e.altKey) {
    closeAlertDialog();
    if (!hidelegends()) v.pause();
    if (v.paused) showSearch(byId("search-btn"));
    kpress();
    return true;
  }
  if (plain && (key === "MediaPlayPause" || code === "KeyP" || code === "KeyK")) { play(); kpress(); return true; }
  if (code === "KeyF" && e.ctrlKey && !e.altKey) {
    if (window.innerWidth === screen.width && window.innerHeight === screen.height) {
      noFullscreen();
      v.pause();
      return true;
    }
    if (searchEnabled) {
      showSearch(byId("search-btn"));
      v.pause();
      return true;
    }
    return false;
  }
  if (plain && code === "KeyI") { showLegend(currentItemId()); return false; }
  if (plain && code === "KeyV") { scrollView(currentItemId()); return false; }
  if (code === "KeyF" && !e.ctrlKey && !e.altKey) { toggleFullScreen(); return true; }
  if (code === "KeyA" && !e.ctrlKey && !e.altKey) {
    if (byId("toggleAudio")) { toggleAudio(); kpress(); }
    return false;
  }
  if (code === "KeyT" && !e.ctrlKey && !e.altKey) { toggleTime(); return false; }
  if (e.ctrlKey && (code === "PageUp" || code === "Numpad9")) { seek(-300); return true; }
  if (e.ctrlKey && (code === "PageDown" || code === "Numpad3")) { seek(300); return true; }
  if (!plain) {
    if (e.altKey && code === "KeyL") hidelegends();
    return false;
  }
  switch (code) {
    case "ArrowLeft": case "Numpad4": seek(-30); return true;
    case "ArrowRight": case "Numpad6": seek(30); return true;
    case "ArrowUp": case "Numpad8": case "ArrowDown": case "Numpad2":
    case "PageUp": case "Numpad9": case "PageDown": case "Numpad3":
      setTrackFocus();
      return false;
  }
  if (key === "MediaTrackNext" || code === "KeyN") {
    if (!inFullScreenMode()) { currentTrackID = neighbourItem(1); setTrackFocus(); }
    return false;
  }
  if (key === "MediaTrackPrevious" || code === "KeyB") {
    if (!inFullScreenMode()) { currentTrackID = neighbourItem(-1); setTrackFocus(); }
    return false;
  }
  switch (code) {
    case "Digit8": setVolume(v.volume > 0.1 ? v.volume - 0.1 : 0); return true;
    case "Digit9": if (v.volume <= 0.9) setVolume(v.volume + 0.1); return true;
    case "KeyM": v.volume = v.volume === 0 ? 1 : 0; setTrackFocus(); return false;
    case "KeyH": kbdHelp(); return true;
    case "KeyJ": seek(-10); return false;
    case "KeyL": seek(10); return false;
    case "KeyC": case "KeyS": toggleSubtitle(); return true;
    case "KeyD": downloadFilm(); return true;
  }
  return false;
}

document.addEventListener("keydown", function (e) {
  lockWakeState();
  if (onKey(e)) e.preventDefault();
});

document.addEventListener("click", function (e) {
  lockWakeState();
  if (e.target && e.target.id === "videocont") toggleFullScreen();
});

// Work that waits until the page shows: a task queued from an animation
// frame runs after that frame is painted.
function afterFirstPaint(work) {
  requestAnimationFrame(function () { setTimeout(work, 0); });
}

// Work that waits for a moment of idle time after loading (at most 2 s).
function whenIdle(work) {
  if (window.requestIdleCallback) requestIdleCallback(function () { work(); }, { timeout: 2000 });
  else setTimeout(work, 200);
}

// Names for the controls whose only text is a symbol or a tooltip; the help
// key works as a button.
function nameControls(first) {
  var help = document.querySelector("footer .mobile");
  if (help) {
    nameFromTitle(help);
    help.setAttribute("aria-keyshortcuts", "F1");
    actAsButton(help, kbdHelp);
  }
  var search = titleName(byId("search-btn"));
  var fields = ["suchfeld", "submit", "search-btn"];
  for (var i = 0; i < fields.length; i++) byId(fields[i]).setAttribute("aria-label", search);
  var audioSwitch = byId("toggleAudio");
  if (audioSwitch) nameFromTitle(audioSwitch);
  // The download key is a control of the player area like the others.
  var download = document.querySelector("#nav .downloadFilm");
  if (download) {
    download.tabIndex = 0;
    nameFromTitle(download);
    download.setAttribute("aria-keyshortcuts", "D");
    actAsButton(download, downloadFilm);
  }
  if (first) video().setAttribute("aria-label", visibleTitle(first.textContent));
  var pdfs = document.querySelectorAll("#list a.pdf");
  for (var j = 0; j < pdfs.length; j++) if (!pdfs[j].textContent.trim()) nameFromTitle(pdfs[j], " (PDF)");
  hideFromReaders(document.querySelectorAll("#splash .icon, .nein"));
}

// One pass over the items serves every step that needs them; the focus and
// the console wait until the page shows, so a long list plays at once.
document.addEventListener("DOMContentLoaded", function () {
  var links = itemLinks();
  var first = byId("000") || links[0];
  nameControls(first);
  subsHere = check4subs(links);
  setTimeout(hideSplash, 4444);
  var pageTitle = typeof title === "string" ? title : "";
  document.title = "\u25B6 " + pageTitle;
  byId("h1").textContent = pageTitle;
  createIndex(links);
  if (location.href.indexOf("file://") >= 0 && subsHere) byId("corsWarning").style.display = "inline-block";
  if (first) {
    currentTrackID = parseInt(first.id, 10);
    setCC(first.getAttribute("data-subs"), first.getAttribute("data-vtt"));
  }
  displayCurrentCC();
  var audioTracks = supportsAudioTracks();
  if (!audioTracks) {
    byId("list").classList.add("noAudioTracks");  // hides the markers in one go
    var audioSwitch = byId("toggleAudio");
    if (audioSwitch) audioSwitch.style.display = "none";
  }
  var i, markers = document.querySelectorAll(".CC");
  for (i = 0; i < markers.length; i++) markers[i].title = "Untertitel: Sprachen\nSous-titres : Langues\nSubtitles: Languages";
  markers = document.querySelectorAll(".AL");
  for (i = 0; i < markers.length; i++) markers[i].title = "Audio: Sprachen/Langues/Languages";
  markers = document.querySelectorAll(".audioLang");
  for (i = 0; i < markers.length; i++) markers[i].title = "@{Dual Audio Language|Zwei Audiosprachen}@";
  markers = document.querySelectorAll("a[href^='javascript:toggleID']");
  for (i = 0; i < markers.length; i++) {
    markers[i].title = "[I]nfo...\n\n[ \u2193 ] / [ \u2191 ]\n[ V ] \u2192 Start";
    var box = /toggleID\('([^']+)'/.exec(markers[i].getAttribute("href"));
    if (box) {
      markers[i].setAttribute("aria-controls", box[1]);
      markers[i].setAttribute("aria-expanded", "false");
    }
  }
  announcer();
  // The browser itself may show the default subtitles once they are loaded.
  video().textTracks.addEventListener("change", function () {
    var toggle = byId("toggleCC");
    if (toggle) toggle.setAttribute("aria-pressed", subtitlesShowing() ? "true" : "false");
  });
  document.addEventListener("fullscreenchange", function () {
    if (!inFullScreenMode()) scrollView(currentItemId());
  });
  zeigLupe(video().paused);
  // Focusing earlier would lay out the list before anything shows.
  afterFirstPaint(setTrackFocus);
  // Only for someone who reads the console, so it waits.
  whenIdle(function () {
    console.log(audioTracks ? "Browser supports audioTracks: language switching possible, depending on source video."
      : "Browser doesn't support audioTracks: language switching not available.");
  });
});
