// The audio page tavix wrote for a folder of short audios (make_audio_folder.sh),
// driven in headless Chromium, served from 127.0.0.1.
//   node audio_page_test.js ENGLISH_FOLDER GERMAN_FOLDER FEW_FOLDER SCREENSHOT_DIR
// FEW_FOLDER holds a page of nine list items.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");
const { launchBrowser, browserName } = require("./lib/browser");
const { serveFolder } = require("./lib/server");
const { longAudioPage } = require("./lib/long_page");
const { checkPlayPauseKeys, checkVolumeKeys } = require("./lib/media_keys");
const { waitForAccessibleLinks, textContrast, focusState, focusWalk } = require("./lib/accessibility");

const [englishFolder, germanFolder, fewFolder, shotDir] = process.argv.slice(2).map(p => p && path.resolve(p));
if (!englishFolder || !germanFolder || !fewFolder || !shotDir) {
  console.error("usage: node audio_page_test.js ENGLISH_FOLDER GERMAN_FOLDER FEW_FOLDER SCREENSHOT_DIR");
  process.exit(2);
}
const pageTitle = 'Ferien & "Meer"';
// The tracks that play, in page order; 002, 006 and 014 are gaps (.webm,
// .wav, the video of 013), 003 and 013 stand for videos (with and without
// subtitles), 004 for a PDF, 011 for a Word and 012 for an Excel file; 015
// is the .ogg.
const playable = ["000", "001", "005", "007", "008", "009", "010", "015", "016"];
const lastTrack = playable[playable.length - 1];
const emptyVtt = "data:text/vtt;base64,V0VCVlRUCgo=";

let browser, server, germanServer;

test.before(async () => {
  fs.mkdirSync(shotDir, { recursive: true });
  server = await serveFolder(englishFolder);
  germanServer = await serveFolder(germanFolder);
  browser = await launchBrowser();
});

test.after(async () => {
  for (const closing of [browser, server, germanServer]) if (closing) await closing.close();
});

