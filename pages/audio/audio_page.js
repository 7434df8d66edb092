"use strict";
var searchActive = false;
var searchEnabled = true;
var volume = 1;
var currentTrackID = 0;
var CD = false;
var wave = "data:image/svg+xml;base64,PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHZpZXdCb3g9IjAgMCAxMDAgMTAwIj48ZyBmaWxsPSIjMDQ4Ij48cmVjdCB4PSI2IiB5PSI0MCIgd2lkdGg9IjgiIGhlaWdodD0iMjAiIHJ4PSI0Ii8+PHJlY3QgeD0iMjAiIHk9IjI1IiB3aWR0aD0iOCIgaGVpZ2h0PSI1MCIgcng9IjQiLz48cmVjdCB4PSIzNCIgeT0iMTAiIHdpZHRoPSI4IiBoZWlnaHQ9IjgwIiByeD0iNCIvPjxyZWN0IHg9IjQ4IiB5PSIzMCIgd2lkdGg9IjgiIGhlaWdodD0iNDAiIHJ4PSI0Ii8+PHJlY3QgeD0iNjIiIHk9IjE1IiB3aWR0aD0iOCIgaGVpZ2h0PSI3MCIgcng9IjQiLz48cmVjdCB4PSI3NiIgeT0iMzUiIHdpZHRoPSI4IiBoZWlnaHQ9IjMwIiByeD0iNCIvPjxyZWN0IHg9IjkwIiB5PSI0NCIgd2lkdGg9IjgiIGhlaWdodD0iMTIiIHJ4PSI0Ii8+PC9nPjwvc3ZnPg==";
var wakelock = null;
var emptyVtt = "data:text/vtt;base64,V0VCVlRUCgo=";
var blockedVtt = "data:text/vtt;base64,V0VCVlRUCgowMDowMDowMC4xMDAgLS0+IDAwOjAxOjAwLjAwMArimqAKQnJvd3NlciBpcyBibG9ja2luZyBsb2NhbCBWVFQgc3VidGl0bGUhCldvcmthcm91bmQ6IFVzZSBhIHdlYnNlcnZlci4K4pqgCkJyb3dzZXIgYmxvY2tpZXJ0IGxva2FsZSBWVFQtVW50ZXJ0aXRlbCEKQXVzd2VnOiBCZW51dHplIGVpbmVuIFdlYnNlcnZlci4KLQpQcmVzcyBbQ10gdG8gdHVybiBvZmYgdGhpcyB3YXJuaW5nLgpEcsO8Y2tlIFtDXSwgdW0gZGllc2UgV2FybnVuZyBhdXN6dXNjaGFsdGVuLgo=";

function $(id) { return document.getElementById(id); }

// A legend box shown or hidden, and its link telling so.
function showLegendBox(legend, shown) {
  legend.style.display = shown ? "block" : "none";
  var link = document.querySelector("a[aria-controls='" + legend.id + "']");
  if (link) link.setAttribute("aria-expanded", shown ? "true" : "false");
}

function toggleID(el, scroll) {
  var legend = $(el);
  if (!legend) return;
  if (legend.style.display !== "block") {
    hidelegends();
    showLegendBox(legend, true);
    var target = $(scroll);
    if (target) { target.scrollIntoView({block: "start"}); target.focus(); }
    if (window.getSelection) window.getSelection().removeAllRanges();
    $("main").style.background = "#ccc";
  } else {
    showLegendBox(legend, false);
    $("main").style.background = "#fff";
  }
}

function scrollView(id) {
  var el = $(pad3(String(id))) || $("000");
  if (!el) return;
  el.scrollIntoView({block: "start"});
  el.focus();
}

function showLegend(id) {
  var track = pad3(String(id === undefined || id === null ? "000" : id));
  var number = track.replace(/^0+/, "");
  var legend = "legend" + (number === "" ? "0" : number);
  if ($(legend)) toggleID(legend, track);
  scrollView(track);
}

