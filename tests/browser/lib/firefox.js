// Starts Debian's firefox-esr headless through puppeteer-core over WebDriver
// BiDi, with a fresh profile, and offers the part of playwright's page API the
// page tests use, so one test file drives both browsers.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const executablePath = process.env.TAVIX_FIREFOX || "/usr/bin/firefox-esr";

// Media play without a click, the page may take full screen from a key
// press, downloads land in the profile's own folder without a question, and
// nothing talks to the network on its own.
function preferences(downloads, audioTracks) {
  return {
    "media.autoplay.default": 0,
    "media.autoplay.blocking_policy": 0,
    "full-screen-api.allow-trusted-requests-only": false,
    "full-screen-api.warning.timeout": 0,
    "media.track.enabled": audioTracks,
    "browser.download.folderList": 2,
    "browser.download.dir": downloads,
    "browser.download.useDownloadDir": true,
    "browser.download.always_ask_before_handling_new_types": false,
    "browser.download.start_downloads_in_tmp_dir": false,
    "browser.helperApps.neverAsk.saveToDisk": "video/mp4,video/webm,application/pdf,application/octet-stream",
    "pdfjs.disabled": false,
    "app.update.enabled": false,
    "browser.shell.checkDefaultBrowser": false,
    "datareporting.policy.dataSubmissionEnabled": false,
    "network.captive-portal-service.enabled": false,
    "network.connectivity-service.enabled": false,
    "extensions.update.enabled": false,
    "browser.safebrowsing.malware.enabled": false,
    "browser.safebrowsing.phishing.enabled": false,
  };
}

const deadline = options => (options && options.timeout !== undefined ? options.timeout : 30000);
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// playwright's "Control+KeyF" is a chord: the modifiers held around the key.
const modifierNames = { Control: "Control", Alt: "Alt", Meta: "Meta", Shift: "Shift" };

function wrapPage(page, owner) {
  const keyboard = {
    async press(chord) {
      const parts = chord.split("+").filter(Boolean);
      const key = parts.pop() || "+";
      for (const m of parts) await page.keyboard.down(modifierNames[m] || m);
      await page.keyboard.press(key);
      for (const m of parts.reverse()) await page.keyboard.up(modifierNames[m] || m);
    },
    type: text => page.keyboard.type(text),
    down: key => page.keyboard.down(key),
    up: key => page.keyboard.up(key),
  };
  const wrapped = {
    raw: page,
    browserName: "firefox",
    keyboard,
    goto: (url, options) => page.goto(url, options),
    url: () => page.url(),
    title: () => page.title(),
    close: () => page.close(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    $: selector => page.$(selector),
    $eval: (selector, fn, arg) => page.$eval(selector, fn, arg),
    $$eval: (selector, fn, arg) => page.$$eval(selector, fn, arg),
    click: selector => page.click(selector),
    focus: selector => page.focus(selector),
    async fill(selector, value) {
      await page.focus(selector);
      await page.$eval(selector, (e, v) => {
        e.value = v;
        e.dispatchEvent(new Event("input", { bubbles: true }));
      }, value);
    },
    waitForFunction: (fn, arg, options) =>
      page.waitForFunction(fn, { timeout: deadline(options), polling: "raf" }, arg),
    waitForSelector: (selector, options) => page.waitForSelector(selector, { timeout: deadline(options) }),
    waitForTimeout: ms => sleep(ms),
    screenshot: ({ path: file }) => page.screenshot({ path: file }),
    addInitScript: (fn, arg) => page.evaluateOnNewDocument(fn, arg),
    addScriptTag: options => page.addScriptTag(options),
    // Downloads: the file appearing in the profile's download folder.
    async waitForEvent(name, options) {
      if (name !== "download") throw new Error(`no ${name} events in the Firefox adapter`);
      const before = new Set(fs.readdirSync(owner.downloads));
      const end = Date.now() + deadline(options);
      for (;;) {
        const done = fs.readdirSync(owner.downloads).filter(f => !before.has(f) && !/\.part$/.test(f));
        if (done.length) return { suggestedFilename: () => done[0] };
        if (Date.now() > end) throw new Error("no download arrived in " + owner.downloads);
        await sleep(50);
      }
    },
    // Script errors come as Error objects and dialogs with message(), as in playwright.
    on(name, handler) { page.on(name, handler); return wrapped; },
    once(name, handler) { page.once(name, handler); return wrapped; },
  };
  return wrapped;
}

// Resolves with { context, close(), name }, like launchBrowser for Chromium.
async function launchFirefox({ viewport = { width: 1280, height: 800 }, audioTracks = false } = {}) {
  if (!fs.existsSync(executablePath))
    throw new Error(`${executablePath} is missing (tools/setup.sh installs Debian's firefox-esr)`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tavix-firefox-"));
  const downloads = path.join(profile, "downloads");
  fs.mkdirSync(downloads);
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath, headless: true, userDataDir: profile,
    extraPrefsFirefox: preferences(downloads, audioTracks),
    defaultViewport: viewport,
  });
  const owner = { downloads };
  const context = {
    async newPage() {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      return wrapPage(page, owner);
    },
    // A page the page under test opens (a link with a target).
    async waitForEvent(name, options) {
      if (name !== "page") throw new Error(`no ${name} events in the Firefox adapter`);
      const before = new Set(browser.targets());
      const target = await browser.waitForTarget(t => !before.has(t) && t.type() === "page" && t.url() !== "about:blank",
        { timeout: deadline(options) });
      return wrapPage(await target.page(), owner);
    },
  };
  return {
    name: "firefox",
    context,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { launchFirefox, executablePath };
