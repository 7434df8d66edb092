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