// Opens the page; errors thrown by its scripts fail the test at close.
async function openPage(url = server.url + "_audio.html") {
  const page = await browser.context.newPage();
  page.errors = [];
  page.on("pageerror", e => page.errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(t => document.getElementById("h1").textContent === t, pageTitle);
  return page;
}

async function closePage(page) {
  assert.deepEqual(page.errors, [], "the page's script threw");
  await page.close();
}

const player = page => page.evaluate(() => {
  const a = document.getElementById("audioplayer");
  return { src: a.currentSrc, time: a.currentTime, paused: a.paused, volume: a.volume };
});
const currentId = page => page.evaluate(() => String(currentTrackID));
const shown = (page, selector) => page.$eval(selector, e => getComputedStyle(e).display !== "none");
// When it never plays, the failure tells how the player stands.
const waitPlaying = page => page.waitForFunction(() => {
  const a = document.getElementById("audioplayer");
  return !a.paused && a.currentTime > 0.1;
}).catch(async e => {
  const state = await page.evaluate(() => {
    const a = document.getElementById("audioplayer");
    return { src: a.currentSrc, paused: a.paused, time: a.currentTime, readyState: a.readyState,
      networkState: a.networkState, error: a.error && `${a.error.code} ${a.error.message}` };
  }).catch(() => "unknown");
  throw new Error(`${e.message}; the player: ${JSON.stringify(state)}`);
});
const waitTrack = (page, id) => page.waitForFunction(i => String(currentTrackID) === i, id);
const hideCover = page => page.evaluate(() => coverOff());

test("a track plays with its name and cover; names stay text", async () => {
  const page = await openPage();
  await hideCover(page);
  assert.equal((await player(page)).paused, true, "nothing plays before the user starts it");
  await page.click("a[id='000']");
  await waitPlaying(page);
  assert.match((await player(page)).src, /\/A%20one\.m4a$/);
  assert.equal(await page.$eval("#trackname", e => e.value), "\u25B6\uFE0E A one");
  assert.equal(await page.title(), "\u25B6\uFE0E A one");
  assert.deepEqual(await page.$$eval(".playing", es => es.map(e => e.id)), ["000"]);

  // The cover FFmpeg took out of the .mp3, and the folder's for a track without one.
  await page.click("a[id='008']");
  await waitPlaying(page);
  await page.waitForFunction(() => /I%20nine\.jpg$/.test(document.getElementById("cover").src));
  await page.click("a[id='001']");
  await page.waitForFunction(() => {
    const c = document.getElementById("cover");
    return /\/folder\.jpg$/.test(c.src) && c.complete && c.naturalWidth > 0;
  });
  // Only the .ogg file exists: the player takes it after the others fail.
  await page.click("a[id='015']");
  await waitPlaying(page);
  assert.match((await player(page)).src, /\/O%20vorbis\.ogg$/);
  // Only the .opus file exists, likewise.
  await page.click("a[id='005']");
  await waitPlaying(page);
  assert.match((await player(page)).src, /\/F%20Tom%20%26%20%27Jerry%27\.opus$/);
  assert.equal(await page.$eval("#trackname", e => e.value), "\u25B6\uFE0E F Tom & 'Jerry'");
  assert.equal(await page.$eval("a[id='005']", e => e.textContent.trim()), "F Tom & 'Jerry'");
  await page.screenshot({ path: path.join(shotDir, "audio_en_playing.png") });
  await closePage(page);
});

test("Next and Back step over gaps and dummies to the playable tracks", async () => {
  const page = await openPage();
  await hideCover(page);
  await page.click("a[id='000']");
  await waitPlaying(page);
  for (const id of [...playable.slice(1), "000"]) {
    await page.keyboard.press("n");
    await waitTrack(page, id);
  }
  await waitPlaying(page);
  assert.match((await player(page)).src, /\/A%20one\.m4a$/, "past the last track it starts again");
  await page.keyboard.press("b");
  await waitTrack(page, "000");  // before the first it stays there
  await page.click(`a[id='${lastTrack}']`);
  for (const id of [...playable].reverse().slice(1)) {
    await page.keyboard.press("b");
    await waitTrack(page, id);
  }
  // The arrow and page keys bring the focus back to the current track.
  for (const key of ["ArrowUp", "ArrowDown", "PageUp", "PageDown"]) {
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press(key);
    assert.equal(await page.evaluate(() => document.activeElement.id), await currentId(page), `${key} focuses the current track`);
  }
  // The buttons do the same.
  await page.click("button[onclick='nextTrack()']");
  await waitTrack(page, "001");
  await page.click("button[onclick='prevTrack()']");
  await waitTrack(page, "000");
  await closePage(page);
});

test("player keys: play and pause, ten seconds back and forth, volume, mute, stop, the other Next and Back keys", async () => {
  const page = await openPage();
  await hideCover(page);
  await page.click("a[id='000']");
  await waitPlaying(page);
  await checkPlayPauseKeys(page, "audioplayer");

  // The tracks last 2 s: back from 1.5 s lands at the start, forth from 0.2 s at the end.
  const duration = await page.evaluate(() => document.getElementById("audioplayer").duration);
  for (const [key, from, to] of [["ArrowLeft", 1.5, 0], ["Numpad4", 1.5, 0], ["KeyJ", 1.5, 0],
                                 ["ArrowRight", 0.2, duration], ["Numpad6", 0.2, duration], ["KeyL", 0.2, duration]]) {
    await page.evaluate(t => { document.getElementById("audioplayer").currentTime = t; }, from);
    await page.keyboard.press(key);
    const time = (await player(page)).time;
    assert.ok(Math.abs(time - to) < 0.3, `${key} from ${from} s goes to ${to} s, not ${time}`);
  }

  await checkVolumeKeys(page, "audioplayer");
  // M mutes, and M again brings back the volume the keys set last.
  await page.evaluate(() => { document.getElementById("audioplayer").volume = 1; });
  for (const key of ["Digit8", "Digit8", "Digit8", "Digit8"]) await page.keyboard.press(key);
  await page.keyboard.press("KeyM");
  assert.equal((await player(page)).volume, 0, "M mutes");
  await page.keyboard.press("KeyM");
  assert.ok(Math.abs((await player(page)).volume - 0.6) < 1e-9, "M again: the volume before");

  // S stops: back to the start, paused.
  await page.keyboard.press("KeyP");
  await waitPlaying(page);
  await page.keyboard.press("KeyS");
  const stopped = await player(page);
  assert.equal(stopped.paused, true, "S pauses");
  assert.ok(stopped.time < 0.05, `S goes back to the start, not ${stopped.time} s`);

  // 7 and . step on, 6 and , step back, as N and B do.
  for (const [key, id] of [["Digit7", "001"], ["Period", "005"], ["Digit6", "001"], ["Comma", "000"]]) {
    await page.keyboard.press(key);
    await waitTrack(page, id).catch(() => assert.fail(`${key} goes to ${id}`));
  }
  await closePage(page);
});

test("CD mode (F8) plays the whole list through, over gaps and dummies", async () => {
  const page = await openPage();
  await hideCover(page);
  await page.focus("a[id='000']");
  await page.keyboard.press("F8");
  assert.equal(await page.$eval("#CD", e => e.checked), true);
  const order = [];
  for (let step = 0; step < playable.length + 1; ++step) {
    await waitPlaying(page);
    order.push(await currentId(page));
    const before = order[order.length - 1];
    // Skip to the end of the track; the next one follows by itself.
    await page.evaluate(() => {
      const a = document.getElementById("audioplayer");
      a.currentTime = Math.max(0, a.duration - 0.15);
    });
    await page.waitForFunction(b => String(currentTrackID) !== b, before);
  }
  // It starts with the page's first track (number 0, not yet an entry's id).
  assert.deepEqual(order, ["0", ...playable.slice(1), "000"]);
  // The next track follows the focus only when the focus was on a track:
  // from the checkbox the user left it on, it does not move.
  assert.equal(await page.evaluate(() => document.activeElement.id), await currentId(page), "the focus follows from track to track");
  await page.focus("#CD");
  const playing = await currentId(page);
  await page.evaluate(() => { const a = document.getElementById("audioplayer"); a.currentTime = Math.max(0, a.duration - 0.15); });
  await page.waitForFunction(b => String(currentTrackID) !== b, playing);
  assert.equal(await page.evaluate(() => document.activeElement.id), "CD", "CD mode leaves the focus on the checkbox");
  await page.keyboard.press("F8");
  assert.equal(await page.$eval("#CD", e => e.checked), false);
  await closePage(page);
});

test("without CD mode a track that ends is the last one played", async () => {
  const page = await openPage();
  await hideCover(page);
  await page.click("a[id='000']");
  await waitPlaying(page);
  const ended = page.evaluate(() => new Promise(done =>
    document.getElementById("audioplayer").addEventListener("ended", () => setTimeout(done, 0), { once: true })));
  await page.evaluate(() => {
    const a = document.getElementById("audioplayer");
    a.currentTime = Math.max(0, a.duration - 0.15);
  });
  await ended;
  assert.equal(await currentId(page), "000", "no next track without CD mode");
  assert.equal((await player(page)).paused, true);
  await closePage(page);
});

test("dummy items: the PDF downloads, the video opens in its overlay with subtitles", async () => {
  const page = await openPage();
  await hideCover(page);
  // A dummy's document entry and the video overlay it opens.
  const documentEntries = selector => page.$$eval(selector,
    es => es.map(e => ({ cls: e.className, href: e.getAttribute("href"), download: e.hasAttribute("download") })));
  const playVideo = async id => {
    await page.click(`a[id='${id}']`);
    assert.equal(await shown(page, "#videocont"), true);
    await page.waitForFunction(() => {
      const v = document.getElementById("videoplayer");
      return !v.paused && v.currentTime > 0.2;
    });
    return page.evaluate(() => {
      const video = document.getElementById("videoplayer");
      return { src: video.currentSrc, vtt: document.getElementById("vtt").getAttribute("src"), mode: video.textTracks[0].mode };
    });
  };
  assert.deepEqual(await documentEntries("a[id='004']"), [{ cls: "dummy", href: "E%20info.pdf", download: true }]);
  assert.equal(await page.$$eval("li", es => es.filter(e => e.querySelector("a[id='004']")).length), 1);

  const v = await playVideo("003");
  assert.match(v.src, /\/D%20clip\.mp4$/);
  assert.equal(v.vtt, "D%20clip.vtt");
  assert.equal(v.mode, "showing");
  await page.waitForFunction(() => {
    const cues = document.getElementById("videoplayer").textTracks[0].cues;
    return cues && cues.length === 1 && cues[0].text === "Clip line";
  });
  assert.equal(await page.title(), "D clip");
  await page.screenshot({ path: path.join(shotDir, "audio_en_video.png") });
  // While the video shows, page keys do nothing; Escape closes it.
  await page.keyboard.press("n");
  assert.equal(await currentId(page), "003");
  await page.keyboard.press("Escape");
  assert.equal(await shown(page, "#videocont"), false);
  assert.equal(await page.evaluate(() => document.getElementById("videoplayer").paused), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), "003");
  // Next from the video goes on to the next playable track.
  await page.keyboard.press("n");
  await waitTrack(page, "005");

  // The Word and Excel dummies download like the PDF.
  assert.deepEqual(await documentEntries("a[id='011'], a[id='012']"), [{ cls: "office", href: "L%20letter.docx", download: true },
                            { cls: "office", href: "M%20sheet.xlsx", download: true }]);

  // A video without subtitles: an empty track, hidden (the last video showed its own).
  const plain = await playVideo("013");
  assert.match(plain.src, /\/N%20film\.webm$/);
  assert.deepEqual([plain.vtt, plain.mode], [emptyVtt, "hidden"], "no subtitle file is asked for");
  await page.keyboard.press("c");
  assert.equal(await page.evaluate(() => document.getElementById("videoplayer").textTracks[0].mode), "hidden",
    "C switches on no subtitles");
  assert.equal(await page.title(), "N film");
  await page.keyboard.press("Escape");
  await page.keyboard.press("n");
  await waitTrack(page, "015");
  await closePage(page);
});

