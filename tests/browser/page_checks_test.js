// Outside checks over the pages tavix wrote, in the browser TAVIX_BROWSER
// names (Chromium unless "firefox"): axe-core over both pages in both
// languages, after loading and with the help and the search open; the names
// its controls get, read through axe's own name computation; and the Nu Html
// Checker over the files as written and over the documents as the scripts
// leave them.
//   node page_checks_test.js VIDEO_EN VIDEO_DE AUDIO_EN AUDIO_DE
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { launchBrowser, browserName } = require("./lib/browser");
const { serveFolder } = require("./lib/server");

const folders = process.argv.slice(2).map(p => p && path.resolve(p));
if (folders.length !== 4 || folders.some(f => !f)) {
  console.error("usage: node page_checks_test.js VIDEO_EN VIDEO_DE AUDIO_EN AUDIO_DE");
  process.exit(2);
}
const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const vnuJar = require.resolve("vnu-jar/build/dist/vnu.jar");

const pages = [
  { kind: "video", language: "en", folder: folders[0], file: "_video.html" },
  { kind: "video", language: "de", folder: folders[1], file: "_video.html" },
  { kind: "audio", language: "en", folder: folders[2], file: "_audio.html" },
  { kind: "audio", language: "de", folder: folders[3], file: "_audio.html" },
];

// What the pages' fixed design makes axe report, by rule, with the reason.
// Anything else fails, and so does any of these turning critical.
const designFindings = {
  video: {
    "color-contrast": "the list's marker colours (durations, subtitle and audio letters)",
    "link-in-text-block": "item links are told apart by colour only, without underline",
    "tabindex": "the items carry positive tabindex values in list order",
    "landmark-one-main": "the page has a nav and a list, no main landmark",
    "region": "the list and footer stand outside landmarks",
    "empty-heading": "the announcement line is an h2 holding a no-break space until it announces",
  },
  audio: {
    "color-contrast": "the page's colours (heading, durations, section titles)",
    "link-in-text-block": "item links are told apart by colour only, without underline",
    "region": "the CD box stands outside landmarks",
  },
};
// Rules about names: none of them may be broken, whatever the list above says.
const namingRules = ["aria-command-name", "aria-dialog-name", "aria-input-field-name", "aria-meter-name",
  "aria-progressbar-name", "aria-toggle-field-name", "aria-tooltip-name", "button-name", "document-title",
  "frame-title", "image-alt", "input-button-name", "input-image-alt", "label", "label-title-only", "link-name",
  "object-alt", "role-img-alt", "select-name", "svg-img-alt", "aria-hidden-focus", "nested-interactive"];

let browser;
const servers = {};

test.before(async () => {
  browser = await launchBrowser();
  for (const p of pages) servers[p.folder] = await serveFolder(p.folder);
});

test.after(async () => {
  if (browser) await browser.close();
  for (const s of Object.values(servers)) await s.close();
});

async function openPage(p) {
  const page = await browser.context.newPage();
  page.errors = [];
  page.on("pageerror", e => page.errors.push(e.message));
  await page.goto(servers[p.folder].url + p.file);
  await page.waitForFunction(() => document.getElementById("h1").textContent === title);
  await page.addScriptTag({ content: axeSource });
  return page;
}

// The findings, and whether the video page's splash (its one heading, which
// the page hides 4.4 s after loading) was gone by the end of the run: on a
// slow machine that moment falls within a check.
const violations = page => page.evaluate(() => axe.run(document, { resultTypes: ["violations"] })
  .then(r => ({
    found: r.violations.map(v => ({ id: v.id, impact: v.impact, targets: v.nodes.map(n => n.target.join(" ")) })),
    splashGone: !!document.getElementById("splash") && document.getElementById("splash").style.display === "none",
  })));

function checkFindings({ found, splashGone }, p, state) {
  const where = `${p.kind} page (${p.language}, ${browserName}) ${state}`;
  for (const v of found) {
    const listed = `${v.id} (${v.impact}): ${v.targets.slice(0, 4).join(", ")}`;
    assert.ok(!namingRules.includes(v.id), `${where}: a naming rule is broken: ${listed}`);
    assert.notEqual(v.impact, "critical", `${where}: critical finding ${listed}`);
    const byDesign = v.id in designFindings[p.kind] || (v.id === "page-has-heading-one" && splashGone);
    assert.ok(byDesign, `${where}: new finding ${listed}`);
  }
}

