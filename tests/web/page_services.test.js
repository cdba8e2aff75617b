// What the page gives the game in headless Chromium besides the play itself: the photo's Save
// as a download, Share through the Web Share API or else a download, links in a new tab (https
// only), sound once the player first touches the page, a refused storage and a second tab that
// both play on, a second finger ignored while the first is down, the on-screen keyboard for the
// name field, and a stalled request that ends as one failure line.
//   node --test tests/web/page_services.test.js   (after bash scripts/web.sh)
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const t = require('./browser_support.js');

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A returning player, with no ads on screen.
const returning = `ads * * fill off
pref-set FirstTime int 1
pref-set TipPanel int 1
pref-set PlayerName string Mia
pref-set PlayerAvatar int 3
`;
// A match's result with a photo taken, in the photo viewer; the player's taps come from the test.
const photoTaken = `${returning}load City
wait-scene City 10
frames 2
tap CompleteGame
wait-active Canvas/completePanel/completeButtonsContainer 60
tap CaptureScreenshot
wait-active Canvas/capturedImageHolder 3
`;
const dressing = `${returning}load City
wait-scene City 10
`;

let server, browser;
test.before(async () => {
  server = await t.serveSite({'photo_taken.txt': photoTaken, 'dressing.txt': dressing, 'returning.txt': returning,
    'stall': null});
  browser = await t.launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) {
    server.closeAllConnections();
    server.close();
  }
});

// Runs in the page: what it hands the browser as downloads (name, type, the first bytes), what
// it hands the share sheet, and the tabs it opens, kept in window.handedOver.
function recordHandovers(webShare) {
  window.handedOver = {downloads: [], shares: [], tabs: []};
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function() {
    if (!this.download) return click.call(this);
    const name = this.download;
    fetch(this.href).then((r) => r.blob()).then(async (blob) => {
      const head = Array.from(new Uint8Array(await blob.slice(0, 8).arrayBuffer()));
      window.handedOver.downloads.push({name, type: blob.type, size: blob.size, head});
    });
  };
  if (webShare) {
    navigator.canShare = (data) => Array.isArray(data.files) && data.files.length > 0;
    navigator.share = (data) => {
      window.handedOver.shares.push(data.files.map((f) => ({name: f.name, type: f.type, size: f.size})));
      return Promise.resolve();
    };
  } else {
    navigator.canShare = undefined;
    navigator.share = undefined;
  }
  window.open = (...args) => {
    window.handedOver.tabs.push(args);
    return null;
  };
}

