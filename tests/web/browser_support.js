// What the browser tests share: the site served on 127.0.0.1 by a server the test starts,
// Debian's Chromium driven by puppeteer-core, the phone and desktop profiles, and a player's
// gestures aimed at the game's controls by the names the state dump gives them.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const repo = path.resolve(__dirname, '..', '..');
const buildWeb = process.env.DRESSUP_BUILD_WEB || path.join(repo, 'build-web');
const site = path.join(buildWeb, 'site');
const puppeteer = require(path.join(buildWeb, 'npm', 'node_modules', 'puppeteer-core'));

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.data': 'application/octet-stream',
};

// Serves the site on 127.0.0.1 (a free port), and `extra` files (name: text) beside it; an
// extra name whose text is null is a request never answered. `delays` (name: ms) holds a
// file's answer back that long. Counts the bytes it sent.
async function serveSite(extra = {}, delays = {}) {
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    if (extra[rel] === null) return;
    if (rel in extra) {
      res.writeHead(200, {'Content-Type': 'text/plain', 'Cache-Control': 'no-store'});
      res.end(extra[rel]);
      return;
    }
    const file = path.join(site, path.normalize(rel));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    if (delays[rel]) await new Promise((r) => setTimeout(r, delays[rel]));
    const body = fs.readFileSync(file);
    server.bytesSent += body.length;
    server.sentFiles.push(rel);
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length, 'Cache-Control': 'no-cache'});
    res.end(body);
  });
  server.bytesSent = 0;
  server.sentFiles = [];
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

function chromiumPath() {
  if (process.env.DRESSUP_CHROMIUM) return process.env.DRESSUP_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

async function launch(more = []) {
  const args = [...more, '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-gpu', '--disable-quic'];
  // Why only as root: Chromium refuses to start as root with its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-chromium-'));
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args, userDataDir});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  };
  return browser;
}

const profiles = {
  phone: {viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}, touch: true,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36'},
  desktop: {viewport: {width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false}, touch: false},
};

// A page of the game in a profile, with its console kept; in a context of its own (its own
// storage: a first visit) unless one is given. `options.settings` ({key: value}) are given to
// the game as the command line's --set does; `options.before` (a function, with
// `options.arg`) runs in the page before any of its scripts.
async function openGame(browser, server, profileName, query = '', context = null, options = {}) {
  const profile = profiles[profileName];
  const page = await (context || await browser.createBrowserContext()).newPage();
  if (profile.userAgent) await page.setUserAgent(profile.userAgent);
  await page.setViewport(profile.viewport);
  if (options.settings) {
    const sets = Object.entries(options.settings).flatMap(([k, v]) => ['--set', `${k}=${v}`]);
    // Why through the page's Module: its arguments are the game's command line.
    await page.evaluateOnNewDocument((more) => {
      let module;
      Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: (m) => {
        if (m && m !== module && Array.isArray(m.arguments)) m.arguments.push(...more);
        module = m;
      }});
    }, sets);
  }
  if (options.before) await page.evaluateOnNewDocument(options.before, options.arg);
  page.profile = profile;
  page.consoleLines = [];
  page.on('console', (m) => page.consoleLines.push(m.text()));
  page.on('pageerror', (e) => page.consoleLines.push('pageerror: ' + e.message));
  await page.goto(server.url + query, {waitUntil: 'load'});
  return page;
}

async function state(page) {
  return page.evaluate(() => (window.Module && Module.calledRun ? window.dressupState() : null));
}

async function waitFor(page, what, test, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (last && test(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what} (scene ${last && last.scene})`);
}

const waitScene = (page, scene, seconds) => waitFor(page, `scene ${scene}`, (s) => s.scene === scene, seconds);

// The layout rectangle of the active object whose path is `name` or ends with "/name".
function rectOf(s, name) {
  const hit = (s.layout.objects || []).find((o) => o.path === name || o.path.endsWith('/' + name));
  return hit ? hit.rect : null;
}

// A design-screen point (540x960, letterboxed in the viewport) in CSS pixels.
function toPage(page, x, y) {
  const {width, height} = page.profile.viewport;
  const scale = Math.min(width / 540, height / 960);
  return {x: (width - 540 * scale) / 2 + x * scale, y: (height - 960 * scale) / 2 + y * scale};
}

async function pressAt(page, x, y) {
  const p = toPage(page, x, y);
  if (page.profile.touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// Taps (or clicks) the centre of a control once it is on screen.
async function tap(page, name, seconds = 20) {
  const s = await waitFor(page, `control ${name}`, (st) => rectOf(st, name), seconds);
  const [x, y, w, h] = rectOf(s, name);
  await pressAt(page, x + w / 2, y + h / 2);
  await new Promise((r) => setTimeout(r, 150));
}

// A finger (or the mouse) pressed at one design point, moved to the next ones and lifted.
async function drag(page, points, stepMs = 16) {
  const at = points.map(([x, y]) => toPage(page, x, y));
  if (page.profile.touch) {
    await page.touchscreen.touchStart(at[0].x, at[0].y);
    for (let i = 1; i < at.length; ++i) {
      for (let k = 1; k <= 8; ++k) {
        const x = at[i - 1].x + (at[i].x - at[i - 1].x) * k / 8, y = at[i - 1].y + (at[i].y - at[i - 1].y) * k / 8;
        await page.touchscreen.touchMove(x, y);
        await new Promise((r) => setTimeout(r, stepMs));
      }
    }
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(at[0].x, at[0].y);
    await page.mouse.down();
    for (let i = 1; i < at.length; ++i) await page.mouse.move(at[i].x, at[i].y, {steps: 8});
    await page.mouse.up();
  }
  await new Promise((r) => setTimeout(r, 150));
}

// How far apart two PNG screens are: the mean difference of their colour channels (0..1) once
// each is cut to its game picture (without letterbox bars) and scaled to 540x960, measured in
// the browser's own image decoder.
async function screenDifference(browser, pngA, pngB) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b) => {
      const load = (data) => new Promise((resolve, reject) => {
        const img = new Image();
        img.onload = () => resolve(img);
        img.onerror = reject;
        img.src = 'data:image/png;base64,' + data;
      });
      const pixels = (img) => {
        const scale = Math.min(img.width / 540, img.height / 960);
        const w = 540 * scale, h = 960 * scale;
        const c = document.createElement('canvas');
        c.width = 540;
        c.height = 960;
        const g = c.getContext('2d');
        g.drawImage(img, (img.width - w) / 2, (img.height - h) / 2, w, h, 0, 0, 540, 960);
        return g.getImageData(0, 0, 540, 960).data;
      };
      const [pa, pb] = [pixels(await load(a)), pixels(await load(b))];
      let sum = 0;
      for (let i = 0; i < pa.length; i += 4) {
        sum += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
      }
      return sum / (540 * 960 * 3 * 255);
    }, fs.readFileSync(pngA).toString('base64'), fs.readFileSync(pngB).toString('base64'));
  } finally {
    await page.close();
  }
}

module.exports = {screenDifference, repo, site, serveSite, launch, openGame, state, waitFor, waitScene, rectOf, tap, drag, pressAt,
  toPage, profiles};
