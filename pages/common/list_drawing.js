// Long lists, shared by both pages. The style sheet lets the items far down
// skip their style and layout while the page loads (content-visibility), so
// the player shows and plays at once. Screen readers, though, see only items
// that are drawn: Chromium leaves skipped ones out of its accessibility tree.
// So once the page has loaded it draws its items for good, a portion at a
// time (a long list is whole a second or two after loading). A scroll, a wheel or a key first lets every item not yet
// drawn render as it comes near, and an item about to be focused is drawn at
// once.
var listDrawing = { id: "", drawn: 0, step: 20, near: false };

function listEntries() { return document.getElementById(listDrawing.id).getElementsByTagName("li"); }

function drawItems(count) {
  var items = listEntries();
  var end = Math.min(listDrawing.drawn + count, items.length);
  for (; listDrawing.drawn < end; listDrawing.drawn++) items[listDrawing.drawn].style.contentVisibility = "visible";
  return listDrawing.drawn < items.length;
}

// Items not yet drawn render when they come near (no layout until then).
function renderNearItems() {
  if (listDrawing.near) return;
  listDrawing.near = true;
  var items = listEntries();
  for (var i = listDrawing.drawn; i < items.length; i++) items[i].style.contentVisibility = "auto";
}

// An item to be focused or scrolled to must be rendered first.
function renderedItem(el) {
  if (el && el.checkVisibility && !el.checkVisibility()) {
    renderNearItems();
    var item = el.closest("li");
    if (item) item.style.contentVisibility = "visible";
  }
  return el;
}

// Drawing waits until the page has loaded and settled a moment, and then
// takes only idle time, so the first item starts as on a page without it.
// Each portion's style and layout are done at once and timed, and the next
// portion is sized to take about 24 ms. Every portion also costs a part that
// grows with the list, not with the portion (about 20 ms at 5,000 items in
// Chromium), so smaller portions would only take longer in all.
function whenIdleAgain(work) {
  if (window.requestIdleCallback) requestIdleCallback(work, { timeout: 1000 });
  else setTimeout(work, 50);
}

function drawListWhenIdle(listId) {
  listDrawing.id = listId;
  var list = document.getElementById(listId);
  list.addEventListener("scroll", renderNearItems, { once: true, passive: true });
  document.addEventListener("keydown", renderNearItems, { capture: true, once: true });
  document.addEventListener("wheel", renderNearItems, { capture: true, once: true, passive: true });
  function portion() {
    var start = performance.now(), from = listDrawing.drawn;
    var more = drawItems(listDrawing.step);
    void list.scrollHeight;  // the layout the next frame would do anyway, timed here
    var perItem = (performance.now() - start) / Math.max(1, listDrawing.drawn - from);
    listDrawing.step = Math.max(10, Math.min(500, Math.floor(24 / Math.max(perItem, 0.005))));
    if (more) whenIdleAgain(portion);
  }
  function begin() { setTimeout(function () { whenIdleAgain(portion); }, 300); }
  if (document.readyState === "complete") begin();
  else window.addEventListener("load", begin, { once: true });
}
