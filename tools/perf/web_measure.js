// Measures the web build in headless Chromium on 127.0.0.1 (software WebGL, no GPU):
//  - a cold load (empty cache, no offline copy): bytes received before the first frame, and the
//    time from opening the page to the first frame and to the first menu;
//  - the whole site's size;
//  - frame work (?frame-stats=1) while the menu idles, while dressing, and during a lipstick
//    drag: the scripts of this folder played by the page, summarised as summarise.py does.
//   node tools/perf/web_measure.js [RUNS]     (after bash scripts/web.sh; default 3 runs)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const t = require('../../tests/web/browser_support.js');

const runs = Number(process.argv[2] || 3);
const here = __dirname;
const scripts = {menu: 'menu.script', dressing: 'dressing.script', lipstick_drag: 'lipstick_drag.script'};
// Scene and window (seconds after the scene's first frame) of each script, as measure.sh reads them.
const windows = {menu: ['Menu', 1, 1e9], dressing: ['City', 0.5, 1e9], lipstick_drag: ['City', 6.8, 18.5]};

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const p95 = (v) => {
  const o = [...v].sort((a, b) => a - b);
  return o[Math.min(o.length - 1, Math.max(0, Math.round(0.95 * (o.length - 1))))];
};

function siteBytes(dir) {
  let total = 0;
  for (const e of fs.readdirSync(dir, {withFileTypes: true})) {
    total += e.isDirectory() ? siteBytes(path.join(dir, e.name)) : fs.statSync(path.join(dir, e.name)).size;
  }
  return total;
}

async function coldLoad(browser, server) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(t.profiles.phone.viewport);
  page.profile = t.profiles.phone;
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  let bytes = 0, bytesAtFirstFrame = -1, firstFrameMs = -1;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  const firstFrame = new Promise((resolve) => page.on('console', (m) => {
    const hit = /first frame shown (\d+) ms/.exec(m.text());
    if (hit && firstFrameMs < 0) {
      firstFrameMs = Number(hit[1]);
      bytesAtFirstFrame = bytes;
      resolve();
    }
  }));
  await page.goto(server.url, {waitUntil: 'load'});
  await firstFrame;
  await t.waitFor(page, 'the first menu', (s) => t.rectOf(s, 'SavePlayerInfo') || t.rectOf(s, 'PlayBtn'), 30);
  const menuMs = await page.evaluate(() => performance.now());
  await pause(2000);
  const total = bytes;
  await context.close();
  return {firstFrameMs, menuMs: Math.round(menuMs), bytesBeforeFirstFrame: bytesAtFirstFrame, bytesAfterTwoMoreSeconds: total};
}

async function frameWork(browser, server, name) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(t.profiles.phone.viewport);
  await page.goto(`${server.url}?frame-stats=1&script=${scripts[name]}`, {waitUntil: 'load'});
  // The scripts end with quit: the page's run is over once its loop stops stepping.
  await page.waitForFunction(() => {
    try {
      return JSON.parse(FS.readFile('/frame-stats.json', {encoding: 'utf8'})).frames.length > 0;
    } catch (e) {
      return false;
    }
  }, {timeout: 120000, polling: 500});
  const stats = JSON.parse(await page.evaluate(() => FS.readFile('/frame-stats.json', {encoding: 'utf8'})));
  await context.close();
  const [scene, start, end] = windows[name];
  const frames = stats.frames.filter((f) => f[1] === scene);
  const t0 = frames.length ? frames[0][0] : 0;
  const work = frames.filter((f) => f[0] - t0 >= start && f[0] - t0 <= end).map((f) => f[2]);
  return {n: work.length, median: +median(work).toFixed(2), p95: +p95(work).toFixed(2)};
}

(async () => {
  const extra = {};
  for (const file of Object.values(scripts)) extra[file] = fs.readFileSync(path.join(here, file), 'utf8');
  const server = await t.serveSite(extra);
  const browser = await t.launch();
  try {
    console.log(`site: ${(siteBytes(t.site) / 1e6).toFixed(2)} MB in all`);
    for (let run = 1; run <= runs; ++run) {
      console.log(`== run ${run}`);
      console.log('cold load: ' + JSON.stringify(await coldLoad(browser, server)));
      for (const name of Object.keys(scripts)) {
        console.log(`${name}: frame work ms ` + JSON.stringify(await frameWork(browser, server, name)));
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
