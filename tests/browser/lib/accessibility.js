// What the browser itself shows assistive technology, for the page tests of
// both browsers: Chromium's accessibility tree over CDP, Firefox's through
// WebDriver BiDi's accessibility locator (puppeteer's aria query); and the
// contrast of text as the page shows it.
"use strict";

// The ids of the links the browser's accessibility tree holds (links without
// an id are left out).
async function accessibleLinkIds(page) {
  if (page.browserName === "firefox") {
    const links = await page.raw.$$('aria/[role="link"]');
    const ids = await Promise.all(links.map(link => link.evaluate(e => e.id).finally(() => link.dispose())));
    return ids.filter(Boolean);
  }
  const cdp = await page.context().newCDPSession(page);
  try {
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    const { root } = await cdp.send("DOM.getDocument", { depth: -1, pierce: false });
    const idOf = new Map();
    const walk = node => {
      const attributes = node.attributes || [];
      const at = attributes.indexOf("id");
      if (at >= 0 && at % 2 === 0) idOf.set(node.backendNodeId, attributes[at + 1]);
      for (const child of node.children || []) walk(child);
    };
    walk(root);
    return nodes.filter(n => !n.ignored && n.role && n.role.value === "link" && idOf.has(n.backendDOMNodeId))
      .map(n => idOf.get(n.backendDOMNodeId));
  } finally {
    await cdp.detach();
  }
}

// Waits until every one of ids is a link in the accessibility tree; fails
// naming how many were missing at the end.
async function waitForAccessibleLinks(page, ids, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const present = new Set(await accessibleLinkIds(page));
    const missing = ids.filter(id => !present.has(id));
    if (!missing.length) return;
    if (Date.now() > end)
      throw new Error(`${missing.length} of ${ids.length} item links are not in the accessibility tree, e.g. ${missing.slice(0, 5).join(", ")}`);
    await new Promise(done => setTimeout(done, 500));
  }
}

// The contrast ratio (WCAG 2) of an element's text against the background
// it stands on: the first ancestor (or itself) with a background colour.
function textContrast(page, selector) {
  return page.$eval(selector, e => {
    const rgb = text => (text.match(/[\d.]+/g) || []).map(Number);
    let back = e, colour;
    for (; back; back = back.parentElement) {
      colour = rgb(getComputedStyle(back).backgroundColor);
      if (colour.length === 3 || (colour.length === 4 && colour[3] > 0)) break;
    }
    if (!back) colour = [255, 255, 255];
    const luminance = ([r, g, b]) => [r, g, b].map(v => {
      v /= 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    }).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
    const [a, b] = [luminance(rgb(getComputedStyle(e).color)), luminance(colour)].sort((x, y) => y - x);
    return (a + 0.05) / (b + 0.05);
  });
}

// The focused element as a short name (its id, its label, or its tag and class), whether
// its focus shows (an outline of some width), and whether the focus is lost
// to the page itself.
function focusState(page) {
  return page.evaluate(() => {
    let e = document.activeElement;
    if (!e || e === document.body || e === document.documentElement) return { name: "(body)", shows: false };
    const style = getComputedStyle(e);
    const shows = style.outlineStyle !== "none" && parseFloat(style.outlineWidth) > 0;
    const name = e.id || e.getAttribute("aria-label") || `${e.tagName.toLowerCase()}${e.className ? "." + String(e.className).split(" ")[0] : ""}`;
    return { name, shows };
  });
}

// Presses key until the focus reaches an element whose name matches until
// (or count times), noting each element reached once (a media element's own
// controls are stops inside it).
async function focusWalk(page, key, until, count = 40) {
  const reached = [];
  for (let i = 0; i < count; i++) {
    await page.keyboard.press(key);
    const state = await focusState(page);
    if (!reached.length || reached[reached.length - 1].name !== state.name) reached.push(state);
    if (until.test(state.name)) break;
  }
  return reached;
}

module.exports = { accessibleLinkIds, waitForAccessibleLinks, textContrast, focusState, focusWalk };