// The name field emptied and a name typed, as the profile's first visit offers a name of its own.
async function typeName(page, name) {
  await t.tap(page, 'playerName');
  for (let i = 0; i < 24; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type(name);
}

const handedOver = (page) => page.evaluate(() => window.handedOver);
const pngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

async function waitForValue(what, get, seconds = 10) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const value = await get();
    if (value) return value;
    await pause(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

for (const webShare of [true, false]) {
  test(`a photo's Share ${webShare ? 'goes to the Web Share API' : 'is a download without the Web Share API'}, ` +
       'and Save is a download', async () => {
    const page = await t.openGame(browser, server, 'phone', '?script=photo_taken.txt', null,
        {before: recordHandovers, arg: webShare});
    await t.waitFor(page, 'the photo', (s) => t.rectOf(s, 'ShareScreenshot'), 90);
    await t.tap(page, 'ShareScreenshot');
    const shared = await waitForValue('the share', async () => {
      const h = await handedOver(page);
      return h.shares.length + h.downloads.length > 0 && h;
    });
    if (webShare) {
      assert.strictEqual(shared.shares.length, 1);
      assert.strictEqual(shared.shares[0].length, 1);
      assert.strictEqual(shared.shares[0][0].type, 'image/png');
      assert.ok(shared.shares[0][0].size > 1000);
      assert.strictEqual(shared.downloads.length, 0);
    } else {
      assert.strictEqual(shared.shares.length, 0);
      assert.strictEqual(shared.downloads.length, 1);
      assert.deepStrictEqual(shared.downloads[0].head, pngSignature);
      assert.match(shared.downloads[0].name, /\.png$/);
      assert.strictEqual(page.consoleLines.filter((l) => l.includes('cannot share files')).length, 1);
    }
    const before = shared.downloads.length;
    await t.tap(page, 'SaveScreenshot');
    const saved = await waitForValue('the download', async () => {
      const h = await handedOver(page);
      return h.downloads.length > before && h.downloads[before];
    });
    assert.strictEqual(saved.type, 'image/png');
    assert.deepStrictEqual(saved.head, pngSignature);
    assert.match(saved.name, /\.png$/);
    await page.close();
  });
}

const links = [
  {url: 'https://pages.example.org/privacy', opened: true},
  {url: 'javascript:alert(1)', opened: false},
  {url: 'file:///etc/passwd', opened: false},
];
for (const link of links) {
  test(`a link to ${link.url} ${link.opened ? 'opens in a new tab' : 'is not opened'}`, async () => {
    const page = await t.openGame(browser, server, 'phone', '?script=returning.txt', null,
        {before: recordHandovers, arg: true, settings: {'publisher.privacyPolicy.0': link.url}});
    await t.tap(page, 'PrivacyPolicy', 30);
    await pause(500);
    const {tabs} = await handedOver(page);
    if (link.opened) {
      assert.deepStrictEqual(tabs, [[link.url, '_blank', 'noopener']]);
    } else {
      assert.deepStrictEqual(tabs, []);
      assert.strictEqual(page.consoleLines.filter((l) => l.startsWith('links: not opening')).length, 1);
    }
    await page.close();
  });
}

test('sound starts with the first touch on the page, and the game plays on before it', async () => {
  // The browser's rule as desktop Chromium has it: a page's sound waits for the player's touch.
  const strict = await t.launch(['--autoplay-policy=document-user-activation-required']);
  try {
    const page = await t.openGame(strict, server, 'phone');
    // Why through the protocol without a gesture: puppeteer's own evaluate counts as the
    // player's touch and would let the sound start at once.
    const cdp = await page.createCDPSession();
    const ask = async (expression) =>
      (await cdp.send('Runtime.evaluate', {expression, returnByValue: true, userGesture: false})).result.value;
    const scene = 'Module.calledRun ? dressupState().scene : ""';
    await waitForValue('the profile', async () => (await ask(scene)) === 'TutorialMenu', 30);
    const audioState = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
    await pause(500);
    assert.strictEqual(await ask(audioState), 'suspended');
    assert.ok(Object.keys(await ask('dressupState().sounds')).length > 0, 'the game asked for its music');
    await t.tap(page, 'SelectAvatar3');
    await waitForValue('the sound running', async () => (await ask(audioState)) === 'running');
    await pause(1000);  // the button's sound and the music loaded by then
    assert.deepStrictEqual(page.consoleLines.filter((l) => l.startsWith('audio:')), []);
    await page.close();
  } finally {
    await strict.close();
  }
});

test('a refused storage is one console line and the game plays on', async () => {
  const page = await t.openGame(browser, server, 'phone', '', null, {before: () => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    };
  }});
  await t.waitScene(page, 'TutorialMenu', 30);
  await typeName(page, 'Mia');
  await t.tap(page, 'SavePlayerInfo');
  const saved = await t.waitFor(page, 'the profile', (s) => s.prefs.PlayerName === 'Mia');
  assert.strictEqual(saved.prefs.PlayerName, 'Mia');
  await pause(1500);
  const storageLines = page.consoleLines.filter((l) => l.startsWith('storage:'));
  assert.strictEqual(storageLines.length, 1, storageLines.join('\n'));
  assert.match(storageLines[0], /refused its storage/);
  assert.ok(!page.consoleLines.some((l) => l.startsWith('pageerror')), page.consoleLines.join('\n'));
  await page.close();
});

test('a second tab says in one line that the first keeps the saves, and leaves them as they were', async () => {
  const context = await browser.createBrowserContext();
  const first = await t.openGame(browser, server, 'phone', '', context);
  await t.waitScene(first, 'TutorialMenu', 30);
  await typeName(first, 'Mia');
  await t.tap(first, 'SavePlayerInfo');
  await t.waitFor(first, 'the profile', (s) => s.prefs.PlayerName === 'Mia');
  await pause(1500);  // the storage copy

  const second = await t.openGame(browser, server, 'phone', '', context);
  await t.waitScene(second, 'TutorialMenu', 30);
  const note = await second.evaluate(() => document.getElementById('note').textContent);
  assert.strictEqual(note, 'The game is open in another tab: this tab does not save.');
  assert.strictEqual(second.consoleLines.filter((l) => l.includes('another tab')).length, 1);
  assert.strictEqual(await first.evaluate(() => document.getElementById('note').textContent), '');
  await typeName(second, 'Zed');
  await t.tap(second, 'SavePlayerInfo');
  await t.waitFor(second, 'the second tab\'s profile', (s) => s.prefs.PlayerName === 'Zed');
  await pause(1500);
  await second.close();

  await first.reload({waitUntil: 'load'});
  const menu = await t.waitFor(first, 'the menu', (s) => t.rectOf(s, 'PlayBtn'), 30);
  assert.strictEqual(menu.prefs.PlayerName, 'Mia');
  await context.close();
});