function hidelegends() {
  for (var i = 0; i <= 998; i++) {
    var legend = $("legend" + i);
    if (legend && legend.style.display === "block") showLegendBox(legend, false);
  }
  $("main").style.background = "#fff";
}

function toggleSubtitle() {
  var player = $("videoplayer");
  if (player.getAttribute("data-vtt") === "null" || player.textTracks.length === 0) return;
  var track = player.textTracks[0];
  track.mode = track.mode === "showing" ? "hidden" : "showing";
}

function toggleTime() {
  var lengths = document.querySelectorAll(".duration");
  for (var i = 0; i < lengths.length; i++) lengths[i].classList.toggle("hidden");
}

function setCoverShadow(el) {
  el.style.filter = /jpg|webp/i.test(el.getAttribute("src") || "") ? "drop-shadow(2px 2px 3px #333)" : "none";
}

function removeSelStatus() {
  var selected = document.querySelectorAll(".selected");
  for (var i = 0; i < selected.length; i++) selected[i].classList.remove("selected");
}

// A play() that a quick next step interrupts is no error.
function startPlaying(media) {
  var started = media.play();
  if (started && started.catch) started.catch(function () {});
}

function play() {
  var player = $("audioplayer");
  if (player.paused) startPlaying(player); else player.pause();
}

function noFlash() { $("header").style.background = "#aaa"; }
function kpress() {
  $("header").style.background = "#777";
  setTimeout(noFlash, 111);
}

function inFullScreenMode() { return !!(document.fullscreenElement || document.webkitFullscreenElement); }
function noFullscreen() {
  if (!inFullScreenMode()) return;
  if (document.exitFullscreen) document.exitFullscreen();
  else if (document.webkitExitFullscreen) document.webkitExitFullscreen();
}
function toggleFullScreen() {
  var player = $("videoplayer");
  if (inFullScreenMode()) { noFullscreen(); return; }
  if (player.requestFullscreen) player.requestFullscreen();
  else if (player.webkitRequestFullscreen) player.webkitRequestFullscreen();
  else console.log("Fullscreen API is not supported");
}

function pad3(s) {
  s = String(s);
  while (s.length < 3) s = "0" + s;
  return s;
}

function setTrackFocus() {
  var el = $(pad3(currentTrackID));
  if (el) el.focus();
}

// A track entry plays in the audio player unless the page writer marked it
// as a stand-in for a PDF, an office file or a video.
function isPlayable(el) {
  return !!el && !el.classList.contains("dummy") && !el.classList.contains("office") &&
         !el.classList.contains("vi");
}

// The track numbers that play, in order. Ids may have gaps (entries of the
// folder that are no tracks), and the entries of one dummy item share an id.
function playableNumbers() {
  var numbers = [];
  var anchors = document.querySelectorAll("#spalten a[id]");
  for (var i = 0; i < anchors.length; i++) {
    var id = anchors[i].id;
    if (!/^[0-9]{3,}$/.test(id) || $(id) !== anchors[i] || !isPlayable(anchors[i])) continue;
    numbers.push(parseInt(id, 10));
  }
  return numbers;
}

// The focus is on a track (or nowhere): a step by itself may move it along.
function focusOnTrack() {
  var at = document.activeElement;
  return !at || at === document.body || (/^[0-9]{3,}$/.test(at.id) && $("main").contains(at));
}

// quiet: the step was not the user's (CD mode went on), so the focus moves
// along only when it was on a track.
function setTrack(nextId, quiet) {
  var el = $(pad3(nextId));
  if (!el) {
    var numbers = playableNumbers();
    currentTrackID = numbers.length ? numbers[0] : 0;
    el = $(pad3(currentTrackID));
    if (!el) return;
  }
  if (!quiet || focusOnTrack()) el.focus();
  el.click();
}

// Steps to the next playable track, over gaps and dummies; past the last
// one it starts again at the first.
function nextTrack(quiet) {
  hidelegends();
  var numbers = playableNumbers();
  if (!numbers.length) return;
  var current = parseInt(currentTrackID, 10) || 0;
  var next = numbers[0];
  for (var i = 0; i < numbers.length; i++) {
    if (numbers[i] > current) { next = numbers[i]; break; }
  }
  setTrack(next, quiet);
}

