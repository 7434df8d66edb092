// Search in the track list, shared by both pages: the first item whose name
// holds the text as typed wins; failing that, the first that holds it in any
// case. items are the list's li elements; the result is the item's link.
function findItem(items, wanted) {
  var lower = wanted.toLowerCase(), anyCase = null;
  for (var i = 0; i < items.length; i++) {
    var first = items[i].firstElementChild;
    if (!first) continue;
    var text = first.textContent;
    if (text.indexOf(wanted) >= 0) return first;
    if (!anyCase && text.toLowerCase().indexOf(lower) >= 0) anyCase = first;
  }
  return anyCase;
}

// The search field's suggestions: one per item, its name (items without
// one, such as a rule, give none).
function searchOptions(items) {
  var options = document.createDocumentFragment();
  for (var i = 0; i < items.length; i++) {
    var first = items[i].firstElementChild;
    if (!first || !first.textContent.trim()) continue;
    var option = document.createElement("option");
    option.value = first.textContent.trim();
    options.appendChild(option);
  }
  return options;
}

// The search field tells that nothing was found, through the browser's own
// message at the field, and stays open; the next keystroke clears it.
function notFound(field, none) {
  field.setCustomValidity(none ? "@{Not found|Nicht gefunden}@" : "");
  if (none) {
    field.setAttribute("aria-invalid", "true");
    field.oninput = function () { notFound(field, false); };
    field.reportValidity();
  } else {
    field.removeAttribute("aria-invalid");
    field.oninput = null;
  }
}

// The search closes when its field loses the focus. Moved on by Tab or a
// click to another control, the focus keeps its way; only when it goes
// nowhere (Escape, a click on empty space) does the current item take it.
var focusGoingTo = null;
document.addEventListener("blur", function (e) { focusGoingTo = e.relatedTarget; }, true);
document.addEventListener("focus", function () { focusGoingTo = null; }, true);

function focusMovesElsewhere(form) {
  return !!focusGoingTo && !(form && form.contains(focusGoingTo));
}
