// The same script and seed give the same game in the web build (run by node) as in the
// desktop build: every tour of tools/screens/tour/ and the whole-game demo, with a dump at each
// of the tour's screens and at the end, compared in scene, texts, preferences, objects and
// layout (numbers within 1e-4).
//   node --test tests/web/   (after bash scripts/web.sh and the desktop build in build/)
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {spawnSync} = require('node:child_process');

const repo = path.resolve(__dirname, '..', '..');
const native = process.env.DRESSUP_NATIVE || path.join(repo, 'build', 'dressup');
const web = process.env.DRESSUP_WEB_CLI || path.join(repo, 'build-web', 'cli', 'dressup.js');
const tourDir = path.join(repo, 'tools', 'screens', 'tour');
const compared = ['scene', 'texts', 'prefs', 'objects', 'layout'];
const tolerance = 1e-4;

// The tour with each `screen NAME` line turned into a dump of that moment into outDir.
function expand(script, outDir) {
  const screens = [];
  const lines = script.split('\n').map((line) => {
    const words = line.trim().split(/\s+/);
    if (words.length !== 2 || words[0] !== 'screen') return line;
    screens.push(words[1]);
    return 'dump ' + path.join(outDir, words[1] + '.json');
  });
  return {text: lines.join('\n') + '\n', screens};
}

// Plays script (null: the demo) headless with seed 1 in a fresh data folder; the screens dumped.
function play(command, args, script, outDir) {
  fs.mkdirSync(outDir, {recursive: true});
  const {text, screens} = expand(script || '', outDir);
  const scriptFile = path.join(outDir, 'script.txt');
  fs.writeFileSync(scriptFile, text);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-same-data-'));
  const scriptArgs = script === null ? [] : ['--script', scriptFile];
  const run = spawnSync(command, [...args, '--headless', '--seed', '1', '--data-dir', data, ...scriptArgs,
    '--dump-on-exit', path.join(outDir, 'exit.json')], {
    env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', DRESSUP_LOG_QUIET: '1'},
    encoding: 'utf8',
    timeout: 300000,
  });
  fs.rmSync(data, {recursive: true, force: true});
  assert.strictEqual(run.status, 0, `${command} ${args.join(' ')} failed:\n${run.stdout}${run.stderr}`);
  return [...screens, 'exit'];
}

// The first place where a and b differ (numbers within the tolerance), or null.
function difference(a, b, where) {
  if (typeof a === 'number' && typeof b === 'number') {
    return Math.abs(a - b) <= tolerance ? null : `${where}: ${a} != ${b}`;
  }
  if (Array.isArray(a) || Array.isArray(b)) {
    if (!Array.isArray(a) || !Array.isArray(b)) return `${where}: array on one side only`;
    if (a.length !== b.length) return `${where}: ${a.length} items != ${b.length}`;
    for (let i = 0; i < a.length; ++i) {
      const d = difference(a[i], b[i], `${where}[${i}]`);
      if (d) return d;
    }
    return null;
  }
  if (a && b && typeof a === 'object' && typeof b === 'object') {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      if (!(k in a) || !(k in b)) return `${where}.${k}: present on one side only`;
      const d = difference(a[k], b[k], `${where}.${k}`);
      if (d) return d;
    }
    return null;
  }
  return a === b ? null : `${where}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`;
}

function sameGame(name, script) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'dressup-same-'));
  try {
    const screens = play(native, [], script, path.join(out, 'native'));
    play(process.execPath, ['--no-experimental-fetch', web], script, path.join(out, 'web'));
    for (const screen of screens) {
      const a = JSON.parse(fs.readFileSync(path.join(out, 'native', screen + '.json'), 'utf8'));
      const b = JSON.parse(fs.readFileSync(path.join(out, 'web', screen + '.json'), 'utf8'));
      for (const section of compared) {
        assert.strictEqual(difference(a[section], b[section], `${name} ${screen} ${section}`), null);
      }
    }
  } finally {
    fs.rmSync(out, {recursive: true, force: true});
  }
}

for (const file of fs.readdirSync(tourDir).filter((f) => f.endsWith('.txt')).sort()) {
  test(`the tour ${file} plays the same on the web as on the desktop`, () => {
    sameGame(file, fs.readFileSync(path.join(tourDir, file), 'utf8'));
  });
}

test('the whole-game demo plays the same on the web as on the desktop', () => {
  sameGame('demo', null);
});
