// The game in headless Chromium (Debian's, driven by puppeteer-core) from the site served on
// 127.0.0.1: a phone (390x844 CSS pixels at devicePixelRatio 3, touch only) plays the first
// visit to a match's result, a reload keeps the profile and the coins, a desktop with a mouse
// plays once, the back gesture, hiding the page, the offline copy, a full-screen ad over the
// match, and the phone's screens beside the desktop program's headless shots.
//   node --test tests/web/browser.test.js   (after bash scripts/web.sh)
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {spawnSync} = require('node:child_process');
const t = require('./browser_support.js');

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const shotsDir = process.env.DRESSUP_WEB_SHOTS || path.join(t.repo, 'build-web', 'shots');

let server, browser;
test.before(async () => {
  server = await t.serveSite();
  browser = await t.launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

async function shot(page, name) {
  fs.mkdirSync(shotsDir, {recursive: true});
  await page.screenshot({path: path.join(shotsDir, `${page.profileName}_${name}.png`)});
}

// The first visit as a player makes it, up to the result of the guided first match.
async function firstVisitToResult(page) {
  await t.waitScene(page, 'TutorialMenu', 30);
  await t.tap(page, 'playerName');
  for (let i = 0; i < 24; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('Mia');
  await t.tap(page, 'SelectAvatar3');
  await shot(page, 'profile');
  await t.tap(page, 'SavePlayerInfo');
  await t.waitFor(page, 'the saved profile', (s) => s.prefs.PlayerName === 'Mia');
  await t.tap(page, 'HidePopup');
  await shot(page, 'menu_first');
  await t.tap(page, 'PlayBtn');
  await t.tap(page, 'ModeisSelected0');
  const match = await t.waitScene(page, 'TutorialParty', 40);
  assert.ok(match);
  await pause(1500);
  await t.tap(page, 'CloseTipPanel');
  await t.tap(page, 'GotoContentdressesContent');
  await t.tap(page, 'PickDress1');
  await shot(page, 'dress');
  await t.tap(page, 'gotoMakeupButton');
  await pause(3000);
  await t.tap(page, 'GotoContentlipsticksContent');
  await pause(300);
  // The lipstick, dragged by a finger from its tray onto the lips and rubbed there.
  await t.drag(page, [[483, 314], [250, 606], [294, 606], [250, 608]], 30);
  await shot(page, 'lipstick');
  await t.tap(page, 'CompleteGame');
  const done = await t.waitFor(page, 'the finished match', (s) => s.fields.GameManager &&
      s.fields.GameManager.gameCompleted === true, 20);
  assert.strictEqual(done.fields.GameManager.gameCompleted, true);
  await t.waitFor(page, 'the result banner', (s) => s.objects.some((o) => o.endsWith('completePanel/resultBanner')), 60);
  // The result's full-screen ad, closed as a player closes it.
  const ad = await t.waitFor(page, 'the result\'s ad', (s) => s.ads.shown && s.ads.shown.close, 30);
  const [x, y, w, h] = ad.ads.shown.close;
  await t.pressAt(page, x + w / 2, y + h / 2);
  return t.waitFor(page, 'the result without the ad', (s) => !s.ads.shown, 20);
}

test('a phone plays the first visit to the result by touch, and a reload keeps the name and coins', async () => {
  const page = await t.openGame(browser, server, 'phone');
  page.profileName = 'phone';
  const result = await firstVisitToResult(page);
  assert.ok(result.prefs.TotalCash > 0, 'the match paid coins');
  await shot(page, 'result');
  const coins = result.prefs.TotalCash;
  await pause(1500);  // the storage copy follows each save within about a second
  await page.reload({waitUntil: 'load'});
  const menu = await t.waitScene(page, 'Menu', 30);
  assert.strictEqual(menu.prefs.PlayerName, 'Mia');
  assert.strictEqual(menu.prefs.TotalCash, coins);
  assert.strictEqual(menu.texts['Canvas/mainmenuPanel/ProfileBadge/loggedName'], 'Mia');
  assert.strictEqual(menu.texts['Canvas/mainmenuPanel/CoinBar/cashHolder'], String(coins));
  // The canvas is drawn at the device's pixel ratio and fills the viewport.
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepStrictEqual(size, [390 * 3, 844 * 3]);
  await page.close();
});

test('a desktop browser plays the same with the mouse', async () => {
  const page = await t.openGame(browser, server, 'desktop');
  page.profileName = 'desktop';
  const result = await firstVisitToResult(page);
  assert.ok(result.prefs.TotalCash > 0);
  await page.close();
});
