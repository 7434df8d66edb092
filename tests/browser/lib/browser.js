// Starts Debian's chromium headless through playwright-core, with a fresh
// empty profile and nothing that talks to the network on its own; or, when
// TAVIX_BROWSER is "firefox", Debian's firefox-esr (lib/firefox.js).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");
const { launchFirefox } = require("./firefox");

const browserName = process.env.TAVIX_BROWSER || "chromium";

const executablePath = process.env.TAVIX_CHROMIUM || "/usr/bin/chromium";

const baseArgs = [
  "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
];

// Resolves with { name, context, close() }. audioTracks lets the browser list a video's audio tracks
// (behind a flag in Chromium, a preference in Firefox).
// The screen is larger than the window, as on a desktop (a page may take a
// window of exactly screen size for full screen).
async function launchBrowser(options = {}) {
  if (browserName === "firefox") return launchFirefox(options);
  if (browserName !== "chromium") throw new Error(`unknown TAVIX_BROWSER ${browserName}`);
  return launchChromium(options);
}

async function launchChromium({ viewport = { width: 1280, height: 800 },
  screen = { width: 1920, height: 1080 }, locale = "en-US", audioTracks = false } = {}) {
  if (!fs.existsSync(executablePath))
    throw new Error(`${executablePath} is missing (tools/setup.sh installs Debian's chromium)`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tavix-chromium-"));
  const args = [...baseArgs];
  if (audioTracks) args.push("--enable-experimental-web-platform-features");
  // Root has no sandbox to drop into.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, viewport, screen, locale, acceptDownloads: true,
  });
  return {
    name: "chromium",
    context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { launchBrowser, launchChromium, browserName, executablePath };
