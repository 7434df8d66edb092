// Long pages made from a page tavix wrote: its items repeated until the list
// holds COUNT of them, numbered 000, 001, ... in order, each name ending in
// its number so a search can tell them apart. For the tests and the
// benchmark of long lists.
"use strict";

// The item blocks ("<li>" ... "</li>" and the empty line after it) of the
// first list after FROM that holds any, without the folder PDFs.
function itemBlocks(page, from) {
  let start = page.indexOf("<ol>\r\n", from);
  for (;;) {
    if (start < 0) throw new Error("no items in the page");
    const end = page.indexOf("</ol>", start);
    const blocks = page.slice(start + 6, end).split(/(?<=<\/li>\r\n\r\n)/).map(b => b.replace(/^(\r\n)+/, ""))
      .filter(b => b.startsWith("<li>\r\n"));
    if (blocks.length) return { start: start + 6, end, blocks };
    start = page.indexOf("<ol>\r\n", end);
  }
}

// The video page: every item's link, legend and legend link get the new number.
function longVideoPage(page, count) {
  const { start, end, blocks } = itemBlocks(page, page.indexOf('<div id="list">'));
  let items = "";
  for (let n = 0; n < count; n++) {
    const id = String(n).padStart(3, "0");
    items += blocks[n % blocks.length]
      .replace(/<a id="\d+"/, `<a id="${id}"`)
      .replace(/legend\d+/g, "legend" + n)
      .replace(/(onclick="tr\(this\);return false;">)([^<]*)/, `$1$2 ${id}`);
  }
  return page.slice(0, start) + items + page.slice(end);
}

// The audio page: the items of its longest list (after the section title),
// the first list keeps track 000.
function longAudioPage(page, count) {
  const first = itemBlocks(page, page.indexOf("<div id=spalten>"));
  const { start, end, blocks } = itemBlocks(page, first.end);
  let items = "";
  for (let n = 1; n < count; n++) {
    const id = String(n).padStart(3, "0");
    items += blocks[(n - 1) % blocks.length]
      .replace(/ id="\d{3}"/g, ` id="${id}"`)
      .replace(/legend\d+/g, "legend" + n)
      .replace(/(toggleID\('legend\d+',')\d{3}/, `$1${id}`)
      .replace(/\r\n  ([^<\r\n]+)<\/a>/, `\r\n  $1 ${id}</a>`);
  }
  return page.slice(0, start) + items + page.slice(end);
}

module.exports = { longVideoPage, longAudioPage };
