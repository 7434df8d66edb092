// node bench/page_lighthouse.js LIGHTHOUSE FOLDER PAGE FLOOR [MARKUP]
// Lighthouse's mobile performance audit (its default: a phone, simulated
// slow network and CPU) of two pages of FOLDER (and of the page of the
// items' markup alone, when given), served from 127.0.0.1, in Debian's
// chromium, in turn, five times each; prints the medians of the
// score, first contentful paint, total blocking time and style-and-layout
// time. Twice: the files as they are, and compressed as a web server sends
// them. The simulated network counts the bytes sent, so the first shows
// mostly the page's size (a page opened from disk sends none). Then once more
// compressed with the CPU and network really slowed down (its devtools
// throttling) in place of simulated: the simulation takes the layout that
// Chromium makes when a page's parsing ends for work after the first paint,
// also where that paint came only after it.
"use strict";
const { execFile } = require("child_process");
const { serveFolder } = require("../tests/browser/lib/server");
const { executablePath } = require("../tests/browser/lib/browser");

const [lighthouse, folder, pageName, floorName, markupName] = process.argv.slice(2);
const files = { page: pageName, floor: floorName, markup: markupName };
const kinds = Object.keys(files).filter(kind => files[kind]);
const runs = Number(process.env.TAVIX_LIGHTHOUSE_RUNS || 5);

function audit(url, method) {
  const flags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  return new Promise((resolve, reject) => {
    execFile(lighthouse, [url, "--only-categories=performance", "--output=json", "--output-path=stdout", "--quiet",
      `--throttling-method=${method}`, `--chrome-flags=${flags.join(" ")}`], { env: { ...process.env, CHROME_PATH: executablePath }, maxBuffer: 64 << 20 },
    (err, stdout, stderr) => {
      if (err) return reject(new Error(`lighthouse failed: ${stderr || err.message}`));
      const report = JSON.parse(stdout);
      const work = report.audits["mainthread-work-breakdown"].details.items;
      const styleLayout = work.filter(i => i.group === "styleLayout").reduce((t, i) => t + i.duration, 0);
      resolve({ score: report.categories.performance.score * 100, tbt: report.audits["total-blocking-time"].numericValue,
        fcp: report.audits["first-contentful-paint"].numericValue, styleLayout });
    });
  });
}

const median = values => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function auditAll(compress, method = "simulate") {
  const server = await serveFolder(folder, { compress });
  const results = {};
  for (const kind of kinds) results[kind] = [];
  try {
    for (let i = 0; i < runs; i++)
      for (const kind of i % 2 ? kinds.slice().reverse() : kinds)
        results[kind].push(await audit(server.url + files[kind], method));
  } finally {
    await server.close();
  }
  console.log(`Lighthouse mobile performance, median of ${runs} audits each, ` +
    (compress ? "text sent compressed (gzip)" : "files sent as they are") +
    (method === "simulate" ? ":" : ", CPU and network slowed down for real (devtools throttling):"));
  for (const kind of kinds) {
    const r = results[kind];
    console.log(`  ${kind.padEnd(6)} score ${median(r.map(x => x.score)).toFixed(0).padStart(3)}   first contentful paint ` +
      `${median(r.map(x => x.fcp)).toFixed(0).padStart(5)} ms   total blocking time ` +
      `${median(r.map(x => x.tbt)).toFixed(0).padStart(5)} ms   style and layout ${median(r.map(x => x.styleLayout)).toFixed(0).padStart(5)} ms`);
  }
}

(async () => {
  await auditAll(false);
  await auditAll(true);
  await auditAll(true, "devtools");
  console.log("  (goal for the page: score at least 90, total blocking time under 200 ms)");
})().catch(e => { console.error(e); process.exit(1); });
