// node tools/page_screenshot.js PAGE.html SHOT.png
// Serves the page's folder from 127.0.0.1 and saves a headless Chromium
// screenshot of the page once its script has run.
"use strict";
const path = require("path");
const { launchBrowser } = require("../tests/browser/lib/browser");
const { serveFolder } = require("../tests/browser/lib/server");

(async () => {
  const [page, shot] = process.argv.slice(2).map(p => path.resolve(p));
  const server = await serveFolder(path.dirname(page));
  const browser = await launchBrowser();
  try {
    const tab = await browser.context.newPage();
    await tab.goto(server.url + encodeURIComponent(path.basename(page)));
    await tab.waitForLoadState("networkidle");
    await tab.waitForTimeout(500);
    await tab.screenshot({ path: shot, animations: "disabled" });
  } finally {
    await browser.close();
    await server.close();
  }
})().catch(e => { console.error(e.message); process.exit(1); });
