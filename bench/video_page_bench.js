// node bench/video_page_bench.js FOLDER ITEMS
// Repeats the items of FOLDER/_video.html (as tavix wrote it) until the page
// holds ITEMS of them, and writes beside it a floor page: the same links and
// one video element with a one-line player, nothing else, and a page of the
// items' markup alone in that frame. All are served and loaded in turn, in Chromium and in Firefox: from navigation start to the
// first item playing after a click on it, made as soon as the document is
// parsed. Prints the medians and the ratio page / floor per browser, the
// page's own marks (DOM ready, first frame), and, on loads of their own, how
// many items the browser's accessibility tree holds at the first look after
// the load event and when it holds every one.
"use strict";
const fs = require("fs");
const path = require("path");
const { launchChromium } = require("../tests/browser/lib/browser");
const { launchFirefox } = require("../tests/browser/lib/firefox");
const { serveFolder } = require("../tests/browser/lib/server");
const { longVideoPage } = require("../tests/browser/lib/long_page");
const { accessibleLinkIds } = require("../tests/browser/lib/accessibility");

const [folder, countText] = process.argv.slice(2);
const count = Number(countText || 1000);
const runs = Number(process.env.TAVIX_BENCH_RUNS || 15);

// The same links, bare, and a video element that plays what is clicked.
function floorPage(big) {
  const links = [...big.matchAll(/<a id="(\d+)"[^>]*?href="([^"]*)"[\s\S]*?>([^<]*)<\/a>/g)]
    .map(m => `<li><a id="${m[1]}" href="${m[2]}">${m[3]}</a></li>`);
  return "<!DOCTYPE html><html lang=en><head><meta charset=utf-8><title>floor</title></head><body>\n" +
    "<video id=videoplayer controls preload=metadata></video>\n<ol>\n" + links.join("\n") + "\n</ol>\n<script>" +
    "document.addEventListener('click',function(e){var a=e.target.closest('li>a');if(!a)return;e.preventDefault();" +
    "var v=document.getElementById('videoplayer');v.src=a.getAttribute('href');v.play();});</script></body></html>\n";
}

// The floor with the page's items as they are (the markup alone, without
// the page's style and script; legends closed): what the items' markup by
// itself costs every page that renders all of them.
function markupPage(big) {
  const list = big.slice(big.indexOf("<ol>", big.indexOf('<div id="list">')), big.indexOf("<footer>"));
  return "<!DOCTYPE html><html lang=en><head><meta charset=utf-8><title>markup</title><style>.legend{display:none}</style></head><body>\n" +
    "<video id=videoplayer controls preload=metadata></video>\n" + list + "\n<script>function tr(){}" +
    "document.addEventListener('click',function(e){var a=e.target.closest('li>a[id]');if(!a)return;e.preventDefault();" +
    "var v=document.getElementById('videoplayer');v.src=a.getAttribute('href');v.play();});</script></body></html>\n";
}

// Marks on the page's own clock, from navigation start.
function installMarks() {
  window.__marks = {};
  const mark = name => { if (!(name in window.__marks)) window.__marks[name] = performance.now(); };
  for (const name of ["loadeddata", "playing"]) document.addEventListener(name, () => mark(name), true);
}

async function measure(context, url) {
  const page = await context.newPage();
  await page.addInitScript(installMarks);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.click("a[id='000']");
  await page.waitForFunction(() => "playing" in __marks, null, { timeout: 20000 });
  const figures = await page.evaluate(() => ({ ...__marks, dom: performance.getEntriesByType("navigation")[0].domContentLoadedEventEnd }));
  await page.close();
  return figures;
}

