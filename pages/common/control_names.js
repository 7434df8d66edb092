// Names for assistive technology, taken from the texts the pages already
// show as tooltips: the first line of a title ("[F1]"-style key lines are
// left to aria-keyshortcuts).
function titleName(el) {
  return el && el.title ? el.title.split("\n")[0].trim() : "";
}

function nameFromTitle(el, suffix) {
  var name = titleName(el);
  if (name) el.setAttribute("aria-label", name + (suffix || ""));
}

function hideFromReaders(elements) {
  for (var i = 0; i < elements.length; i++) elements[i].setAttribute("aria-hidden", "true");
}

// A focusable element that acts on click also acts on the keys of a button:
// Enter when pressed, Space when let go (so the key's release does not reach
// whatever the action focuses, such as a dialog's OK button).
function actAsButton(el, action) {
  el.setAttribute("role", "button");
  function plain(e) { return !e.ctrlKey && !e.altKey && !e.metaKey; }
  el.addEventListener("keydown", function (e) {
    if (!plain(e)) return;
    if (e.key === "Enter") { e.preventDefault(); action(); }
    else if (e.key === " ") e.preventDefault();
  });
  el.addEventListener("keyup", function (e) {
    if (plain(e) && e.key === " ") { e.preventDefault(); action(); }
  });
}

// An overlay that acts as a dialog keeps Tab and Shift+Tab inside itself:
// from its last control to its first and back. Called from the page's key
// handler with a Tab key press.
function focusableIn(container) {
  var all = container.querySelectorAll("a[href], button, input, select, textarea, video[controls], audio[controls], [tabindex]");
  var found = [];
  for (var i = 0; i < all.length; i++) {
    var el = all[i];
    if (el.disabled || el.tabIndex < 0 || !el.getClientRects().length) continue;
    if (getComputedStyle(el).visibility === "hidden") continue;
    found.push(el);
  }
  return found;
}

function keepTabIn(container, e) {
  var stops = focusableIn(container);
  if (!stops.length) { e.preventDefault(); return; }
  var first = stops[0], last = stops[stops.length - 1], at = document.activeElement;
  var inside = container.contains(at);
  if (e.shiftKey && (!inside || at === first)) { e.preventDefault(); last.focus(); }
  else if (!e.shiftKey && (!inside || at === last)) { e.preventDefault(); first.focus(); }
}

// Where the focus goes back to when an overlay or a dialog closes: the
// control that had it, while it is still there and shown; else the page's
// own choice (its current item).
function focusBack(saved, fallback) {
  if (saved && saved !== document.body && saved.isConnected && saved.getClientRects().length && !saved.closest("[inert]")) {
    saved.focus();
    if (document.activeElement === saved) return;
  }
  fallback();
}

// Announcements for screen readers (the visible line comes and goes): a
// polite live region of its own, out of sight. The same text twice in a row
// is still read, being set anew after a moment.
// The page makes it at load: a region that appears with its first text may
// go unread.
function announcer() {
  var region = document.getElementById("announcer");
  if (!region) {
    region = document.createElement("div");
    region.id = "announcer";
    region.setAttribute("aria-live", "polite");
    region.setAttribute("role", "status");
    region.style.cssText = "position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap;left:0;top:0";
    document.body.appendChild(region);
  }
  return region;
}

function announce(text) {
  var region = announcer();
  region.textContent = "";
  setTimeout(function () { region.textContent = text; }, 50);
}
