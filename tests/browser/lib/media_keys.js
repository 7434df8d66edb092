// Key checks both pages share: their players answer P and K, 8 and 9 alike.
"use strict";
const assert = require("node:assert/strict");

const mediaState = (page, id) => page.$eval(`#${id}`, m => ({ paused: m.paused, volume: m.volume }));

// The player `id` is playing: K pauses, P plays, P pauses again.
async function checkPlayPauseKeys(page, id) {
  for (const [key, paused] of [["KeyK", true], ["KeyP", false], ["KeyP", true]]) {
    await page.keyboard.press(key);
    assert.equal((await mediaState(page, id)).paused, paused, `${key} ${paused ? "pauses" : "plays"}`);
  }
}

// 8 and 9 step the volume by 0.1 within 0 and 1; 0.7 + 0.1 and 0.3 - 0.1
// land just below the step in binary. More rows: [key, from, to].
async function checkVolumeKeys(page, id, more = []) {
  const steps = [["Digit9", 1, 1], ["Digit9", 0.9, 1], ["Digit8", 1, 0.9], ["Digit9", 0.5, 0.6], ["Digit9", 0.7, 0.8],
    ["Digit8", 0.3, 0.2], ["Digit8", 0.1, 0], ["Digit8", 0.05, 0], ...more];
  for (const [key, from, to] of steps) {
    await page.$eval(`#${id}`, (m, x) => { m.volume = x; }, from);
    await page.keyboard.press(key);
    const volume = (await mediaState(page, id)).volume;
    assert.ok(Math.abs(volume - to) < 1e-9, `${key} at volume ${from} gives ${to}, not ${volume}`);
  }
}

module.exports = { checkPlayPauseKeys, checkVolumeKeys };