test('a second finger is ignored while the first is down', async () => {
  const page = await t.openGame(browser, server, 'phone', '?script=dressing.txt');
  const s = await t.waitFor(page, 'the match', (st) => st.scene === 'City' && t.rectOf(st, 'CompleteGame'), 30);
  await pause(1000);
  const [x, y, w, h] = t.rectOf(s, 'CompleteGame');
  const done = t.toPage(page, x + w / 2, y + h / 2);
  const still = t.toPage(page, 270, 40);  // the top of the stage: nothing to press there
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type,
    touchPoints: points.map(([p, id]) => ({x: p.x, y: p.y, id}))});
  await touch('touchStart', [[still, 0]]);
  await touch('touchStart', [[still, 0], [done, 1]]);
  await pause(100);
  await touch('touchEnd', [[still, 0]]);
  await pause(100);
  await touch('touchEnd', []);
  await pause(500);
  assert.strictEqual((await t.state(page)).fields.GameManager.gameCompleted, false, 'the second finger pressed Done!');
  // The same tap by a first finger presses it.
  await touch('touchStart', [[done, 0]]);
  await touch('touchEnd', []);
  const finished = await t.waitFor(page, 'the match finished', (st) => st.fields.GameManager.gameCompleted, 10);
  assert.ok(finished);
  await page.close();
});

test('a phone types the name with its on-screen keyboard: a tap on the field opens it, Enter closes it',
    async () => {
      const page = await t.openGame(browser, server, 'phone');
      await t.waitScene(page, 'TutorialMenu', 30);
      const focusedId = () => page.evaluate(() => document.activeElement && document.activeElement.id);
      assert.notStrictEqual(await focusedId(), 'typing');
      await t.tap(page, 'playerName');
      assert.strictEqual(await waitForValue('the keyboard', async () => (await focusedId()) === 'typing' && 'typing'),
          'typing');
      // A phone's keyboard sends text without key codes (an input method's insertion), and
      // replaces a word it corrects.
      await page.keyboard.sendCharacter('Lu');
      await page.keyboard.sendCharacter('na');
      await page.evaluate(() => {
        const input = document.getElementById('typing');
        input.value = 'Lina';
        input.dispatchEvent(new InputEvent('input', {inputType: 'insertReplacementText'}));
      });
      await t.waitFor(page, 'the typed name', (s) => Object.entries(s.texts).some(([k, v]) => k.includes('playerName') &&
          v.startsWith('Lina')), 5);
      await page.keyboard.press('Enter');
      assert.strictEqual(await waitForValue('the keyboard put away', async () => (await focusedId()) !== 'typing' &&
          'gone'), 'gone');
      // Putting the keyboard away (the element loses the focus) ends the typing too: no caret.
      await t.tap(page, 'playerName');
      await waitForValue('the keyboard again', async () => (await focusedId()) === 'typing');
      await page.evaluate(() => document.getElementById('typing').blur());
      await t.waitFor(page, 'the field let go', (s) => Object.entries(s.texts).some(([k, v]) =>
        k.endsWith('playerName/Text') && v === 'Lina'), 5);
      await t.tap(page, 'SavePlayerInfo');
      const saved = await t.waitFor(page, 'the saved profile', (s) => s.prefs.PlayerName === 'Lina');
      assert.strictEqual(saved.prefs.PlayerName, 'Lina');
      await page.close();
    });

test('a stalled request for the promotion settings ends as one failure line, and the game plays on', async () => {
  const page = await t.openGame(browser, server, 'phone', '', null,
      {settings: {'promo.settingsUrl': server.url + 'stall'}});
  await t.waitScene(page, 'TutorialMenu', 30);
  const line = await waitForValue('the failure line', async () =>
    page.consoleLines.find((l) => l.startsWith('Promotion settings request failed')), 40);
  assert.match(line, /timed out after \d+ ms/);
  await typeName(page, 'Ana');
  await t.tap(page, 'SavePlayerInfo');
  await t.waitFor(page, 'the profile', (s) => s.prefs.PlayerName === 'Ana');
  assert.strictEqual(page.consoleLines.filter((l) => l.startsWith('Promotion settings')).length, 1);
  await page.close();
});

test('the first frame needs only the splash\'s package, and the splash waits for the menus\' one', async () => {
  const slow = await t.serveSite({}, {'content-menu.data': 8000});
  try {
    const page = await t.openGame(browser, slow, 'phone');
    await waitForValue('the first frame', async () => page.consoleLines.some((l) => l.includes('first frame shown')), 30);
    const before = [...slow.sentFiles];
    assert.ok(before.includes('content-start.data'), before.join(' '));
    for (const later of ['content-menu.data', 'content-match.data', 'content-fonts.data']) {
      assert.ok(!before.includes(later), `${later} came before the first frame`);
    }
    await t.waitScene(page, 'SplashLoading', 10);
    await pause(3500);  // past the splash's 3 seconds, the menus' package still held back
    assert.strictEqual((await t.state(page)).scene, 'SplashLoading');
    await t.waitScene(page, 'TutorialMenu', 30);
    const missing = page.consoleLines.filter((l) => /picture/.test(l) && !/first frame/.test(l));
    assert.deepStrictEqual(missing, []);
    await page.close();
  } finally {
    slow.close();
  }
});