test("the cover overlay shows at load, then on C and on the heading", async () => {
  // The page sends the cover behind itself about 1.5 s after its start-up
  // script ran; a slow machine may take longer than that to ask, or even to
  // fire the load event (it waits for the pictures). So the page notes the
  // cover's place right after its start-up script, and that it went behind.
  const page = await browser.context.newPage();
  page.errors = [];
  page.on("pageerror", e => page.errors.push(e.message));
  await page.addInitScript(() => {
    // On the window, DOMContentLoaded comes after the document's own handler.
    window.addEventListener("DOMContentLoaded", () => {
      const lp = document.getElementById("lp");
      const ready = performance.now();
      window.coverAtLoad = lp.style.zIndex;
      new MutationObserver(() => {
        if (lp.style.zIndex === "-1" && window.coverBehindAfter === undefined)
          window.coverBehindAfter = performance.now() - ready;
      }).observe(lp, { attributes: true, attributeFilter: ["style"] });
    });
  });
  await page.goto(server.url + "_audio.html");
  await page.waitForFunction(t => document.getElementById("h1").textContent === t, pageTitle);
  const z = () => page.$eval("#lp", e => e.style.zIndex);
  assert.notEqual(await page.evaluate(() => window.coverAtLoad), "-1", "on top right after loading");
  await page.waitForFunction(() => window.coverBehindAfter !== undefined, null, { timeout: 30000 })
    .catch(() => assert.fail("the cover goes behind the page by itself"));
  await page.keyboard.press("c");
  assert.equal(await z(), "99");
  await page.screenshot({ path: path.join(shotDir, "audio_en_cover.png") });
  await page.keyboard.press("c");
  assert.equal(await z(), "-1");
  await page.click("#h1");
  assert.equal(await z(), "99");
  await page.click("#lp");
  assert.equal(await z(), "-1");
  // Behind the page, the cover's close key is out of the Tab order and the
  // cover out of what screen readers see; in front, it is the first control.
  // Tab from a probe put in front of everything tells which one that is.
  const tabRound = async () => {
    await page.evaluate(() => {
      const probe = document.createElement("span");
      probe.id = "tabProbe";
      probe.tabIndex = 0;
      document.body.prepend(probe);
      probe.focus();
    });
    await page.keyboard.press("Tab");
    const reached = await page.evaluate(() => {
      document.getElementById("tabProbe").remove();
      return document.activeElement.closest("#lp") ? "cover" : document.activeElement.id;
    });
    return { reached, hidden: await page.$eval("#lp", e => e.getAttribute("aria-hidden")) };
  };
  assert.deepEqual(await tabRound(), { reached: "search-btn", hidden: "true" }, "hidden cover");
  await page.focus("a[id='000']");
  await page.keyboard.press("c");
  assert.equal(await z(), "99");
  assert.deepEqual(await tabRound(), { reached: "cover", hidden: "false" }, "shown cover");
  await closePage(page);
});

