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
const native = process.env.DRESSUP_NATIVE || path.join(t.repo, 'build', 'dressup');

// The phone run's steps for the desktop program, headless, with a shot where the phone took one.
const nativeSteps = (dir) => `wait-scene TutorialMenu 30
frames 30
type playerName Mia
tap SelectAvatar3
frames 10
shot ${dir}/native_profile.png
tap SavePlayerInfo
frames 20
tap HidePopup
frames 20
shot ${dir}/native_menu_first.png
tap PlayBtn
frames 30
tap ModeisSelected0
wait-scene TutorialParty 40
wait 1.5
tap CloseTipPanel
tap GotoContentdressesContent
tap PickDress1
frames 10
shot ${dir}/native_dress.png
tap gotoMakeupButton
wait 3
tap GotoContentlipsticksContent
frames 20
drag 483 314 250 606 0.4 hold
drag 250 606 294 606 0.6 hold
drag 294 606 250 608 0.4
frames 10
shot ${dir}/native_lipstick.png
`;

// A full-screen ad over a match, put up by a script the page plays first (as --script does).
const adInMatch = `ads * * duration 0
pref-set FirstTime int 1
pref-set TipPanel int 1
pref-set PlayerName string Mia
pref-set PlayerAvatar int 3
load City
wait-scene City 10
wait 3
ads call ShowInterstitial
wait-ad 2
`;

let server, browser;
test.before(async () => {
  server = await t.serveSite({'ad_in_match.txt': adInMatch});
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
  // The page's input element over the field takes the typing (a phone's keyboard opens there).
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'typing', {timeout: 10000});
  for (let i = 0; i < 24; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('Mia');
  await t.waitFor(page, 'the typed name', (s) => s.texts['Canvas/loginPanel/Frame/playerName'] === 'Mia', 10);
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

test('the back gesture is the game\'s back key and hiding the page is the application pause', async () => {
  const page = await t.openGame(browser, server, 'phone');
  page.profileName = 'phone';
  await t.waitScene(page, 'TutorialMenu', 30);
  await pause(3000);  // the ads are ready
  const start = page.url();
  // Hiding and showing the page: the resume shows the app-open ad, as after switching apps.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await pause(300);
  assert.ok(!(await t.state(page)).ads.shown, 'hiding shows nothing');
  await setHidden(false);
  const resumed = await t.waitFor(page, 'the app-open ad', (s) => s.ads.shown, 10);
  assert.strictEqual(resumed.ads.shown.format, 'app-open');
  // Back closes the ad as the back key does, and then asks whether to leave; the page stays.
  await page.goBack();
  await t.waitFor(page, 'the ad closed by back', (s) => !s.ads.shown, 10);
  await page.goBack();
  await t.waitFor(page, 'the exit question', (s) => s.objects.some((o) => o.endsWith('ExitPanelFalse')), 10);
  await page.goBack();
  await t.waitFor(page, 'the exit question closed', (s) => !s.objects.some((o) => o.endsWith('ExitPanelFalse')), 10);
  assert.strictEqual(page.url(), start, 'back never leaves the page');
  await page.close();
});

test('a full-screen ad over the match owns the screen: its close over Done! does not press Done!', async () => {
  const page = await t.openGame(browser, server, 'phone', '?script=ad_in_match.txt');
  page.profileName = 'phone';
  const shown = await t.waitFor(page, 'the ad over the match', (s) => s.scene === 'City' && s.ads.shown, 30);
  const done = t.rectOf(shown, 'CompleteGame');
  const [x, y, w, h] = shown.ads.shown.close;
  assert.ok(done && x < done[0] + done[2] && done[0] < x + w && y < done[1] + done[3] && done[1] < y + h,
      'the ad\'s close lies over Done!');
  await t.pressAt(page, x + w / 2, y + h / 2);
  const closed = await t.waitFor(page, 'the ad closed', (s) => !s.ads.shown, 10);
  await pause(300);
  assert.strictEqual((await t.state(page)).fields.GameManager.gameCompleted, false, 'Done! under the close');
  await t.tap(page, 'CompleteGame');
  const finished = await t.waitFor(page, 'the match finished', (s) => s.fields.GameManager.gameCompleted, 10);
  assert.ok(closed && finished);
  await page.close();
});

test('after one visit the game starts and plays offline', async () => {
  const context = await browser.createBrowserContext();
  const page = await t.openGame(browser, server, 'phone', '', context);
  page.profileName = 'phone';
  await t.waitScene(page, 'TutorialMenu', 30);
  await t.tap(page, 'playerName');
  await page.keyboard.type('Zoe');
  await t.tap(page, 'SavePlayerInfo');
  await t.waitFor(page, 'the saved profile', (s) => s.prefs.PlayerName && s.prefs.PlayerName.endsWith('Zoe'));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    if (!names.length) return false;
    const cache = await caches.open(names[0]);
    return (await cache.keys()).length >= 10;
  }, {timeout: 30000});
  await pause(1500);  // the storage copy of the profile
  await page.setOfflineMode(true);
  await page.reload({waitUntil: 'load'});
  const menu = await t.waitFor(page, 'the menu', (s) => t.rectOf(s, 'PlayBtn'), 30);
  assert.match(menu.prefs.PlayerName, /Zoe$/);
  await t.tap(page, 'PlayBtn');
  await t.tap(page, 'ModeisSelected0');
  await t.waitScene(page, 'TutorialParty', 40);
  await page.setOfflineMode(false);
  await context.close();
});

test('the phone\'s screens are the desktop program\'s headless shots of the same steps, scaled', async () => {
  const phoneShots = ['profile', 'menu_first', 'dress', 'lipstick'];
  assert.ok(phoneShots.every((n) => fs.existsSync(path.join(shotsDir, `phone_${n}.png`))), 'the phone run took its shots');
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-native-shots-'));
  const scriptFile = path.join(shotsDir, 'native_steps.txt');
  fs.writeFileSync(scriptFile, nativeSteps(shotsDir));
  const run = spawnSync(native, ['--headless', '--seed', '1', '--data-dir', data, '--script', scriptFile],
      {encoding: 'utf8', env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'}});
  fs.rmSync(data, {recursive: true, force: true});
  assert.strictEqual(run.status, 0, run.stdout + run.stderr);
  const differences = {};
  for (const name of phoneShots) {
    differences[name] = await t.screenDifference(browser, path.join(shotsDir, `phone_${name}.png`),
        path.join(shotsDir, `native_${name}.png`));
  }
  console.log('screen differences (mean of the colour channels, 0..1): ' + JSON.stringify(differences));
  // Why a margin: the two runs are not at the same instant of their animations (sparkles, the
  // hint's hand, the blinking caret); a different picture (another screen, a missing item,
  // a stretched or shifted frame) differs far more.
  for (const [name, d] of Object.entries(differences)) assert.ok(d < 0.04, `${name} differs by ${d}`);
});