for (const p of pages) {
  test(`axe over the ${p.kind} page (${p.language}): after loading, with the help and the search open`, async () => {
    const page = await openPage(p);
    if (p.kind === "audio") await page.evaluate(() => coverOff());
    checkFindings(await violations(page), p, "after loading");
    await page.keyboard.press("F1");
    await page.waitForSelector("#alertDlg[open]");
    checkFindings(await violations(page), p, "with the keyboard help");
    await page.keyboard.press("F1");
    await page.waitForFunction(() => !document.getElementById("alertDlg"));
    await page.click("#search-btn");
    assert.equal(await page.evaluate(() => document.activeElement.id), "suchfeld");
    checkFindings(await violations(page), p, "with the search open");
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

// The names assistive technology gets, per language, for the controls whose
// only text is a symbol or a tooltip.
const names = {
  video: [
    ["#suchfeld", "Search Title (type a keyword)", "Filmtitel-Suche (Stichwort eintippen)"],
    ["#submit", "Search Title (type a keyword)", "Filmtitel-Suche (Stichwort eintippen)"],
    ["#search-btn", "Search Title (type a keyword)", "Filmtitel-Suche (Stichwort eintippen)"],
    ["#toggleCC", "Subtitles on/off", "Untertitel ein/aus"],
    ["a.pdf[href='C%20dual.pdf']", "C dual (PDF)", "C dual (PDF)"],
    ["#videoplayer", "A film", "A film"],
    ["footer .mobile", "Keyboard shortcuts", "Tastaturbedienung"],
  ],
  audio: [
    ["#CD", "CD mode, Play all tracks", "CD-Modus, Alle St\u00FCcke abspielen"],
    ["#CDcheck button[onclick='prevTrack()']", "Previous Track", "Vorheriger Track"],
    ["#CDcheck button[onclick='nextTrack()']", "Next Track", "N\u00E4chster Track"],
    ["#trackname", "Current title", "Aktueller Titel"],
    ["#audioplayer", "A one", "A one"],
    ["#suchfeld", "Search Title (type a keyword)", "Audiotitel-Suche (Stichwort eintippen)"],
    ["#search-btn", "Search Title (type a keyword)", "Audiotitel-Suche (Stichwort eintippen)"],
    ["#lp .btClose", "Close", "Schlie\u00DFen"],
    ["#videocont .btClose", "Close", "Schlie\u00DFen"],
    ["a.pdf[href='B%20two.pdf']", "B two (PDF)", "B two (PDF)"],
  ],
};

for (const kind of ["video", "audio"]) {
  test(`the ${kind} page names its symbol and tooltip controls in both languages`, async () => {
    for (const p of pages.filter(x => x.kind === kind)) {
      const page = await openPage(p);
      const got = await page.evaluate(selectors => {
        axe.setup(document);
        const found = selectors.map(s => {
          const e = document.querySelector(s);
          return e ? axe.commons.text.accessibleTextVirtual(axe.utils.getNodeFromTree(e), { includeHidden: true }).trim() : "(missing)";
        });
        axe.teardown();
        return found;
      }, names[kind].map(n => n[0]));
      const wanted = names[kind].map(n => (p.language === "en" ? n[1] : n[2]));
      assert.deepEqual(got, wanted, `${kind} page (${p.language})`);
      // Symbols that only decorate are hidden from screen readers.
      const decorations = await page.$$eval(kind === "video" ? "#splash .icon, .nein, #toggleCC span" : ".nein",
        es => es.map(e => e.closest("[aria-hidden='true']") !== null));
      assert.ok(decorations.length > 0 && decorations.every(Boolean), `${kind} page (${p.language}): decorations hidden`);
      await page.close();
    }
  });
}

// vnu's JSON report: the errors only (it also reports info and warnings).
function htmlErrors(files) {
  let out;
  try {
    out = execFileSync("java", ["-jar", vnuJar, "--format", "json", ...files], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  } catch (e) {
    out = e.stderr || e.stdout;  // vnu exits with 1 when it found errors and reports on stderr
    if (!out) throw e;
  }
  if (!out.trim()) return [];
  return JSON.parse(out).messages.filter(m => m.type === "error" || m.subType === "fatal")
    .map(m => `${path.basename(path.dirname(m.url || ""))}/${path.basename(m.url || "")}:${m.lastLine}: ${m.message}`);
}

test("the Nu Html Checker finds no error in the pages as written and as the scripts leave them", async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tavix-vnu-"));
  try {
    const files = pages.map(p => path.join(p.folder, p.file));
    for (const p of pages) {
      const page = await openPage(p);
      // The document after the script ran, the checker's copy of axe left out.
      const html = await page.evaluate(() => {
        for (const s of document.querySelectorAll("script")) if (/axe/.test(s.textContent.slice(0, 200))) s.remove();
        return "<!DOCTYPE html>\n" + document.documentElement.outerHTML;
      });
      const file = path.join(scratch, `${p.kind}_${p.language}_${browserName}.html`);
      fs.writeFileSync(file, html);
      files.push(file);
      await page.close();
    }
    // What the video script itself sets on the live document and the checker
    // does not know: the Picture-in-Picture API's attribute (its property
    // sets it in Chromium) and the type its subtitle tracks carry.
    const scriptMade = [/: Attribute “disablepictureinpicture” not allowed on element “video” at this point\.$/,
      /: Attribute “type” not allowed on element “track” at this point\.$/];
    const live = /\/video_(en|de)_\w+\.html:/;
    // The HTML Standard's hold of the first paint (link rel=expect with
    // blocking=render), which this checker's release still takes for a
    // stylesheet's attribute alone; on the head's line 11 or 12 only.
    const holdOfFirstPaint = /:1[12]: A “link” element with a “blocking” attribute must have a “rel” attribute whose value is “stylesheet”\.$/;
    assert.deepEqual(htmlErrors(files).filter(e => !(live.test(e) && scriptMade.some(r => r.test(e))) && !holdOfFirstPaint.test(e)), []);
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