test("the search box finds a track and plays it", async () => {
  const page = await openPage();
  await hideCover(page);
  assert.equal(await page.$$eval("#main li", es => es.length), 16);
  assert.equal(await shown(page, "#search-btn"), true, "sixteen list items: the search is on");
  assert.notEqual(await page.$eval("#spalten", e => e.style.columnCount), "1", "sixteen list items: columns as wide as the screen allows");
  assert.equal(await shown(page, "#suchfeld"), false);
  await page.focus("a[id='000']");
  await page.keyboard.press("Control+f");
  assert.equal(await shown(page, "#suchfeld"), true);
  const options = await page.$$eval("#suchliste option", os => os.map(o => o.value));
  assert.ok(options.includes("F Tom & 'Jerry'") && options.includes("K last"), options.join(", "));
  assert.equal(await page.evaluate(() => document.activeElement.id), "suchfeld");
  await page.keyboard.type("ten");
  await page.keyboard.press("Enter");
  await waitTrack(page, "009");
  await waitPlaying(page);
  assert.match((await player(page)).src, /\/J%20ten\.m4a$/);
  assert.equal(await shown(page, "#suchfeld"), false);
  // Escape in the field closes it and reaches no page key.
  await page.click("#search-btn");
  assert.equal(await shown(page, "#suchfeld"), true);
  await page.keyboard.press("Escape");
  assert.equal(await shown(page, "#suchfeld"), false);
  await closePage(page);
});

test("the search: the text as typed first, then in any case, else the field says so", async () => {
  const page = await openPage();
  await hideCover(page);
  // "T" is in F Tom as typed; B two, before it, holds only a "t". At the
  // start of a name: "O" as typed (A one, before it, holds an "o"), "k LAST"
  // in any case; at the end: "end", "VORBIS".
  for (const [typed, id] of [["T", "005"], ["t", "001"], ["TEN", "009"], ["O", "015"], ["end", "016"],
                             ["VORBIS", "015"], ["k LAST", "010"]]) {
    await page.click("#search-btn");
    await page.keyboard.type(typed);
    await page.keyboard.press("Enter");
    await waitTrack(page, id).catch(() => assert.fail(`"${typed}" plays ${id}`));
    assert.equal(await shown(page, "#suchfeld"), false);
  }
  await page.click("#search-btn");
  await page.keyboard.type("nothing like it");
  await page.keyboard.press("Enter");
  assert.equal(await page.$eval("#suchfeld", e => e.validationMessage), "Not found");
  assert.equal(await shown(page, "#suchfeld"), true, "the field stays open");
  assert.equal(await page.evaluate(() => document.activeElement.id), "suchfeld");
  assert.equal(await currentId(page), "010");
  await page.keyboard.type("!");
  assert.equal(await page.$eval("#suchfeld", e => e.validationMessage), "", "typing clears the message");
  await closePage(page);
});

