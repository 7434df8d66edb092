// node bench/video_page_bench.js FOLDER ITEMS
// Repeats the items of FOLDER/_video.html (as tavix wrote it) until the page
// holds ITEMS of them, serves the folder and loads the page a few times.
"use strict";
const fs = require("fs");
const path = require("path");
const { launchBrowser } = require("../tests/browser/lib/browser");
const { serveFolder } = require("../tests/browser/lib/server");

const [folder, countText] = process.argv.slice(2);
const count = Number(countText || 1000);
const runs = 7;

// Items are "<li>" ... "</li>" blocks with an empty line after each.
function repeatItems(page, wanted) {
  const start = page.indexOf("<ol>\r\n") + 6;
  const end = page.indexOf("</ol>", start);
  const blocks = page.slice(start, end).split(/(?<=<\/li>\r\n\r\n)/).filter(b => b.startsWith("<li>"));
  if (!blocks.length) throw new Error("no items in the page");
  let items = "";
  for (let n = 0; n < wanted; n++) {
    const id = String(n).padStart(3, "0");
    items += blocks[n % blocks.length]
      .replace(/<a id="\d+"/, `<a id="${id}"`)
      .replace(/legend\d+/g, "legend" + n)
      .replace(/(onclick="tr\(this\);return false;">)([^<]*)/, `$1$2 ${id}`);
  }
  return page.slice(0, start) + items + page.slice(end);
}

async function measure(context, url, items) {
  const page = await context.newPage();
  await page.addInitScript(wanted => {
    window.__marks = {};
    const mark = name => { if (!(name in window.__marks)) window.__marks[name] = performance.now(); };
    new MutationObserver(() => {
      const list = document.getElementById("suchliste");
      if (list && list.children.length >= wanted) mark("index");
    }).observe(document, { childList: true, subtree: true });
    for (const name of ["loadedmetadata", "loadeddata", "canplay"])
      document.addEventListener(name, () => mark(name), true);
  }, items);
  await page.goto(url);
  await page.waitForFunction(() => "index" in __marks && "loadeddata" in __marks, null, { timeout: 20000 });
  const figures = await page.evaluate(() => {
    const nav = performance.getEntriesByType("navigation")[0];
    return { ...__marks, response: nav.responseEnd, dom: nav.domContentLoadedEventEnd };
  });
  // The index works: the last item is found and played.
  await page.keyboard.press("Control+KeyF");
  await page.keyboard.type(String(items - 1).padStart(3, "0"));
  await page.keyboard.press("Enter");
  await page.waitForFunction(last => document.querySelector(".playing") && document.querySelector(".playing").id === last,
    String(items - 1).padStart(3, "0"), { timeout: 5000 });
  await page.close();
  return figures;
}

(async () => {
  const original = fs.readFileSync(path.join(folder, "_video.html"), "utf8");
  const big = repeatItems(original, count);
  const name = `_video_${count}.html`;
  fs.writeFileSync(path.join(folder, name), big);
  const server = await serveFolder(folder);
  const browser = await launchBrowser();
  const results = [];
  try {
    await measure(browser.context, server.url + name, count);  // warm-up: caches, codecs
    for (let i = 0; i < runs; i++) results.push(await measure(browser.context, server.url + name, count));
  } finally {
    await browser.close();
    await server.close();
  }
  const median = key => {
    const values = results.map(r => r[key]).filter(v => v !== undefined).sort((a, b) => a - b);
    return values.length ? values[Math.floor(values.length / 2)] : NaN;
  };
  const ms = v => (Number.isNaN(v) ? "  n/a" : v.toFixed(0).padStart(5)) + " ms";
  console.log(`video page with ${count} items (${(big.length / 1024).toFixed(0)} KB), median of ${runs} loads, from navigation start:`);
  console.log(`  page received                 ${ms(median("response"))}`);
  console.log(`  search index filled           ${ms(median("index"))}`);
  console.log(`  page script done (DOM ready)  ${ms(median("dom"))}`);
  console.log(`  first item: metadata          ${ms(median("loadedmetadata"))}`);
  console.log(`  first item: first frame       ${ms(median("loadeddata"))}   (goal: under 300 ms)`);
  console.log(`  first item: can play          ${ms(median("canplay"))}`);
})().catch(e => { console.error(e); process.exit(1); });