// The item links in the accessibility tree: how many at the first look
// once the page has loaded, and when (page clock) all of them are there.
// Apart from the loads above: building the tree costs time of its own.
async function accessibleItems(context, url) {
  const page = await context.newPage();
  await page.goto(url, { waitUntil: "load" });
  const loaded = await page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventStart);
  let first;
  for (const end = Date.now() + 120000; Date.now() < end;) {
    const asked = await page.evaluate(() => performance.now());  // a look at a large tree takes a while itself
    const links = new Set(await accessibleLinkIds(page));
    const present = [...Array(count).keys()].filter(n => links.has(String(n).padStart(3, "0"))).length;
    if (first === undefined) first = present;
    if (present === count) {
      await page.close();
      return { loaded, first, all: asked };
    }
    await new Promise(done => setTimeout(done, 100));
  }
  await page.close();
  return { loaded, first, all: undefined };
}

const median = values => {
  const sorted = values.filter(v => v !== undefined).sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};
const ms = v => (Number.isNaN(v) ? "  n/a" : v.toFixed(0).padStart(5)) + " ms";

async function benchBrowser(name, launch, urls) {
  const browser = await launch();
  const kinds = ["page", "floor", "markup"], results = { page: [], floor: [], markup: [] };
  try {
    for (const kind of kinds) await measure(browser.context, urls[kind]);  // warm-up: caches, codecs
    for (let i = 0; i < runs; i++)
      for (const kind of i % 2 ? kinds.slice().reverse() : kinds)
        results[kind].push(await measure(browser.context, urls[kind]));
    for (let i = 0; i < 3; i++) results.tree = (results.tree || []).concat(await accessibleItems(browser.context, urls.page));
  } finally {
    await browser.close();
  }
  const play = {};
  for (const kind of kinds) play[kind] = median(results[kind].map(r => r.playing));
  // Load by load, each page against the floor loaded beside it: the spread
  // shows how far one run's ratio can be trusted on a shared machine.
  const pairs = results.page.map((r, i) => r.playing / results.floor[i].playing).sort((a, b) => a - b);
  const quartile = q => pairs[Math.round(q * (pairs.length - 1))].toFixed(2);
  console.log(`${name}: first item playing  page ${ms(play.page)}   floor ${ms(play.floor)}   ` +
    `ratio ${(play.page / play.floor).toFixed(2)}x   (goal: at most 1.2x; load by load: quartiles ` +
    `${quartile(0.25)} ${quartile(0.5)} ${quartile(0.75)})`);
  console.log(`${name}: the items' markup alone (no page style or script) ${ms(play.markup)}   ratio ${(play.markup / play.floor).toFixed(2)}x the floor`);
  console.log(`${name}: page script done (DOM ready) ${ms(median(results.page.map(r => r.dom)))} (floor ${ms(median(results.floor.map(r => r.dom)))}), ` +
    `first frame ${ms(median(results.page.map(r => r.loadeddata)))}`);
  const tree = results.tree;
  console.log(`${name}: accessibility tree: at the first look after the load event (${ms(median(tree.map(t => t.loaded)))}) ` +
    `${tree.map(t => t.first).join(", ")} of ${count} items; every item in it at the look made at ${ms(median(tree.map(t => t.all)))} (goal: from load)`);
  return play.page / play.floor;
}

(async () => {
  const original = fs.readFileSync(path.join(folder, "_video.html"), "utf8");
  const big = longVideoPage(original, count);
  const name = `_video_${count}.html`, floor = `_floor_${count}.html`, markup = `_markup_${count}.html`;
  fs.writeFileSync(path.join(folder, name), big);
  fs.writeFileSync(path.join(folder, floor), floorPage(big));
  fs.writeFileSync(path.join(folder, markup), markupPage(big));
  const server = await serveFolder(folder);
  const urls = { page: server.url + name, floor: server.url + floor, markup: server.url + markup };
  console.log(`video page with ${count} items (${(big.length / 1024).toFixed(0)} KB) against its floor page, ` +
    `median of ${runs} loads each, alternated, from navigation start:`);
  try {
    await benchBrowser("chromium", () => launchChromium(), urls);
    await benchBrowser("firefox ", () => launchFirefox(), urls);
  } finally {
    await server.close();
  }
  console.log(`pages: ${path.join(folder, name)} and ${floor}`);
})().catch(e => { console.error(e); process.exit(1); });