// Steps back to the previous playable track; before the first one it stays
// on the first.
function prevTrack() {
  hidelegends();
  var numbers = playableNumbers();
  if (!numbers.length) return;
  var current = parseInt(currentTrackID, 10) || 0;
  var previous = numbers[0];
  for (var i = numbers.length - 1; i >= 0; i--) {
    if (numbers[i] < current) { previous = numbers[i]; break; }
  }
  setTrack(previous);
}

function playerFn() {
  $("audioplayer").addEventListener("ended", function () { if (CD) nextTrack(true); });
}

function toggleCD() {
  CD = $("CD").checked;
  if (CD) startPlaying($("audioplayer"));
  kpress();
}

// The cover lies over the page or behind it; behind, its close key leaves the
// Tab order and the cover leaves what screen readers see.
// Brought up by the user (C, a click on the heading), it is a dialog: the
// focus goes to its close key and stays in it until it goes, then returns.
// At load it only greets, shown by the style sheet alone (the first track
// keeps the focus).
var coverOpener = null;
function showCover(shown) {
  var lp = $("lp"), close = lp.querySelector("button");
  var wasShown = lp.style.zIndex !== "-1";
  lp.style.zIndex = shown ? "99" : "-1";
  lp.setAttribute("aria-hidden", shown ? "false" : "true");
  if (close) close.tabIndex = shown ? 0 : -1;
  if (shown) {
    if (!wasShown || !lp.contains(document.activeElement)) coverOpener = document.activeElement;
    lp.setAttribute("role", "dialog");
    lp.setAttribute("aria-modal", "true");
    lp.setAttribute("aria-label", "Cover");
    if (close) close.focus();
  } else if (!shown) {
    lp.removeAttribute("role");
    lp.removeAttribute("aria-modal");
    if (lp.contains(document.activeElement) || document.activeElement === document.body) focusBack(coverOpener, setTrackFocus);
    coverOpener = null;
  }
}
function coverShown() { return $("lp").style.zIndex !== "-1" && $("lp").getAttribute("role") === "dialog"; }
function toggleCover() { showCover($("lp").style.zIndex === "-1"); }
function coverOff() { showCover(false); }

function lockWakeState() {
  if (!("wakeLock" in navigator)) return;
  navigator.wakeLock.request("screen").then(function (lock) {
    wakelock = lock;
    console.log("Screen wakeLock:", !lock.released);
    $("noSleep").style.display = "inline";
    lock.addEventListener("release", function () {
      $("noSleep").style.display = "none";
      console.log("Screen wakeLock:", !lock.released);
    });
  }).catch(function (err) {
    console.log("Screen wakeLock FAILED:", err.name + ", " + err.message);
    $("noSleep").style.display = "none";
  });
}

function getFilename(fullPath) {
  return fullPath.replace(/^.*[\\\/]/, "");
}

// Name of the file an address points at, as the user wrote it.
function decodedName(address) {
  var name = getFilename(address);
  try { name = decodeURIComponent(name); } catch (e) {}
  return name;
}

function shownName(text) {
  return text.replace(/[\u2982\u0589]/g, ":").replace(/\u29F8/g, "/").replace(/\u29F9/g, "\\");
}

// The video's own subtitles: its name with ".vtt" for its extension.
function subtitleAddress(address) {
  return address.replace(/\.[^.\/]*$/, "") + ".vtt";
}