test("legends, section titles with badges, help", async () => {
  const page = await openPage();
  await hideCover(page);
  await page.click("a[id='001']");
  assert.equal(await shown(page, "#legend1"), false);
  await page.keyboard.press("i");
  assert.equal(await shown(page, "#legend1"), true);
  assert.equal(await page.$eval("#legend1 b", e => e.textContent), "bold");
  assert.equal(await page.$eval("a[href^='javascript:toggleID']", e => e.title),
    "[I]nfo...\n\n[ \u2193 ] / [ \u2191 ]\n[ V ] \u2192 Start");
  await page.screenshot({ path: path.join(shotDir, "audio_en_legend.png") });
  await page.keyboard.press("i");
  assert.equal(await shown(page, "#legend1"), false);
  // Playing the track again keeps its legend open; another track closes it.
  await page.keyboard.press("i");
  await page.click("a[id='001']");
  assert.equal(await shown(page, "#legend1"), true, "the same track again");
  await page.click("a[id='005']");
  assert.equal(await shown(page, "#legend1"), false, "another track");
  // I on the first track: legend0, the number without its zeros.
  await page.click("a[id='000']");
  await page.keyboard.press("i");
  assert.equal(await shown(page, "#legend0"), true, "I on track 000 opens legend0");
  await page.keyboard.press("i");
  assert.equal(await shown(page, "#legend0"), false);
  assert.equal(await page.$eval(".ttitle", e => e.textContent), "Part G 2");
  assert.equal(await page.$eval(".ttitle .ttitleBig .highG", e => e.textContent), "G");
  await page.keyboard.press("F1");
  await page.waitForSelector("#alertDlg[open]");
  assert.match(await page.$eval("#alertDlg", e => e.textContent), /Keyboard Help.*CD Mode \(play all tracks\)/s);
  await page.waitForTimeout(1100);  // the dialog fades in
  await page.screenshot({ path: path.join(shotDir, "audio_en_help.png") });
  await page.keyboard.press("F1");
  assert.equal(await page.$("#alertDlg"), null, "F1 again closes the help");
  await closePage(page);
});

test("folder PDFs in the footer and behind the cover; F2 opens folder.pdf", async () => {
  const page = await openPage();
  await hideCover(page);
  const footer = await page.$$eval("li.pdfFooter a", es => es.map(e => [e.id, e.textContent, e.getAttribute("href")]));
  assert.deepEqual(footer, [["folder1", "Kursbuch & <Heft>", "folder.pdf"], ["folder3", "Information", "folder3.pdf"]]);
  assert.equal(await page.$eval("#cover", e => e.parentElement.getAttribute("href")), "folder.pdf");
  await page.focus("a[id='000']");
  const [opened] = await Promise.all([browser.context.waitForEvent("page"), page.keyboard.press("F2")]);
  assert.match(opened.url(), /\/folder\.pdf$/);
  await opened.close();
  // No archive yet: no download line.
  assert.equal(await shown(page, "#zip"), false);
  await closePage(page);
});

