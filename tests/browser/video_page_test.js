// The video page tavix wrote for a folder of clips (make_video_folder.sh),
// driven in headless Chromium: served from 127.0.0.1 and opened from disk.
//   node video_page_test.js ENGLISH_FOLDER GERMAN_FOLDER FEW_FOLDER SCREENSHOT_DIR
// FEW_FOLDER holds a page of four items, none with subtitles; the German
// page has five (ENGLISH_FOLDER's six less F Tom), and of the subtitles only
// A film's own (no language files).
"use strict";
const nodeTest = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");
const { launchBrowser, browserName } = require("./lib/browser");
const { serveFolder } = require("./lib/server");
const { longVideoPage } = require("./lib/long_page");
const { checkPlayPauseKeys, checkVolumeKeys } = require("./lib/media_keys");
const { waitForAccessibleLinks, textContrast, focusState, focusWalk } = require("./lib/accessibility");

// TAVIX_TEST_ONLY / TAVIX_TEST_LEAVE_OUT: run only, or all but, the tests
// whose names start so (a check a browser cannot make gets an entry of its
// own, which then shows as skipped).
const test = (name, ...rest) => {
  const only = process.env.TAVIX_TEST_ONLY, leaveOut = process.env.TAVIX_TEST_LEAVE_OUT;
  if ((only && !name.startsWith(only)) || (leaveOut && name.startsWith(leaveOut))) return;
  nodeTest(name, ...rest);
};
test.before = nodeTest.before;
test.after = nodeTest.after;

const [englishFolder, germanFolder, fewFolder, shotDir] = process.argv.slice(2).map(p => p && path.resolve(p));
if (!englishFolder || !germanFolder || !fewFolder || !shotDir) {
  console.error("usage: node video_page_test.js ENGLISH_FOLDER GERMAN_FOLDER FEW_FOLDER SCREENSHOT_DIR");
  process.exit(2);
}
const pageTitle = 'Say "hi" \\ </script> end';
const warningPrefix = "data:text/vtt;base64,";

let browser, dualBrowser, server, germanServer;

test.before(async () => {
  server = await serveFolder(englishFolder);
  germanServer = await serveFolder(germanFolder);
  browser = await launchBrowser();
  // Chromium lists a video's audio tracks only behind a flag (_START.cmd sets it too).
  dualBrowser = await launchBrowser({ audioTracks: true });
});

test.after(async () => {
  for (const closing of [browser, dualBrowser, server, germanServer]) if (closing) await closing.close();
});

// Opens the page; errors thrown by its scripts fail the test.
async function openPage(url, { owner = browser, init } = {}) {
  const page = await owner.context.newPage();
  page.errors = [];
  page.on("pageerror", e => page.errors.push(e.message));
  if (init) await page.addInitScript(init);
  await page.goto(url);
  // Started: the title shown and the first item focused (or a dialog open over it).
  await page.waitForFunction(() => document.getElementById("h1").textContent !== "HTML5 Video Page" &&
    (/^\d{3}$/.test(document.activeElement && document.activeElement.id) || document.querySelector("dialog[open]")),
  null, { timeout: 10000 }).catch(() => assert.fail("the page starts: its title shown and an item focused"));
  return page;
}

const served = (name = "_video.html") => server.url + name;
const video = page => page.evaluate(() => {
  const v = document.getElementById("videoplayer");
  return { src: v.currentSrc, poster: v.getAttribute("poster"), time: v.currentTime, paused: v.paused, volume: v.volume };
});
const focusedId = page => page.evaluate(() => document.activeElement && document.activeElement.id);
const shown = (page, selector) => page.$eval(selector, e => getComputedStyle(e).display !== "none");
// The cue texts of a track element, once the browser has loaded them.
const cuesOf = (page, id) => page.evaluate(async trackId => {
  const track = document.getElementById(trackId).track;
  track.mode = "hidden";
  for (let i = 0; i < 100 && !(track.cues && track.cues.length); i++) await new Promise(r => setTimeout(r, 20));
  return [...track.cues].map(c => c.text);
}, id);
const waitPlaying = page => page.waitForFunction(() => {
  const v = document.getElementById("videoplayer");
  return !v.paused && v.currentTime > 0.2;
});