// The video overlay is a dialog: the focus goes to the video, Tab stays in
// the overlay, and Escape gives the focus back to the item (viStop).
function vi(el) {
  removeSelStatus();
  el.classList.add("selected");
  markPlaying(el);
  currentTrackID = el.id;
  $("audioplayer").pause();
  var overlay = $("videocont");
  overlay.style.display = "block";
  overlay.setAttribute("role", "dialog");
  overlay.setAttribute("aria-modal", "true");
  overlay.setAttribute("aria-label", el.textContent.trim());
  var player = $("videoplayer");
  player.tabIndex = 0;
  player.setAttribute("data-vtt", el.getAttribute("data-vtt"));
  player.pause();
  player.disablePictureInPicture = true;
  document.title = el.textContent;
  player.setAttribute("aria-label", el.textContent.trim());
  var address = el.getAttribute("href");
  $("mp4").src = address;
  $("webm").src = address;
  var track = $("vtt");
  var textTrack = player.textTracks.length ? player.textTracks[0] : null;
  track.onerror = null;
  if (player.getAttribute("data-vtt") === "null") {
    if (textTrack) textTrack.mode = "hidden";
    track.src = emptyVtt;
  } else {
    track.onerror = function () {
      track.onerror = null;
      track.src = blockedVtt;
      console.clear();
    };
    track.src = subtitleAddress(address);
    if (textTrack) textTrack.mode = "showing";
  }
  player.load();
  startPlaying(player);
  player.focus();
}

function viVisible() { return $("videocont").style.display === "block"; }

function viStop() {
  noFullscreen();
  $("audioplayer").pause();
  $("videoplayer").pause();
  $("videocont").style.display = "none";
  $("videocont").removeAttribute("role");
  $("videocont").removeAttribute("aria-modal");
  $("vtt").onerror = null;
  $("vtt").src = emptyVtt;
  setTrackFocus();
}

function coverSources(base) {
  return [base + ".jpg", base + ".webp", "folder.jpg", "folder.webp"];
}

// The item that plays tells screen readers so.
function markPlaying(el) {
  var marked = document.querySelectorAll("[aria-current]");
  for (var i = 0; i < marked.length; i++) marked[i].removeAttribute("aria-current");
  el.setAttribute("aria-current", "true");
}