test("the download line shows beside the marker _zipme.cmd leaves", async () => {
  // A copy of the folder of this browser's own: the other browser's test
  // serves the same folder at the same time and must not see the marker.
  const folder = `${englishFolder}_packed_${browserName}`;
  fs.rmSync(folder, { recursive: true, force: true });
  // Not the long pages that test writes and renames meanwhile.
  fs.cpSync(englishFolder, folder, { recursive: true, filter: file => !/_1000_|\.tmp$/.test(path.basename(file)) });
  fs.writeFileSync(path.join(folder, "_packed.svg"), "<svg version='1.1' viewBox='0 0 1 1' xmlns='http://www.w3.org/2000/svg'>" +
    "<circle cx='.5' cy='.5' r='.5' fill='#fff'/></svg>\r\n");
  try {
    // From disk: the browser takes the marker for a picture by its name.
    const page = await openPage(pathToFileURL(path.join(folder, "_audio.html")).href);
    await page.waitForFunction(() => document.getElementById("zipTest").complete);
    assert.equal(await shown(page, "#zip"), true);
    await closePage(page);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test("the German page", async () => {
  const page = await openPage(germanServer.url + "_audio.html");
  await hideCover(page);
  // Its copy of the folder lacks the last track: fifteen items, one column.
  assert.equal(await page.$$eval("#main li", es => es.length), 15);
  assert.equal(await page.$eval("#spalten", e => e.style.columnCount), "1");
  assert.equal(await page.$eval("button[onclick='showHelp()']", e => e.textContent), "Hilfe");
  assert.equal(await page.$eval("#CDcheck", e => e.title), "[F8]=CD-Modus\nAlle St\u00FCcke abspielen");
  assert.equal(await page.$eval("a[id='004']", e => e.title), "E info\nDownload \u21D2 Rechtsklick / Kontextmen\u00FC");
  await page.click("a[id='000']");
  await waitPlaying(page);
  await page.keyboard.press("n");
  await waitTrack(page, "001");
  await page.screenshot({ path: path.join(shotDir, "audio_de_playing.png") });
  await page.keyboard.press("F1");
  await page.waitForSelector("#alertDlg[open]");
  assert.match(await page.$eval("#alertDlg", e => e.textContent), /Tastaturbedienung.*CD-Modus \(alle Titel\)/s);
  await page.waitForTimeout(1100);
  await page.screenshot({ path: path.join(shotDir, "audio_de_help.png") });
  await page.keyboard.press("F1");
  await page.click("#search-btn");
  await page.keyboard.type("nichts dergleichen");
  await page.keyboard.press("Enter");
  assert.equal(await page.$eval("#suchfeld", e => e.validationMessage), "Nicht gefunden");
  await closePage(page);
});

test("a page of 1,000 tracks: every track is rendered from the start and so in the accessibility tree; the search, Next and the badges reach all of them", async () => {
  const name = `_audio_1000_${browserName}.html`;  // the other browser's test serves the same folder
  fs.writeFileSync(path.join(englishFolder, name + ".tmp"), longAudioPage(fs.readFileSync(path.join(englishFolder, "_audio.html"), "utf8"), 1000));
  fs.renameSync(path.join(englishFolder, name + ".tmp"), path.join(englishFolder, name));
  const page = await browser.context.newPage();
  page.errors = [];
  page.on("pageerror", e => page.errors.push(e.message));
  // At the end of its start-up script no track skips its rendering (the
  // browsers leave skipped items, such as those of content-visibility, out
  // of what screen readers see), the last ones too.
  await page.addInitScript(() => window.addEventListener("DOMContentLoaded", () => {
    const links = [...document.querySelectorAll("#main li > a[id]")];
    window.atStart = { many: links.length >= 990, skipped: links.filter(a => !a.checkVisibility({ contentVisibilityAuto: true })).map(a => a.id) };
  }));
  await page.goto(server.url + name);
  await page.waitForFunction(t => document.getElementById("h1").textContent === t, pageTitle);
  await hideCover(page);
  assert.deepEqual(await page.evaluate(() => window.atStart), { many: true, skipped: [] });
  // The first paint is held (where the browser can) until the mark after the
  // last track and its folder documents.
  assert.equal(await page.evaluate(() => {
    const hold = document.querySelector("head link[rel=expect][blocking~=render]");
    const mark = hold && document.getElementById(hold.getAttribute("href").slice(1));
    const last = [...document.querySelectorAll("#main li")].pop();
    return Boolean(mark && last.compareDocumentPosition(mark) & Node.DOCUMENT_POSITION_FOLLOWING);
  }), true, "the first paint waits for the end of the lists");
  // Left alone, every track is in what screen readers see.
  const ids = await page.$$eval("#main li > a[id]", as => [...new Set(as.map(a => a.id))]);
  assert.ok(ids.length >= 990, `${ids.length} tracks`);
  await waitForAccessibleLinks(page, ids);
  assert.equal(await page.$eval(".ttitle", e => e.textContent), "Part G 2");
  assert.equal(await page.$eval("a[id='989'] ~ a[href^='javascript:toggleID']", e => e.title),
    "[I]nfo...\n\n[ \u2193 ] / [ \u2191 ]\n[ V ] \u2192 Start");
  await page.click("#search-btn");
  // The last track that plays; the office and video dummies after it do not.
  await page.keyboard.type("K last 996");
  await page.keyboard.press("Enter");
  await waitTrack(page, "996");
  await waitPlaying(page);
  assert.match((await player(page)).src, /\/K%20last\.m4a$/);
  assert.equal(await page.$eval("a[id='996']", e => e.getAttribute("aria-current")), "true");
  // Past the last track that plays, Next starts the list again.
  await page.keyboard.press("KeyN");
  await waitTrack(page, "000");
  await closePage(page);
});

test("a list of nine items has no search and one column", async () => {
  const few = await serveFolder(fewFolder);
  try {
    const page = await openPage(few.url + "_audio.html");
    await hideCover(page);
    assert.equal(await page.$$eval("#main li", es => es.length), 9);
    assert.equal(await shown(page, "#search-btn"), false);
    assert.equal(await page.$eval("#spalten", e => e.style.columnCount), "1");
    const prevented = await page.evaluate(() => new Promise(done => {
      window.addEventListener("keydown", e => done(e.defaultPrevented), { once: true });
      document.getElementById("000").dispatchEvent(new KeyboardEvent("keydown", { code: "KeyF", key: "f", ctrlKey: true, bubbles: true, cancelable: true }));
    }));
    assert.equal(prevented, false, "Ctrl+F is left to the browser's own find");
    await page.focus("a[id='000']");
    await page.keyboard.press("Escape");
    assert.equal(await shown(page, "#suchfeld"), false, "Escape opens no search");
    assert.equal(await page.$$eval("#suchliste option", os => os.length), 0);
    await closePage(page);
  } finally {
    await few.close();
  }
});

test("for screen readers: the page's language, the playing track, the legends' links and their readable text", async () => {
  for (const [url, language] of [[server.url + "_audio.html", "en"], [germanServer.url + "_audio.html", "de"]]) {
    const page = await openPage(url);
    await hideCover(page);
    assert.equal(await page.$eval("html", e => e.lang), language);
    await page.click("a[id='001']");
    await waitPlaying(page);
    assert.deepEqual(await page.$$eval("[aria-current]", es => es.map(e => [e.id, e.getAttribute("aria-current")])), [["001", "true"]]);
    await page.click("a[id='003']");  // a video's entry: it plays, in its overlay
    assert.deepEqual(await page.$$eval("[aria-current]", es => es.map(e => e.id)), ["003"]);
    await page.keyboard.press("Escape");
    const link = "a[href^='javascript:toggleID']";
    const box = await page.$eval(link, e => e.getAttribute("aria-controls"));
    assert.match(box, /^legend\d+$/);
    assert.equal(await page.$eval(link, e => e.getAttribute("aria-expanded")), "false");
    await page.click(link);
    await page.waitForFunction(l => document.querySelector(l).getAttribute("aria-expanded") === "true", link, { timeout: 3000 })
      .catch(() => assert.fail("the legend link says its legend is open"));
    const contrast = await textContrast(page, `#${box} p`);
    assert.ok(contrast >= 4.5, `the open legend's text has a contrast of ${contrast.toFixed(2)}:1`);
    await page.click(link);
    await page.waitForFunction(l => document.querySelector(l).getAttribute("aria-expanded") === "false", link, { timeout: 3000 })
      .catch(() => assert.fail("the legend link says its legend is closed"));
    await closePage(page);
  }
});

test("keyboard focus: forward from the search through the player area and back; the video overlay and the cover are dialogs; never lost, always shown", async () => {
  const page = await openPage();
  await hideCover(page);
  const names = walk => walk.map(s => s.name);
  // The media player's own controls show their own focus.
  const unseen = walk => walk.filter(s => !s.shows && !/player$/.test(s.name)).map(s => s.name);
  const playerArea = ["CD", "Previous Track", "Next Track", "a.imgLink", "audioplayer", "trackname"];
  await page.focus("#search-btn");
  const forward = await focusWalk(page, "Tab", /^000$/);
  assert.deepEqual(names(forward), [...playerArea, "000"], "forward from the search button");
  assert.deepEqual(unseen(forward), [], "every control shows its focus");
  const back = await focusWalk(page, "Shift+Tab", /^search-btn$/);
  assert.deepEqual(names(back), [...playerArea.slice().reverse(), "search-btn"], "back to the search button");
  assert.deepEqual(unseen(back), []);

  // The video overlay: Enter on its entry moves the focus to the video, Tab
  // and Shift+Tab stay in the overlay, the video page's keys work, and
  // Escape gives the focus back to the entry.
  await page.focus("a[id='003']");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => { const v = document.getElementById("videoplayer"); return !v.paused && v.currentTime > 0.2; });
  assert.deepEqual(await page.$eval("#videocont", e => [e.getAttribute("role"), e.getAttribute("aria-modal")]), ["dialog", "true"]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "videoplayer");
  const inOverlay = () => page.evaluate(() => document.getElementById("videocont").contains(document.activeElement));
  for (const key of ["Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab", "Shift+Tab"]) {
    await page.keyboard.press(key);
    assert.ok(await inOverlay(), `${key} stays in the video overlay`);
  }
  // The clip is short: on a busy machine it may have ended during the walk
  // above, and K would start it again. Looping keeps it playing for the keys.
  await page.evaluate(() => { const v = document.getElementById("videoplayer"); v.loop = true; return v.paused ? v.play() : null; });
  await page.focus("#videoplayer");
  const clip = () => page.evaluate(() => { const v = document.getElementById("videoplayer"); return { paused: v.paused, time: v.currentTime, volume: v.volume }; });
  await page.keyboard.press("KeyK");
  assert.equal((await clip()).paused, true, "K pauses the video");
  await page.keyboard.press("Space");
  assert.equal((await clip()).paused, false, "Space plays it");
  await page.keyboard.press("KeyP");
  assert.equal((await clip()).paused, true, "P pauses it");
  // The clip is short: the step each key asks for is noted as it is made
  // (the video page's: 30 s for the arrows, 10 s for J and L).
  await page.evaluate(() => {
    const v = document.getElementById("videoplayer"), own = Object.getOwnPropertyDescriptor(HTMLMediaElement.prototype, "currentTime");
    window.seeks = [];
    Object.defineProperty(v, "currentTime", { configurable: true, get() { return own.get.call(this); },
      set(t) { window.seeks.push(Math.round(t - own.get.call(this))); own.set.call(this, t); } });
  });
  for (const [key, step] of [["ArrowRight", 30], ["KeyL", 10], ["ArrowLeft", -30], ["KeyJ", -10]]) {
    await page.evaluate(() => { const v = document.getElementById("videoplayer"); v.currentTime = 1; window.seeks = []; });
    await page.keyboard.press(key);
    const asked = await page.evaluate(() => window.seeks);
    assert.deepEqual(asked, [step < 0 ? -1 : step], `${key} steps ${step} s (back no further than the start)`);
  }
  await checkVolumeKeys(page, "videoplayer", [["Digit8", 0.5, 0.4], ["Digit9", 0.5, 0.6], ["KeyM", 0.6, 0], ["KeyM", 0, 1]]);
  assert.ok(await inOverlay(), "the keys keep the focus in the overlay");
  assert.equal(await currentId(page), "003", "N and the other page keys do nothing here");
  await page.keyboard.press("Escape");
  assert.equal(await shown(page, "#videocont"), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), "003", "Escape gives the focus back to the entry");

  // The cover, brought up by C: its close key takes the focus and keeps it,
  // Escape gives it back.
  await page.focus("a[id='005']");
  await page.keyboard.press("c");
  assert.deepEqual(await page.$eval("#lp", e => [e.style.zIndex, e.getAttribute("role")]), ["99", "dialog"]);
  assert.deepEqual(await focusState(page), { name: "Close", shows: true });
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => !!document.activeElement.closest("#lp")), true, "Tab stays on the cover");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await page.evaluate(() => !!document.activeElement.closest("#lp")), true, "Shift+Tab too");
  await page.keyboard.press("Escape");
  assert.equal(await page.$eval("#lp", e => e.style.zIndex), "-1");
  assert.equal(await page.evaluate(() => document.activeElement.id), "005", "Escape gives the focus back");

  // The help closed by OK gives the focus back; F1 then Escape while paused
  // closes the help and opens the search whole, and the keys work again.
  await page.keyboard.press("F1");
  await page.waitForSelector("#alertDlg[open]");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK", "Tab stays in the help");
  await page.keyboard.press("Enter");
  assert.equal(await page.$("#alertDlg"), null);
  assert.equal(await page.evaluate(() => document.activeElement.id), "005");
  await page.keyboard.press("F1");
  await page.waitForSelector("#alertDlg[open]");
  await page.keyboard.press("Escape");
  assert.equal(await page.$("#alertDlg"), null, "Escape closes the help");
  assert.deepEqual(await page.evaluate(() => [searchActive, document.activeElement.id]), [true, "suchfeld"]);
  await page.keyboard.press("Escape");
  assert.deepEqual(await page.evaluate(() => [searchActive, document.activeElement.id]), [false, "003"]);
  await page.keyboard.press("n");
  await waitTrack(page, "005");
  await closePage(page);
});