test("clicking an item plays it, with its poster and name", async () => {
  const page = await openPage(served());
  let v = await video(page);
  assert.equal(v.paused, true, "the first item waits to be played");
  assert.match(v.src, /\/A%20film\.mp4$/);
  await page.click("a[id='002']");
  await waitPlaying(page);
  v = await video(page);
  assert.match(v.src, /\/C%20dual\.mp4$/);
  assert.equal(v.poster, "C%20dual.jpg");
  assert.equal(await page.$eval("#trackname", e => e.firstChild.textContent), "\u25B6 C dual");
  assert.equal(await page.title(), "\u25B6 C dual");
  assert.deepEqual(await page.$$eval(".playing", es => es.map(e => e.id)), ["002"]);

  // A .webm item takes the poster of its base name.
  await page.click("a[id='003']");
  await waitPlaying(page);
  v = await video(page);
  assert.match(v.src, /\/D%20clip\.webm$/);
  assert.equal(v.poster, "D%20clip.jpg");

  // Names stay text: the shown name F <i>Tom</i> & "Jerry" (from the titles ini) makes no markup.
  assert.equal(await page.$eval("a[id='005']", e => e.textContent), 'F <i>Tom</i> & "Jerry"');
  await page.click("a[id='005']");
  assert.equal(await page.$eval("#trackname", e => e.firstChild.textContent), '\u25B6 F <i>Tom</i> & "Jerry"');
  assert.equal(await page.$$eval("#list li i, #trackname i", es => es.length), 0);
  assert.equal(await page.title(), '\u25B6 F <i>Tom</i> & "Jerry"');
  await page.click("a[id='004']");
  assert.equal(await page.$eval("#trackname", e => e.firstChild.textContent), "\u25B6 E Was ist das?");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the title with quote, backslash and </script> shows right and the script runs", async () => {
  const page = await openPage(served());
  assert.equal(await page.$eval("#h1", e => e.textContent), pageTitle);
  assert.equal(await page.title(), "\u25B6 " + pageTitle);
  assert.equal(await page.evaluate(() => title), pageTitle);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("keyboard: play, seek, volume, time markers, help", async () => {
  const page = await openPage(served());
  await page.click("a[id='006']");            // the long clip
  await waitPlaying(page);
  await checkPlayPauseKeys(page, "videoplayer");

  const seekCases = [
    ["ArrowLeft", 50, 20], ["ArrowRight", 50, 80], ["KeyJ", 50, 40], ["KeyL", 50, 60],
    ["Numpad4", 50, 20], ["Numpad6", 50, 80], ["Control+PageUp", 50, 0], ["Control+PageDown", 50, 100],
  ];
  for (const [key, from, to] of seekCases) {
    await page.evaluate(t => { document.getElementById("videoplayer").currentTime = t; }, from);
    await page.keyboard.press(key);
    const time = (await video(page)).time;
    assert.ok(Math.abs(time - to) < 1.5, `${key} from ${from} s goes to ${to} s, not ${time}`);
  }

  // M: silent becomes full, any other volume silent.
  await checkVolumeKeys(page, "videoplayer", [["KeyM", 0.6, 0], ["KeyM", 0, 1]]);

  const hiddenMarkers = () => page.$$eval(".duration.hidden, .CC.hidden, .AL.hidden", es => es.length);
  const markers = await page.$$eval(".duration, .CC, .AL", es => es.length);
  assert.ok(markers >= 7);
  await page.keyboard.press("KeyT");
  assert.equal(await hiddenMarkers(), markers, "T hides every marker");
  await page.keyboard.press("KeyT");
  assert.equal(await hiddenMarkers(), 0, "T again shows them");

  // F1 twice opens and closes the keyboard help; H opens it too.
  await page.keyboard.press("F1");
  assert.equal(await page.$eval("#alertDlg h3", e => e.textContent), "Keyboard Help");
  assert.equal(await page.$$eval("#alertDlg .btSvg", es => es.length), 11);
  await page.keyboard.press("F1");
  assert.equal(await page.$("#alertDlg"), null);
  await page.keyboard.press("KeyH");
  assert.ok(await page.$("#alertDlg[open]"));
  await page.click("#alertDlg button");
  assert.equal(await page.$("#alertDlg"), null, "OK closes the dialog");

  // The "?" key in the footer is a button: Enter and Space open the help.
  assert.equal(await page.$eval("footer .mobile", e => e.getAttribute("role")), "button");
  for (const key of ["Enter", "Space"]) {
    await page.focus("footer .mobile");
    await page.keyboard.press(key);
    await page.waitForSelector("#alertDlg[open]", { timeout: 3000 }).catch(() => assert.fail(`${key} on the help key opens the help`));
    assert.equal(await focusedId(page) || await page.evaluate(() => document.activeElement.textContent), "OK",
      `${key}: the help stays open with its OK button focused`);
    await page.keyboard.press("Enter");
    assert.equal(await page.$("#alertDlg"), null, "Enter on OK closes the help");
  }

  // F2: the explanation of blocked subtitles, without an error header.
  await page.keyboard.press("F2");
  const text = await page.$eval("#alertDlg div", e => e.textContent);
  assert.match(text, /Enable movie subtitles/);
  assert.doesNotMatch(text, /ERROR/);
  await page.keyboard.press("Escape");
  assert.equal(await page.$("#alertDlg"), null);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("keys without a modifier in the table do nothing while Ctrl, Alt or Meta is held", async () => {
  const page = await openPage(served());
  const steps = [
    ["Control+KeyK", () => video(page), v => v.paused],
    ["Alt+KeyP", () => video(page), v => v.paused],
    ["Meta+KeyK", () => video(page), v => v.paused],
    ["Control+KeyM", () => video(page), v => v.volume === 1],
    ["Alt+Digit8", () => video(page), v => v.volume === 1],
    ["Control+KeyN", () => focusedId(page), id => id === "000"],
    ["Control+KeyS", () => page.$eval("#trackLang", e => getComputedStyle(e).display), d => d === "none"],
    ["Control+KeyH", () => page.$("#alertDlg"), dlg => dlg === null],
  ];
  await page.evaluate(() => { document.getElementById("trackLang").style.display = "none"; });
  for (const [key, read, holds] of steps) {
    await page.keyboard.press(key);
    assert.ok(holds(await read()), `${key} changes nothing`);
  }
  // The same keys alone do act.
  await page.keyboard.press("KeyN");
  assert.equal(await focusedId(page), "002");
  await page.keyboard.press("KeyM");
  assert.equal((await video(page)).volume, 0);
  await page.close();
});

test("N and B step to the next and previous existing item across id gaps", async () => {
  const page = await openPage(served());
  assert.equal(await focusedId(page), "000");
  // I on the first item: its legend (legend0, the number without its zeros).
  await page.keyboard.press("KeyI");
  assert.equal(await shown(page, "#legend0"), true, "I on item 000 opens legend0");
  await page.keyboard.press("KeyI");
  assert.equal(await shown(page, "#legend0"), false, "I again closes it");
  const expected = [["KeyN", "002"], ["KeyN", "003"], ["KeyN", "004"], ["KeyN", "005"], ["KeyN", "006"],
    ["KeyN", "006"], ["KeyB", "005"], ["KeyB", "004"], ["KeyB", "003"], ["KeyB", "002"], ["KeyB", "000"], ["KeyB", "000"]];
  for (const [key, id] of expected) {
    await page.keyboard.press(key);
    assert.equal(await focusedId(page), id, `${key} reaches ${id}`);
    // The last item has no legend: I there opens none and stays on it.
    if (id === "006") {
      await page.keyboard.press("KeyI");
      assert.equal(await page.$$eval("[id^='legend']", ls => ls.filter(l => getComputedStyle(l).display !== "none").length), 0,
        "I on the last item opens no legend");
      assert.equal(await focusedId(page), "006");
    }
  }
  // N then I: the legend of the item stepped to (legend2 belongs to item 002).
  await page.keyboard.press("KeyN");
  await page.keyboard.press("KeyI");
  assert.equal(await shown(page, "#legend2"), true);
  assert.equal(await shown(page, "#legend0"), false);
  await page.keyboard.press("KeyI");
  assert.equal(await shown(page, "#legend2"), false);
  // Enter on the focused item plays it.
  await page.keyboard.press("Enter");
  await waitPlaying(page);
  assert.match((await video(page)).src, /\/C%20dual\.mp4$/);
  await page.close();
});

test("legends open and close", async () => {
  const page = await openPage(served());
  const link = n => `a[href="javascript:toggleID('legend${n}')"]`;
  // Legend links run as javascript: addresses, a moment after the click.
  const expectOpen = (open, why) => page.waitForFunction(want =>
    [0, 2].every(n => (getComputedStyle(document.getElementById("legend" + n)).display !== "none") === want.includes(n)),
  open, { timeout: 3000 }).catch(() => assert.fail(why));
  await expectOpen([], "legends start closed");
  assert.match(await page.$eval(link(0), e => e.title), /^\[I\]nfo\.\.\./);
  await page.click(link(0));
  await expectOpen([0], "the link opens its legend");
  assert.match(await page.$eval("#legend0", e => e.innerHTML), /Legend of A<br>second line <b>bold<\/b>/);
  await page.click(link(0));
  await expectOpen([], "the link again closes it");
  await page.click(link(0));
  await expectOpen([0], "open again");
  await page.click(link(2));
  await expectOpen([2], "opening one closes the other");
  await page.keyboard.press("Alt+KeyL");
  await expectOpen([], "Alt+L closes all");
  // Escape with a legend open closes it and leaves the video playing.
  await page.click("a[id='006']");
  await waitPlaying(page);
  await page.click(link(0));
  await expectOpen([0], "open while playing");
  // The legend's item takes the focus a moment after it opens.
  await page.waitForFunction(() => document.activeElement.id === "000", null, { timeout: 3000 })
    .catch(() => assert.fail("the open legend's item is focused"));
  await page.keyboard.press("Escape");
  await expectOpen([], "Escape closes the legend");
  assert.equal((await video(page)).paused, false);
  await page.keyboard.press("Escape");
  assert.equal((await video(page)).paused, true, "Escape without an open legend pauses");
  assert.equal(await shown(page, "#suchfeld"), true, "paused, Escape opens the search");
  assert.equal(await focusedId(page), "suchfeld");
  await page.close();
});

test("subtitles: one track per language file, fetched into blob URLs, whole letters only", async () => {
  server.requests.length = 0;
  const page = await openPage(served());
  // Item 000: A film.vtt, A film.de.vtt, A film.pl.vtt (no Portuguese file).
  await page.waitForFunction(() => {
    const de = document.getElementById("vttDe");
    return de && de.src.startsWith("blob:");
  });
  const tracks = await page.$$eval("#videoplayer track", ts => ts.map(t => [t.id, t.srclang, t.label, t.src.replace(/^.*\//, "")]));
  assert.deepEqual(tracks.map(t => t.slice(0, 3)), [["vtt", "", "Default"], ["vttDe", "de", "Deutsch"]]);
  assert.equal(tracks[0][3], "A%20film.vtt");
  assert.ok(server.requests.includes("/A film.de.vtt"));
  assert.ok(!server.requests.some(r => /\.pt\.vtt$/.test(r)), "the p of pl is no Portuguese track");
  const cues = await cuesOf(page, "vttDe");
  assert.deepEqual(cues, ["Deutsche Zeile"]);
  assert.equal(await shown(page, "#corsWarning"), false, "served pages need no warning");
  assert.ok(await page.$("#toggleCC .ccIcon"));

  // C toggles the subtitles the default track shows.
  await page.evaluate(() => { document.getElementById("vtt").track.mode = "showing"; });
  await page.keyboard.press("KeyC");
  assert.equal(await page.$eval("#trackLang", e => e.textContent), "Subtitles: off");
  assert.equal(await page.$eval("#vtt", t => t.track.mode), "hidden");
  await page.keyboard.press("KeyC");
  assert.equal(await page.$eval("#trackLang", e => e.textContent), "Subtitles: Default");
  assert.equal(await page.$eval("#vtt", t => t.track.mode), "showing");

  // An item without default subtitles: its language file is named after the video.
  await page.click("a[id='002']");
  await page.waitForFunction(() => { const en = document.getElementById("vttEn"); return en && en.src.startsWith("blob:"); });
  assert.deepEqual(await page.$$eval("#videoplayer track", ts => ts.map(t => t.id)), ["vttEn"]);
  assert.ok(server.requests.includes("/C dual.en.vtt"));
  // Nothing shows: C shows this item's track (the last one shown was the previous item's).
  await page.evaluate(() => { document.getElementById("vttEn").track.mode = "hidden"; });
  await page.keyboard.press("KeyC");
  assert.equal(await page.$eval("#trackLang", e => e.textContent), "Subtitles: English");
  assert.equal(await page.$eval("#vttEn", t => t.track.mode), "showing");
  // An item without subtitles has no tracks and no switch.
  await page.click("a[id='004']");
  assert.equal(await page.$$eval("#videoplayer track", ts => ts.length), 0);
  assert.equal(await page.$("#toggleCC"), null);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("from file:// the blocked subtitles get the warning subtitle and the dialog", async () => {
  const page = await openPage(pathToFileURL(path.join(englishFolder, "_video.html")).href);
  if (browserName === "firefox") {
    // Firefox lets a page from disk read the files beside it: the subtitles load and no dialog opens.
    await page.waitForFunction(() => { const de = document.getElementById("vttDe"); return de && de.src.startsWith("blob:"); });
    assert.equal(await page.evaluate(() => vttErrors), 0);
    assert.equal(await page.$("#alertDlg"), null);
    assert.equal(await shown(page, "#corsWarning"), true, "the footer still names the risk");
    await page.close();
    return;
  }
  await page.waitForSelector("#alertDlg[open]");
  const text = await page.$eval("#alertDlg div", e => e.textContent);
  assert.match(text, /^ERRORLocal VTT subtitles cannot be loaded\./);
  assert.match(text, /Enable movie subtitles/);
  await page.waitForFunction(p => document.getElementById("vttDe").src.startsWith(p), warningPrefix);
  await page.waitForFunction(p => document.getElementById("vtt").src.startsWith(p), warningPrefix);
  const cues = await cuesOf(page, "vttDe");
  assert.deepEqual(cues, ["Browser is blocking local VTT subtitle!\nWorkaround: Use a webserver.\n\u26A0\n" +
    "Browser blockiert lokale VTT-Untertitel!\nAusweg: Benutze einen Webserver."]);
  assert.equal(await shown(page, "#corsWarning"), true);
  // The dialog opens once per page load.
  await page.click("#alertDlg button");
  await page.click("a[id='002']");
  await page.waitForFunction(p => document.getElementById("vttEn").src.startsWith(p), warningPrefix);
  assert.equal(await page.$("#alertDlg"), null);
  assert.equal(await page.evaluate(() => vttErrors), 2);
  await page.close();
});

test("the search box jumps to an item", async () => {
  const page = await openPage(served());
  assert.equal(await shown(page, "#search-btn"), true, "paused: the magnifier shows");
  await page.click("#search-btn");
  assert.deepEqual(await page.$$eval("#suchliste option", os => os.map(o => o.value)),
    ["A film", "C dual", "D clip", "E Was ist das?", 'F <i>Tom</i> & "Jerry"', "G last"], "the open search lists every item");
  assert.equal(await shown(page, "#suchfeld"), true);
  assert.equal(await shown(page, "#search-btn"), false);
  await page.keyboard.type("Tom");
  await page.keyboard.press("Enter");
  await waitPlaying(page);
  assert.match((await video(page)).src, /\/F%20Tom%20%26%20%27Jerry%27\.mp4$/);
  assert.equal(await shown(page, "#suchfeld"), false);
  assert.equal(await shown(page, "#search-btn"), false, "playing: the magnifier hides");

  // Ctrl+F opens the field and pauses; keys then go to the field; Escape closes it.
  await page.keyboard.press("Control+KeyF");
  assert.equal(await shown(page, "#suchfeld"), true);
  assert.equal((await video(page)).paused, true);
  await page.keyboard.type("k");
  assert.equal(await page.$eval("#suchfeld", e => e.value), "k", "K went to the field, not to the player");
  assert.equal((await video(page)).paused, true);
  await page.keyboard.press("Escape");
  assert.equal(await shown(page, "#suchfeld"), false);
  assert.equal(await page.evaluate(() => searchActive), false);
  // The text as typed wins over an earlier item holding it in another case;
  // failing that, any case finds: "a" is in C dual (A film has only "A"),
  // "LAST" finds G last.
  // At the start of a name: "D" as typed (C dual, before it, holds a "d"),
  // "g" in any case; at the end: "dual", 'Jerry"'. "I" is in no name as
  // typed and in four in any case: the first of them wins.
  const searchCases = [["a", "002"], ["A", "000"], ["LAST", "006"], ["\"jerry", "005"], ["D", "003"], ["g", "006"],
    ["I", "000"], ["dual", "002"], ["Jerry\"", "005"]];
  for (const [typed, id] of searchCases) {
    await page.keyboard.press("Control+KeyF");
    await page.keyboard.type(typed);
    await page.keyboard.press("Enter");
    await page.waitForFunction(want => !searchActive && document.querySelector(".playing").id === want, id, { timeout: 5000 })
      .catch(() => assert.fail(`"${typed}" closes the search and plays ${id}`));
  }
  // Nothing found: the field says so and stays open; typing clears the message.
  const playingId = () => page.$eval(".playing", e => e.id);
  await page.keyboard.press("Control+KeyF");
  await page.keyboard.type("no such film");
  await page.keyboard.press("Enter");
  assert.equal(await page.$eval("#suchfeld", e => e.validationMessage), "Not found");
  assert.equal(await page.$eval("#suchfeld", e => e.getAttribute("aria-invalid")), "true");
  assert.equal(await shown(page, "#suchfeld"), true);
  assert.equal(await focusedId(page), "suchfeld");
  assert.equal(await page.evaluate(() => searchActive), true);
  assert.equal(await playingId(), "005", "nothing else plays");
  await page.keyboard.press("Backspace");
  assert.equal(await page.$eval("#suchfeld", e => e.validationMessage), "");
  await page.fill("#suchfeld", "last");
  await page.keyboard.press("Enter");
  await waitPlaying(page);
  assert.match((await video(page)).src, /\/G%20last\.mp4$/);
  await page.close();
});

test("F, V, S and the arrow keys", async () => {
  const page = await openPage(served());
  await page.keyboard.press("KeyF");
  await page.waitForFunction(() => document.fullscreenElement === document.getElementById("videoplayer"));
  await page.keyboard.press("KeyN");
  assert.equal(await page.evaluate(() => currentTrackID), 0, "N does not step in full screen");
  await page.keyboard.press("KeyF");
  // Leaving full screen brings the current item back.
  await page.waitForFunction(() => !document.fullscreenElement && document.activeElement.id === "000");
  // V and the arrow keys start from the current item.
  await page.keyboard.press("KeyN");
  await page.focus("#search-btn");
  await page.keyboard.press("KeyV");
  assert.equal(await focusedId(page), "002");
  await page.focus("#search-btn");
  await page.keyboard.press("ArrowDown");
  assert.notEqual(await focusedId(page), "search-btn");
  // S switches subtitles like C.
  await page.evaluate(() => { document.getElementById("vtt").track.mode = "showing"; });
  await page.keyboard.press("KeyS");
  assert.equal(await page.$eval("#vtt", t => t.track.mode), "hidden");
  assert.equal(await page.$eval("#toggleCC .ccOffIcon", e => getComputedStyle(e).display), "inline-block");
  assert.equal(await page.$eval("#toggleCC .ccIcon", e => getComputedStyle(e).display), "none");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a page with fewer than five items has no search", async () => {
  const few = await serveFolder(fewFolder);
  try {
    const page = await openPage(few.url + "_video.html");
    assert.equal(await page.$$eval("#list li", es => es.length), 4);
    assert.equal(await shown(page, "#search-btn"), false);
    assert.equal(await page.$$eval("#suchliste option", os => os.length), 0);
    const prevented = await page.evaluate(() => new Promise(done => {
      window.addEventListener("keydown", e => done(e.defaultPrevented), { once: true });
      document.getElementById("000").dispatchEvent(new KeyboardEvent("keydown", { code: "KeyF", key: "f", ctrlKey: true, bubbles: true, cancelable: true }));
    }));
    assert.equal(prevented, false, "Ctrl+F is left to the browser's own find");
    await page.keyboard.press("Escape");
    assert.equal(await shown(page, "#suchfeld"), false);
    assert.equal(await shown(page, "#search-btn"), false);
    await page.click("a[id='001']");
    await waitPlaying(page);
    await page.keyboard.press("KeyK");
    assert.equal(await shown(page, "#search-btn"), false, "pausing shows no magnifier either");
    assert.deepEqual(page.errors, []);
    await page.close();
  } finally {
    await few.close();
  }
});

test("from file:// a page whose only subtitles are the videos' own names the risk too", async () => {
  const page = await openPage(pathToFileURL(path.join(germanFolder, "_video.html")).href);
  assert.deepEqual(await page.$$eval("#list a", es => es.filter(e => e.getAttribute("data-subs")).length), 0);
  assert.equal(await page.$eval("a[id='000']", e => e.getAttribute("data-vtt")), "A%20film.vtt");
  assert.equal(await shown(page, "#corsWarning"), true);
  await page.close();
});

test("from file:// a page without subtitles warns of nothing", async () => {
  const page = await openPage(pathToFileURL(path.join(fewFolder, "_video.html")).href);
  assert.equal(await page.$$eval("#list a", es => es.filter(e => e.getAttribute("data-subs") || e.getAttribute("data-vtt")).length), 0,
    "no item has subtitles");
  assert.equal(await shown(page, "#corsWarning"), false, "no warning in the footer");
  await page.click("a[id='003']");
  await waitPlaying(page);
  assert.equal(await page.$("#alertDlg"), null, "no dialog");
  assert.equal(await page.$$eval("#videoplayer track", ts => ts.length), 0);
  assert.equal(await page.evaluate(() => vttErrors), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the second audio language: switch and markers", async t => {
  // Without audio tracks in the browser the switch and markers are hidden.
  const plain = await openPage(served());
  assert.equal(await plain.evaluate(() => "audioTracks" in document.getElementById("videoplayer")), false);
  assert.equal(await shown(plain, "a[id='002'] ~ .audioLang"), false);
  // A track's language is named in both ISO 639-2 forms (MP4 keeps "deu", "fra").
  assert.deepEqual(await plain.evaluate(() => ["ger", "deu", "fre", "fra", "DEU", "xyz"].map(getNativeName)),
                   ["Deutsch", "Deutsch", "Fran\u00E7ais", "Fran\u00E7ais", "Deutsch", "Standard"]);
  await plain.close();

  const page = await openPage(served(), { owner: dualBrowser });
  assert.equal(await shown(page, "a[id='002'] ~ .audioLang"), true);
  await page.click("a[id='002']");
  await page.waitForFunction(() => document.getElementById("videoplayer").readyState >= 1, null, { timeout: 5000 });
  if (await page.evaluate(() => document.getElementById("videoplayer").audioTracks.length) < 2) {
    await page.waitForTimeout(1300);
    assert.equal(await page.$("#toggleAudio"), null, "one listed track: no switch");
    await page.close();
    t.skip(`${browserName} lists only the first audio track of C dual.mp4`);
    return;
  }
  await page.waitForSelector("#toggleAudio .btLangCyan", { timeout: 5000 });
  const enabled = () => page.evaluate(() => [...document.getElementById("videoplayer").audioTracks].map(t => [t.language, t.enabled]));
  assert.deepEqual(await enabled(), [["eng", true], ["ger", false]]);
  // The announcement line also names the subtitles when their first cue
  // comes, which on a slow machine may be just after a switch: so every
  // announcement is noted, and the switch's must be among them.
  await page.evaluate(() => {
    const line = document.getElementById("trackLang");
    window.announced = [];
    new MutationObserver(() => window.announced.push(line.textContent))
      .observe(line, { childList: true, characterData: true, subtree: true });
  });
  const announced = text => page.waitForFunction(t => window.announced.includes(t), text, { timeout: 5000 })
    .catch(async () => assert.fail(`"${text}" announced; seen: ${JSON.stringify(await page.evaluate(() => window.announced))}`));
  await page.keyboard.press("KeyA");
  assert.deepEqual(await enabled(), [["eng", false], ["ger", true]]);
  await announced("Audio: Deutsch");
  await page.click("#toggleAudio");
  assert.deepEqual(await enabled(), [["eng", true], ["ger", false]]);
  await announced("Audio: English");
  assert.equal((await video(page)).paused, false, "the switch does not follow its link");
  // A single-audio item gets no switch.
  await page.click("a[id='004']");
  await page.waitForTimeout(1300);
  assert.equal(await page.$("#toggleAudio"), null);
  // The tracks known only after the moment the page first looks (a slow
  // disk, here a reply held back): the switch comes with them.
  if (typeof page.route === "function") {
    await page.route("**/C%20dual.mp4", async route => {
      await new Promise(done => setTimeout(done, 2500));
      await route.continue();
    });
    await page.click("a[id='002']");
    await page.waitForSelector("#toggleAudio .btLangCyan", { timeout: 15000 })
      .catch(() => assert.fail("the switch comes when the tracks become known late"));
  }
  await page.close();
});

test("download asks first and then saves the video", async () => {
  const page = await openPage(served());
  await page.click("a[id='000']");
  await waitPlaying(page);
  const questions = [];
  page.once("dialog", d => { questions.push(d.message()); d.dismiss(); });
  await page.keyboard.press("KeyD");
  assert.equal(questions[0], "\u25B6 A film\u00A0\u00A0\n" + "-=".repeat(22) + "-\nSave this movie locally?");
  page.once("dialog", d => d.accept());
  const [download] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("KeyD")]);
  assert.equal(download.suggestedFilename(), "A film.mp4");
  await page.close();
});

test("screenshots in both languages", async () => {
  fs.mkdirSync(shotDir, { recursive: true });
  const english = await openPage(served());
  assert.match(await english.$eval("#videoplayer", e => e.textContent), /Update your browser!/);
  assert.match(await english.$eval("#search-btn", e => e.title), /^Search Title/);
  await english.waitForTimeout(300);
  await english.screenshot({ animations: "disabled", path: path.join(shotDir, "video_page_en.png") });
  await english.keyboard.press("F1");
  assert.match(await english.$eval("#alertDlg h3", e => e.textContent), /^Keyboard Help$/);
  assert.deepEqual(await english.$$eval("#alertDlg tr", rows => rows.map(r => r.title)), ["Play / Pause", "Full Screen",
    "Navigation", "Subtitle on/off", "Audio Track/Language", "Mute", "Volume + / Volume -", "Stop", "Display running time"]);
  await english.screenshot({ animations: "disabled", path: path.join(shotDir, "video_page_help_en.png") });
  assert.deepEqual(english.errors, []);
  await english.close();

  const german = await openPage(germanServer.url + "_video.html");
  assert.match(await german.$eval("#videoplayer", e => e.textContent), /Veralteter Browser!/);
  assert.match(await german.$eval("#search-btn", e => e.title), /^Filmtitel-Suche/);
  assert.equal(await german.$$eval("#list li", es => es.length), 5);
  assert.equal(await shown(german, "#search-btn"), true, "five items have the search");
  await german.keyboard.press("F1");
  assert.match(await german.$eval("#alertDlg h3", e => e.textContent), /^Tastaturbedienung$/);
  assert.deepEqual(await german.$$eval("#alertDlg tr", rows => rows.map(r => r.title)), ["Play / Pause", "Vollbild ein/aus",
    "Navigation", "Untertitel ein/aus", "Audio-Kanal/Sprache", "Stumm", "Volumen + / Volumen -", "Stopp", "Zeitdauer anzeigen"]);
  await german.screenshot({ animations: "disabled", path: path.join(shotDir, "video_page_help_de.png") });
  await german.keyboard.press("F1");
  await german.evaluate(() => { document.getElementById("vtt").track.mode = "showing"; });
  await german.keyboard.press("KeyC");
  assert.equal(await german.$eval("#trackLang", e => e.textContent), "Untertitel: aus");
  await german.waitForTimeout(100);  // after the key's blink
  await german.screenshot({ animations: "disabled", path: path.join(shotDir, "video_page_de.png") });
  assert.deepEqual(german.errors, []);
  await german.close();
  for (const name of ["video_page_en.png", "video_page_de.png"])
    assert.ok(fs.statSync(path.join(shotDir, name)).size > 10000, name);
  console.log("screenshots in " + shotDir);
});

test("the first item, loaded with the page, starts on a click from its beginning; once played, a click starts it anew", async () => {
  const page = await openPage(served());
  assert.equal(await page.evaluate(() => document.getElementById("videoplayer").played.length), 0);
  await page.click("a[id='000']");
  await waitPlaying(page);
  assert.match((await video(page)).src, /\/A%20film\.mp4$/);
  assert.equal(await page.$eval("#trackname", e => e.textContent.startsWith("\u25B6 A film")), true);
  assert.deepEqual(await page.$$eval("#videoplayer track", ts => ts.map(t => t.id)), ["vtt", "vttDe"]);
  await page.waitForFunction(() => document.getElementById("vtt").track.mode === "showing", null, { timeout: 5000 })
    .catch(() => assert.fail("the default subtitles show"));
  // Played once: a click on it loads it again and it starts from the beginning.
  await page.evaluate(() => { const v = document.getElementById("videoplayer"); v.pause(); v.currentTime = 3; });
  await page.waitForFunction(() => document.getElementById("videoplayer").currentTime >= 3);
  await page.click("a[id='000']");
  await page.waitForFunction(() => { const v = document.getElementById("videoplayer"); return !v.paused && v.currentTime > 0.2 && v.currentTime < 2.5; },
    null, { timeout: 5000 }).catch(() => assert.fail("the played item starts again from its beginning"));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a page of 1,000 items: every item is rendered from the start and so in the accessibility tree; search, N, B, tooltips and names reach all of them", async () => {
  const name = `_video_1000_${browserName}.html`;  // the other browser's test serves the same folder
  fs.writeFileSync(path.join(englishFolder, name + ".tmp"), longVideoPage(fs.readFileSync(path.join(englishFolder, "_video.html"), "utf8"), 1000));
  fs.renameSync(path.join(englishFolder, name + ".tmp"), path.join(englishFolder, name));
  // Noted by the page's own clock when its start-up script has run: no item
  // skips its rendering (the browsers leave skipped items, such as those of
  // content-visibility, out of what screen readers see), the last ones too.
  // Chromium also holds the first frame until the whole list is there, so
  // the list is laid out once and not in pieces while it arrives.
  const page = await openPage(served(name), { init: () => {
    window.addEventListener("DOMContentLoaded", () => {
      const links = [...document.querySelectorAll("#list li > a[id]")];
      window.atStart = { items: links.length, skipped: links.filter(a => !a.checkVisibility({ contentVisibilityAuto: true })).map(a => a.id) };
    });
    requestAnimationFrame(() => { window.atFirstFrame = document.querySelectorAll("#list li > a[id]").length; });
  } });
  assert.deepEqual(await page.evaluate(() => window.atStart), { items: 1000, skipped: [] });
  if (browserName === "chromium") assert.equal(await page.evaluate(() => window.atFirstFrame), 1000, "items in the first frame");
  // Without a scroll or a key, every item is in what screen readers see.
  const ids = Array.from({ length: 1000 }, (_, n) => String(n).padStart(3, "0"));
  await waitForAccessibleLinks(page, ids);
  // Tooltips and names were given to the last items too.
  assert.equal(await page.$eval("a[id='996'] ~ .CC", e => e.title), "Untertitel: Sprachen\nSous-titres : Langues\nSubtitles: Languages");
  assert.equal(await page.$eval("a[id='997'] ~ a[href^='javascript:toggleID']", e => e.title), "[I]nfo...\n\n[ \u2193 ] / [ \u2191 ]\n[ V ] \u2192 Start");
  assert.equal(await page.$eval("a[id='997'] ~ a.pdf", e => e.getAttribute("aria-label")), "C dual (PDF)");
  // The search finds the last item, which then shows and plays.
  await page.click("#search-btn");
  assert.equal(await page.$$eval("#suchliste option", os => os.length), 1000);
  await page.keyboard.type("ist das? 999");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelector(".playing") && document.querySelector(".playing").id === "999", null, { timeout: 5000 })
    .catch(() => assert.fail("the search plays item 999"));
  await waitPlaying(page);
  assert.match((await video(page)).src, /\/E%20Was%20ist%20das%C2%BF\.mp4$/);
  assert.equal(await page.$eval("a[id='999']", e => e.getAttribute("aria-current")), "true");
  // N stays on the last item, B steps back over the whole list.
  await page.keyboard.press("KeyN");
  assert.equal(await focusedId(page), "999");
  await page.keyboard.press("KeyB");
  assert.equal(await focusedId(page), "998");
  assert.deepEqual(page.errors, []);
  await page.close();

  // A search made without a key event (a suggestion picked and the form sent
  // by a touch keyboard's Go) at once after loading: the item found is
  // focused and scrolled into sight.
  const touched = await openPage(served(name));
  await touched.click("#search-btn");
  await touched.fill("#suchfeld", "ist das? 993");
  await touched.$eval("#suchfeld", field => field.form.requestSubmit());
  await touched.waitForFunction(() => document.querySelector(".playing") && document.querySelector(".playing").id === "993",
    null, { timeout: 5000 }).catch(() => assert.fail("the search plays item 993"));
  assert.equal(await focusedId(touched), "993");
  await touched.waitForFunction(() => {
    const item = document.getElementById("993").getBoundingClientRect(), list = document.getElementById("list").getBoundingClientRect();
    return item.top >= list.top - 1 && item.bottom <= list.bottom + 1;
  }, null, { timeout: 5000 }).catch(() => assert.fail("item 993 is in sight once the search found it"));
  assert.deepEqual(touched.errors, []);
  await touched.close();
});

test("for screen readers: the page's language, the states of switches, legends and the playing item, the announcements, the help as text", async () => {
  for (const [url, language] of [[served(), "en"], [germanServer.url + "_video.html", "de"]]) {
    const page = await openPage(url);
    assert.equal(await page.$eval("html", e => e.lang), language);
    // The playing item is the current one.
    await page.click("a[id='000']");
    await waitPlaying(page);
    assert.deepEqual(await page.$$eval("[aria-current]", es => es.map(e => [e.id, e.getAttribute("aria-current")])), [["000", "true"]]);
    // The subtitle switch says whether subtitles show; C says it aloud.
    const region = () => page.$eval("#announcer", e => [e.getAttribute("aria-live"), e.textContent]);
    await page.evaluate(() => { document.getElementById("vtt").track.mode = "showing"; });
    await page.waitForFunction(() => document.getElementById("toggleCC").getAttribute("aria-pressed") === "true", null, { timeout: 3000 })
      .catch(() => assert.fail("the subtitle switch is pressed while subtitles show"));
    assert.equal(await page.$eval("#toggleCC", e => e.getAttribute("role")), "button");
    await page.keyboard.press("KeyC");
    const off = language === "en" ? "Subtitles: off" : "Untertitel: aus";
    await page.waitForFunction(t => document.getElementById("announcer").textContent === t, off, { timeout: 3000 })
      .catch(async () => assert.fail(`"${off}" announced, not ${JSON.stringify(await region())}`));
    assert.deepEqual(await region(), ["polite", off]);
    assert.equal(await page.$eval("#toggleCC", e => e.getAttribute("aria-pressed")), "false");
    await page.keyboard.press("KeyC");
    await page.waitForFunction(() => /: /.test(document.getElementById("announcer").textContent) &&
      document.getElementById("toggleCC").getAttribute("aria-pressed") === "true", null, { timeout: 3000 })
      .catch(() => assert.fail("C again: announced and pressed"));
    // The legend link says whether its legend is open; the open text is
    // readable (at least 4.5:1).
    const legendLink = "a[href=\"javascript:toggleID('legend0')\"]";
    assert.deepEqual(await page.$eval(legendLink, e => [e.getAttribute("aria-expanded"), e.getAttribute("aria-controls")]), ["false", "legend0"]);
    await page.keyboard.press("KeyI");
    assert.equal(await page.$eval(legendLink, e => e.getAttribute("aria-expanded")), "true");
    const contrast = await textContrast(page, "#legend0 p");
    assert.ok(contrast >= 4.5, `the open legend's text has a contrast of ${contrast.toFixed(2)}:1`);
    await page.keyboard.press("KeyI");
    assert.equal(await page.$eval(legendLink, e => e.getAttribute("aria-expanded")), "false");
    // The help names every key's meaning in text, not only in its tooltip.
    await page.keyboard.press("F1");
    const rows = await page.$$eval("#alertDlg tr", trs => trs.map(r => [r.title, r.textContent.replace(/\s+/g, " ").trim()]));
    assert.equal(rows.length, 9);
    for (const [tip, text] of rows) assert.ok(text.includes(tip), `the row "${text}" says "${tip}"`);
    assert.match(rows[2][1], /^J L ?\u2190 \u2192 ?Navigation: -10 S\. \/ \+10 S\. ?-30 S\. \/ \+30 S\.$/);
    await page.keyboard.press("F1");
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test("keyboard focus: forward and back through the player area, the help dialog and its close; never lost, always shown", async () => {
  const page = await openPage(served());
  const names = walk => walk.map(s => s.name);
  const unseen = walk => walk.filter(s => !s.shows && s.name !== "videoplayer").map(s => s.name);  // the video's own controls show their own focus
  // Forward from the search button: the video (and its own controls), the
  // subtitle switch, the download key; the items, numbered, come first in
  // the page's Tab order, so the walk goes round to the first item.
  await page.focus("#search-btn");
  const forward = await focusWalk(page, "Tab", /^Download/, 60);
  const playerArea = ["videoplayer", "toggleCC", "Download this film (patience\u2026)"];
  assert.deepEqual(names(forward), playerArea, `forward: ${names(forward).join(" ")}`);
  assert.deepEqual(unseen(forward), [], "every control shows its focus");
  // Back from the download key to the search button.
  await page.focus("#nav .downloadFilm");
  const back = await focusWalk(page, "Shift+Tab", /^search-btn$/, 30);
  assert.deepEqual(names(back).filter(n => playerArea.includes(n) || n === "search-btn"), ["toggleCC", "videoplayer", "search-btn"],
    `back: ${names(back).join(" ")}`);
  assert.deepEqual(unseen(back), []);
  // The playing item, coloured its own way, shows its focus too.
  await page.click("a[id='002']");
  await page.keyboard.press("KeyB");
  await page.keyboard.press("KeyN");
  assert.deepEqual(await focusState(page), { name: "002", shows: true });
  // Keys with their blink keep the focus on the item.
  for (const key of ["KeyK", "KeyP", "KeyK", "KeyA", "KeyC", "KeyC"]) {
    await page.keyboard.press(key);
    await page.waitForTimeout(60);
    assert.equal(await focusedId(page), "002", `after ${key} the item keeps the focus`);
  }
  // The help: its OK takes the focus, Tab stays on it, and closing it by OK,
  // Escape or F1 gives the focus back.
  for (const closing of ["Enter", "Escape", "F1"]) {
    await page.focus("a[id='003']");
    await page.keyboard.press("F1");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK", "Tab stays in the help");
    await page.keyboard.press(closing);
    assert.equal(await page.$("#alertDlg"), null, `${closing} closes the help`);
    // Escape also opens the search when paused (its row in the key table).
    const want = closing === "Escape" && await page.evaluate(() => searchActive) ? "suchfeld" : "003";
    assert.equal(await focusedId(page), want, `after ${closing} the focus is back`);
    if (want === "suchfeld") await page.keyboard.press("Escape");
  }
  // The search closed by Escape gives the focus to the current item (the
  // one played, not the one last focused).
  await page.click("#search-btn");
  await page.keyboard.press("Escape");
  assert.equal(await focusedId(page), "002");
  // From the last control the focus leaves the page for the browser's own
  // bar and comes back to the first item. (Last: headless Firefox then shows
  // no focus in the page any more.)
  await page.focus("#nav .downloadFilm");
  assert.deepEqual(names(await focusWalk(page, "Tab", /^000$/, 3)).filter(n => n !== "(body)"), ["000"]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("on a phone (360 px wide) and at 200 % zoom nothing of the page is cut", async () => {
  fs.mkdirSync(shotDir, { recursive: true });
  // 200 % zoom of a 1280 x 800 window: a layout viewport of 640 x 400.
  for (const [label, viewport] of [["360px", { width: 360, height: 740 }], ["zoom200", { width: 640, height: 400 }]]) {
    for (const [language, url] of [["en", served()], ["de", germanServer.url + "_video.html"]]) {
      const small = await launchBrowser({ viewport });
      try {
        const page = await small.context.newPage();
        await page.goto(url);
        await page.waitForFunction(() => document.getElementById("h1").textContent !== "HTML5 Video Page");
        const cut = await page.evaluate(() => {
          const width = document.documentElement.clientWidth, out = [];
          if (document.documentElement.scrollWidth > width) out.push(`page ${document.documentElement.scrollWidth} px wide`);
          for (const e of document.querySelectorAll("#nav video, #trackname, #search-btn, #list li > a[id], footer .mobile")) {
            const r = e.getBoundingClientRect();
            if (r.width && (r.left < -1 || r.right > width + 1)) out.push(`${e.id || e.className} ${r.left.toFixed(0)}..${r.right.toFixed(0)}`);
          }
          const list = document.getElementById("list");
          if (list.scrollWidth > list.clientWidth + 1) out.push(`list ${list.scrollWidth} px wide`);
          return out;
        });
        await page.screenshot({ path: path.join(shotDir, `video_page_${label}_${language}.png`) });
        await page.keyboard.press("F1");
        await page.waitForTimeout(1100);  // it fades in
        const help = await page.$eval("#alertDlg", d => {
          const r = d.getBoundingClientRect();
          return r.left >= 0 && r.right <= document.documentElement.clientWidth && d.scrollWidth <= d.clientWidth + 1;
        });
        await page.screenshot({ path: path.join(shotDir, `video_page_${label}_help_${language}.png`) });
        assert.deepEqual(cut, [], `${label} ${language}: cut off`);
        assert.ok(help, `${label} ${language}: the help fits`);
      } finally {
        await small.close();
      }
    }
  }
});