function tr(el) {
  var playing = document.querySelectorAll(".playing");
  for (var i = 0; i < playing.length; i++) playing[i].classList.remove("playing");
  el.classList.add("playing");
  markPlaying(el);
  removeSelStatus();
  el.classList.add("selected");
  if (el.id !== pad3(currentTrackID)) hidelegends();
  currentTrackID = el.id;
  var player = $("audioplayer");
  player.pause();
  var base = el.getAttribute("href");
  var cover = $("cover");
  var tries = coverSources(base);
  var next = 0;
  cover.onerror = function () {
    console.clear();
    if (next < tries.length) { cover.src = tries[next++]; return; }
    cover.onerror = null;
    cover.src = wave;
    cover.style.filter = "none";
  };
  cover.onload = function () { setCoverShadow(cover); };
  cover.src = tries[next++];
  var layers = tries.concat([wave]).map(function (source) { return 'url("' + source.replace(/"/g, "%22") + '")'; });
  $("lp").style.backgroundImage = layers.join(", ");
  var name = "\u25B6\uFE0E " + shownName(decodedName(base));
  $("trackname").value = name;
  document.title = name;
  player.setAttribute("aria-label", shownName(decodedName(base)));
  $("mp3").src = base + ".mp3";
  $("m4a").src = base + ".m4a";
  $("opus").src = base + ".opus";
  $("ogg").src = base + ".ogg";
  player.load();
  startPlaying(player);
}

function listItems() { return document.querySelectorAll("#main li"); }

// The search list is filled when the search first opens, so a long list
// plays at once.
var searchListFilled = false;

function createIndex() {
  var items = listItems();
  if (items.length < 16) $("spalten").style.columnCount = "1";
  if (items.length < 10) {
    searchEnabled = false;
    $("search-btn").style.display = "none";
    return;
  }
}

function fillSearchList() {
  if (searchListFilled || !searchEnabled) return;
  searchListFilled = true;
  $("suchliste").appendChild(searchOptions(listItems()));
}

function showSearch(el) {
  if (!searchEnabled) return;
  fillSearchList();
  searchActive = true;
  var field = $("suchfeld");
  field.style.display = "inline";
  field.value = "";
  notFound(field, false);
  field.focus();
  el.style.display = "none";
}

function closeSearch() {
  if (!searchEnabled) return;
  $("suchfeld").style.display = "none";
  $("submit").style.display = "none";
  $("search-btn").style.display = "inline";
  searchActive = false;
  if (!focusMovesElsewhere($("suchfeld").form)) setTrackFocus();
}

function doSearch(id) {
  if (!searchEnabled) return;
  var field = $(id);
  var first = findItem(listItems(), field.value);
  if (!first) {
    notFound(field, true);
    return;
  }
  closeSearch();
  first.focus();
  first.scrollIntoView({block: "center"});
  first.click();
}

function zeigLupe(ok) {
  $("search-btn").style.display = ok && searchEnabled ? "inline" : "none";
}

function zipOff(el) {
  el.style.display = "none";
  var zip = $("zip");
  if (zip) zip.style.display = "none";
}

function imgFallback(el) {
  console.clear();
  var source = el.getAttribute("src") || "";
  if (/(^|\/)folder\.jpg$/i.test(source)) { el.src = "folder.webp"; return; }
  el.onerror = null;
  el.src = wave;
  el.style.filter = "none";
}

// Closing the dialog gives the focus back to where it was.
var dialogOpener = null;
function removeDialog(dialog) {
  if (!dialog || !dialog.isConnected) return;
  if (dialog.open) dialog.close();
  dialog.remove();
  focusBack(dialogOpener, setTrackFocus);
}

function Alert(s) {
  var open = $("alertDlg");
  if (open) { removeDialog(open); return; }
  dialogOpener = document.activeElement;
  var dialog = document.createElement("dialog");
  dialog.id = "alertDlg";
  var style = document.createElement("style");
  style.textContent =
    "#alertDlg{font-family:Arial,sans-serif;background:#fff;width:480px;max-width:80vw;padding:1em;" +
    "border:none;border-radius:8px;font-size:1.1rem;user-select:text;animation:fadeIn 1s}" +
    "#alertDlg::backdrop{background:rgba(0,0,0,.5)}" +
    "#alertDlg button{background:#1a73e8;color:#fff;border:none;border-radius:4px;padding:.4em 1.4em;font-size:1rem;cursor:pointer;margin-top:.6em}" +  // clear of the key caps above
    "#alertDlg button:hover{background:#080}" +
    "#alertDlg :focus{outline:2px solid #1a73e8;outline-offset:2px}" +
    "@media (max-width:480px){#alertDlg .nowrap td:last-child{white-space:normal}}";  // the texts wrap on a phone
  dialog.appendChild(style);
  var text = document.createElement("div");
  text.innerHTML = String(s).replace(/\r?\n/g, "<br>");
  dialog.appendChild(text);
  var ok = document.createElement("button");
  ok.textContent = "OK";
  ok.onclick = function () { removeDialog(dialog); };
  // Escape closes it for good (a dialog the browser closes would stay in the page).
  dialog.addEventListener("cancel", function (ev) { ev.preventDefault(); removeDialog(dialog); });
  dialog.addEventListener("keydown", function (ev) { if (ev.key === "Tab") keepTabIn(dialog, ev); });
  dialog.appendChild(ok);
  dialog.addEventListener("click", function (ev) {
    if (ev.target === dialog) {
      var box = dialog.getBoundingClientRect();
      var inside = ev.clientX >= box.left && ev.clientX <= box.right &&
                   ev.clientY >= box.top && ev.clientY <= box.bottom;
      if (!inside) removeDialog(dialog);
    }
  });
  document.body.appendChild(dialog);
  var heading = text.querySelector("h2");
  if (heading) {
    heading.id = "alertDlgTitle";
    dialog.setAttribute("aria-labelledby", "alertDlgTitle");
  }
  dialog.showModal();
  ok.focus();
}

function helpRow(keys, text, first) {
  var caps = keys.map(function (key) { return key === "\n" ? "<br>" : "<kbd>" + key + "</kbd>"; }).join(" ");
  return "<tr" + (first ? " style=\"line-height:130%\"" : "") + "><td>" + caps + "</td><td>&nbsp;&nbsp;</td><td>" + text + "</td></tr>";
}

function showHelp() {
  Alert("<h2><span class=icon></span> @{Keyboard Help|Tastaturbedienung}@</h2><table class=nowrap>" +
    helpRow(["&larr;", "P", "&rarr;", "\n", "J", "K", "L"], "@{<u>B</u>ackward / Pause / Forward|Rückwärts / Pause / Vorwärts}@", true) +
    helpRow(["B", "N"], "@{Previous / <u>N</u>ext track|Vorheriger/ <u>N</u>ächster Titel}@") +
    helpRow(["M", "8", "9"], "@{<u>M</u>ute / Quieter / Louder|Stu<u>m</u>m / Leiser / Lauter}@") +
    helpRow(["I", "T", "C"], "@{Show <u>I</u>nfo / <u>T</u>ime / <u>C</u>over|<u>I</u>nfotext / Zei<u>t</u> / <u>C</u>over anzeigen}@") +
    helpRow(["V"], "@{Current title|Aktueller Titel}@") +
    helpRow(["Esc"], "@{Cancel, Find track|Abbrechen, Titel suchen}@") +
    helpRow(["F8"], "@{CD Mode (play all tracks)|CD-Modus (alle Titel)}@") +
    helpRow(["F1"], "@{This help screen|Diese Hilfe}@") +
    "</table>");
}

function downloadAs(el, ev, name) {
  ev.preventDefault();
  el.setAttribute("download", name);
  el.click();
  el.removeAttribute("download");
}
function downloadRenPDF(el, ev) { downloadAs(el, ev, el.textContent.trim()); }
function downloadPDF(el, ev) { downloadAs(el, ev, decodedName(el.getAttribute("href"))); }

// Ⓖ and Ⓔ in link texts and section titles under root become round badges;
// one walk over the text, so a long list costs little.
function markBadges(root) {
  var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  var nodes = [];
  while (walker.nextNode()) {
    var text = walker.currentNode;
    if (/[\u24BC\u24BA]/.test(text.nodeValue) && text.parentElement && text.parentElement.closest("a, .ttitle")) nodes.push(text);
  }
  nodes.forEach(function (node) {
    var parts = node.nodeValue.split(/([\u24BC\u24BA])/);
    var fragment = document.createDocumentFragment();
    parts.forEach(function (part) {
      if (part === "\u24BC" || part === "\u24BA") {
        var badge = document.createElement("span");
        badge.className = part === "\u24BC" ? "highG" : "highE";
        badge.textContent = part === "\u24BC" ? "G" : "E";
        fragment.appendChild(badge);
      } else if (part) {
        fragment.appendChild(document.createTextNode(part));
      }
    });
    node.parentNode.replaceChild(fragment, node);
  });
}

// The keys of the video overlay, as on the video page; every other key does
// nothing there, and Tab goes round the overlay's controls.
function videoKeys(ev) {
  var video = $("videoplayer"), code = ev.code, key = ev.key;
  var plain = !ev.ctrlKey && !ev.altKey && !ev.metaKey;
  var seek = function (seconds) { video.currentTime = Math.max(0, video.currentTime + seconds); };
  if (code === "Tab") { keepTabIn($("videocont"), ev); return; }
  var onButton = ev.target && ev.target.tagName === "BUTTON";
  if ((key === "Enter" || code === "Space") && onButton) return;  // the close key's own keys
  if (code === "Escape" && plain && !ev.shiftKey) { viStop(); kpress(); }
  else if (plain && (key === "MediaPlayPause" || code === "KeyP" || code === "KeyK" || code === "Space")) {
    if (video.paused) startPlaying(video); else video.pause();
  } else if (code === "KeyF" && !ev.shiftKey && !ev.altKey) toggleFullScreen();
  else if (ev.ctrlKey && (code === "PageUp" || code === "Numpad9")) seek(-300);
  else if (ev.ctrlKey && (code === "PageDown" || code === "Numpad3")) seek(300);
  else if (plain && (code === "ArrowLeft" || code === "Numpad4")) seek(-30);
  else if (plain && (code === "ArrowRight" || code === "Numpad6")) seek(30);
  else if (plain && code === "KeyJ") seek(-10);
  else if (plain && code === "KeyL") seek(10);
  else if (plain && code === "Digit8") video.volume = video.volume > 0.1 ? Math.round((video.volume - 0.1) * 10) / 10 : 0;
  else if (plain && code === "Digit9") { if (video.volume <= 0.9) video.volume = Math.round((video.volume + 0.1) * 10) / 10; }
  else if (plain && code === "KeyM") video.volume = video.volume === 0 ? 1 : 0;
  else if (code === "KeyS" || code === "KeyC") toggleSubtitle();
  ev.preventDefault();
}

function pageKeys(ev) {
  lockWakeState();
  var player = $("audioplayer");
  var code = ev.code, key = ev.key;
  var plain = !ev.ctrlKey && !ev.shiftKey && !ev.altKey;
  var dialog = $("alertDlg");
  if (searchActive) {
    if (ev.ctrlKey && !ev.altKey && code === "KeyF") { ev.preventDefault(); }
    else if (code === "Escape" && dialog) { removeDialog(dialog); ev.preventDefault(); }  // back to the search
    else if (code === "Escape") { closeSearch(); ev.preventDefault(); }
    else if (code === "F1") { showHelp(); ev.preventDefault(); }
    return;
  }
  if (viVisible()) return;  // its own keys (videoKeys)
  if (code === "Tab" && coverShown()) { keepTabIn($("lp"), ev); return; }
  if (code === "Escape" && plain && coverShown()) {
    kpress(); coverOff(); ev.preventDefault();  // a dialog: Escape only closes it
  } else if (code === "Escape" && plain) {
    if (dialog) removeDialog(dialog);  // so the search can take the focus
    kpress(); hidelegends(); coverOff();
    if (player.paused) showSearch($("search-btn"));
  } else if (ev.ctrlKey && !ev.altKey && code === "KeyF") {
    if (searchEnabled) { showSearch($("search-btn")); player.pause(); coverOff(); ev.preventDefault(); }
  } else if (key === "MediaPlayPause" || code === "KeyP" || code === "KeyK") {
    if (player.paused) startPlaying(player); else { player.pause(); coverOff(); }
    kpress(); ev.preventDefault();
  } else if (code === "ArrowLeft" || code === "Numpad4" || code === "KeyJ") {
    player.currentTime = Math.max(0, player.currentTime - 10); kpress(); ev.preventDefault();
  } else if (code === "ArrowRight" || code === "Numpad6" || code === "KeyL") {
    player.currentTime = player.currentTime + 10; kpress(); ev.preventDefault();
  } else if (["ArrowUp", "Numpad8", "ArrowDown", "Numpad2", "PageUp", "Numpad9", "PageDown", "Numpad3"].indexOf(code) >= 0) {
    setTrackFocus();
  } else if (code === "Digit8") {
    player.volume = player.volume > 0.1 ? Math.round((player.volume - 0.1) * 10) / 10 : 0;
    volume = player.volume; kpress(); ev.preventDefault();
  } else if (code === "Digit9") {
    if (player.volume <= 0.9) player.volume = Math.round((player.volume + 0.1) * 10) / 10;
    volume = player.volume; kpress(); ev.preventDefault();
  } else if (code === "KeyI" || key === "-" || key === "+") {
    showLegend(currentTrackID);
  } else if (code === "KeyV") {
    scrollView(currentTrackID);
  } else if (code === "KeyM") {
    player.volume = player.volume === 0 ? volume : 0;
    kpress(); coverOff(); ev.preventDefault();
  } else if (code === "KeyS") {
    player.currentTime = 0; coverOff();
    if (!player.paused) player.pause();
    kpress(); ev.preventDefault();
  } else if (code === "F1" && plain) {
    kpress(); showHelp(); ev.preventDefault();
  } else if (code === "F2" && plain) {
    if ($("folder1")) { $("folder1").click(); ev.preventDefault(); }
  } else if (code === "KeyC" && plain) {
    toggleCover(); ev.preventDefault();
  } else if (code === "KeyT" && !ev.ctrlKey && !ev.altKey) {
    toggleTime();
  } else if (key === "MediaTrackNext" || code === "Digit7" || code === "KeyN" || code === "Period") {
    kpress(); nextTrack();
  } else if (key === "MediaTrackPrevious" || code === "Digit6" || (code === "KeyB" && !ev.ctrlKey && !ev.shiftKey) || code === "Comma") {
    kpress(); prevTrack();
  } else if (code === "F8") {
    CD = !CD; $("CD").checked = CD; kpress();
    if (CD) startPlaying(player);
  }
}

document.addEventListener("keydown", pageKeys);
// The video overlay's keys come first, before the video's own key handling
// (which would act on Space and the arrows a second time).
window.addEventListener("keydown", function (ev) {
  if (searchActive || !viVisible()) return;
  lockWakeState();
  videoKeys(ev);
  ev.stopPropagation();
}, true);
document.addEventListener("click", function (ev) {
  lockWakeState();
  var parent = ev.target && ev.target.parentElement;
  if (parent && parent.parentElement && parent.parentElement.id === "main") hidelegends();
}, true);

// Names for the controls whose only text is a symbol or a tooltip.
function nameControls() {
  var cd = $("CDcheck");
  $("CD").setAttribute("aria-label", titleName(cd).replace(/^\[F8\]=/, "") + ", " + cd.title.split("\n").slice(1).join(" "));
  $("CD").setAttribute("aria-keyshortcuts", "F8");
  var steps = cd.querySelectorAll("button");
  for (var i = 0; i < steps.length; i++) {
    steps[i].setAttribute("aria-label", titleName(steps[i]).replace(/^\[\w\] = /, ""));
    steps[i].setAttribute("aria-keyshortcuts", titleName(steps[i]).charAt(1));
  }
  $("trackname").setAttribute("aria-label", "@{Current title|Aktueller Titel}@");
  $("audioplayer").setAttribute("aria-label", $("trackname").value.replace(/^\u25B6\uFE0E? /, ""));
  var search = "@{Search Title (type a keyword)|Audiotitel-Suche (Stichwort eintippen)}@";
  var fields = ["suchfeld", "submit", "search-btn"];
  for (var j = 0; j < fields.length; j++) $(fields[j]).setAttribute("aria-label", search);
  var closers = document.querySelectorAll(".btClose");
  for (var k = 0; k < closers.length; k++) closers[k].setAttribute("aria-label", "@{Close|Schlie\u00DFen}@");
  var pdfs = document.querySelectorAll("#main a.pdf");
  for (var n = 0; n < pdfs.length; n++) if (!pdfs[n].textContent.trim()) nameFromTitle(pdfs[n], " (PDF)");
  hideFromReaders(document.querySelectorAll(".nein, .icon"));
}

document.addEventListener("DOMContentLoaded", function () {
  playerFn();
  nameControls();
  // The search closes when the focus leaves the whole form.
  document.querySelector("form").addEventListener("focusout", function (ev) {
    if (searchActive && !this.contains(ev.relatedTarget)) closeSearch();
  });
  document.title = "\u25B6 " + title;
  $("h1").textContent = title;
  markBadges(document.body);
  var line = $("trackname");
  var text = line.value;
  if (text.charAt(0) !== "\u00BF") text = text.replace(/\u00BF/g, "?");
  line.value = text.replace(/[\u2982\u0589]/g, ":");
  createIndex();
  setTimeout(coverOff, 1555);
  lockWakeState();
  var links = document.querySelectorAll("a[href^='javascript:toggleID']");
  for (var j = 0; j < links.length; j++) {
    links[j].title = "[I]nfo...\n\n[ \u2193 ] / [ \u2191 ]\n[ V ] \u2192 Start";
    var box = /toggleID\('([^']+)'/.exec(links[j].getAttribute("href"));
    if (box) {
      links[j].setAttribute("aria-controls", box[1]);
      links[j].setAttribute("aria-expanded", "false");
    }
  }
});