test("on a phone (360 px wide) and at 200 % zoom nothing of the page is cut", async () => {
  // 200 % zoom of a 1280 x 800 window: a layout viewport of 640 x 400.
  for (const [label, viewport] of [["360px", { width: 360, height: 740 }], ["zoom200", { width: 640, height: 400 }]]) {
    for (const [language, url] of [["en", server.url + "_audio.html"], ["de", germanServer.url + "_audio.html"]]) {
      const small = await launchBrowser({ viewport });
      try {
        const page = await small.context.newPage();
        await page.goto(url);
        await page.waitForFunction(() => document.getElementById("h1").textContent === title);
        await page.evaluate(() => coverOff());
        const cut = await page.evaluate(() => {
          const width = document.documentElement.clientWidth, out = [];
          if (document.documentElement.scrollWidth > width) out.push(`page ${document.documentElement.scrollWidth} px wide`);
          for (const e of document.querySelectorAll("#CDcheck, #CDcheck button, #audioplayer, #trackname, #h1, #search-btn, #main li > a[id]")) {
            const r = e.getBoundingClientRect();
            if (r.width && (r.left < -1 || r.right > width + 1)) out.push(`${e.id || e.tagName} ${r.left.toFixed(0)}..${r.right.toFixed(0)}`);
          }
          for (const id of ["header", "main"]) {
            const box = document.getElementById(id);
            if (box.scrollWidth > box.clientWidth + 1) out.push(`${id} ${box.scrollWidth} px wide`);
          }
          // The heading and the player must not lie under the CD box.
          const box = document.getElementById("CDcheck").getBoundingClientRect();
          for (const id of ["h1", "audioplayer"]) {
            const a = document.getElementById(id).getBoundingClientRect();
            const overlap = Math.min(a.right, box.right) - Math.max(a.left, box.left) > 4 && Math.min(a.bottom, box.bottom) - Math.max(a.top, box.top) > 4;
            if (overlap) out.push(`${id} under the CD box`);
          }
          return out;
        });
        await page.screenshot({ path: path.join(shotDir, `audio_${label}_${language}.png`) });
        await page.keyboard.press("F1");
        await page.waitForTimeout(1100);  // it fades in
        const help = await page.$eval("#alertDlg", d => {
          const r = d.getBoundingClientRect();
          return r.left >= 0 && r.right <= document.documentElement.clientWidth && d.scrollWidth <= d.clientWidth + 1;
        });
        await page.screenshot({ path: path.join(shotDir, `audio_${label}_help_${language}.png`) });
        assert.deepEqual(cut, [], `${label} ${language}: cut off`);
        assert.ok(help, `${label} ${language}: the help fits`);
      } finally {
        await small.close();
      }
    }
  }
});
