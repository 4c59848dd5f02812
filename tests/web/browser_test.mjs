// Plays the browser build (build/web/) in Debian's headless Chromium: the
// page loads, the splash hands over to the title, a touch on Play and a
// click on Start reach the first room, a box picked up in "f1" is kept in
// the browser's IndexedDB, and after a reload of the page Load resumes the
// game in "f1". The page has sound: its audio runs from the first touch or
// click on the title, the rooms' loops reach its audio output, hiding the
// page stops them, and the mute button and its kept choice work as on the
// desktop. Screenshots go to build/web-test/.
//   node tests/web/browser_test.mjs [--chromium PATH]
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = join(root, 'build/web');
const shots = join(root, 'build/web-test');
const chromiumAt = process.argv.includes('--chromium')
  ? process.argv[process.argv.indexOf('--chromium') + 1]
  : '/usr/bin/chromium';

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok   ${what}`);
  } else {
    failed++;
    console.log(`FAIL ${what}${detail ? `: ${detail}` : ''}`);
  }
  return ok;
}

// build/web/ on 127.0.0.1, with the types the page's files need.
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
};
function serve() {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(site, path === '/' ? 'index.html' : path);
    try {
      if (!file.startsWith(site) || !statSync(file).isFile()) throw new Error('not found');
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404);
      res.end('not found');
    }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

const sceneOf = (page) => page.evaluate(() => (window.Module && Module.calledRun ? Module.UTF8ToString(Module._velmora_scene()) : ''));

async function waitForScene(page, want, ms) {
  const end = Date.now() + ms;
  let got = '';
  while (Date.now() < end) {
    got = await sceneOf(page);
    if (got === want) return got;
    await new Promise((r) => setTimeout(r, 100));
  }
  return got;
}

// Where the clip at `path` is on the page: its stage centre through the
// canvas's place and scale.
async function pointOf(page, path) {
  return page.evaluate((path) => {
    const at = Module._malloc(16);
    const name = Module.allocateUTF8(path);
    const found = Module._velmora_clip_centre(name, at, at + 8);
    const x = Module.HEAPF64[at >> 3];
    const y = Module.HEAPF64[(at + 8) >> 3];
    Module._free(name);
    Module._free(at);
    if (!found) return null;
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / 800, y: box.top + (y * box.height) / 480 };
  }, path);
}

async function tap(page, path, how = 'mouse') {
  const p = await pointOf(page, path);
  if (!check(p !== null, `${path} is on the stage`)) throw new Error(`no clip at ${path}`);
  if (how === 'touch') {
    await page.touchscreen.tap(p.x, p.y);
  } else {
    await page.mouse.click(p.x, p.y, { delay: 40 });
  }
  await new Promise((r) => setTimeout(r, 150));
}

// A store as the browser keeps it: its file in IndexedDB, where the store's
// folder is mirrored (by default the saved game's record).
const keptRecord = (page, file = '/kept/velmora15.json') => page.evaluate((file) => new Promise((ok) => {
  const open = indexedDB.open('/kept');
  open.onerror = () => ok(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return ok(null);
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
    get.onsuccess = () => ok(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
    get.onerror = () => ok(null);
  };
}), file);
const keptMuted = async (page) => {
  const m = (await keptRecord(page, '/kept/settings.json') || '').match(/"key":"muted","type":"\w+","value":(true|false)/);
  return m ? m[1] : 'none';
};

// After a press on a mute button: the sound as the buttons show it, and the
// choice kept in IndexedDB (given the moment its sync takes).
async function checkMuteChoice(page, muted, what) {
  const want = muted ? 'true' : 'false';
  let kept = await keptMuted(page);
  for (let i = 0; i < 30 && kept !== want; i++) {
    await new Promise((r) => setTimeout(r, 100));
    kept = await keptMuted(page);
  }
  const shown = await soundOf(page);
  check(shown === (muted ? 'muted' : 'on') && kept === want, what, `${shown}, kept ${kept}`);
}

// Headless Chromium lets any page's audio run at once, and takes a touch's
// start for the user's activation; a phone's browser does neither. The page
// runs here under a phone's rule: an AudioContext starts suspended, and
// resume() takes effect only within a moment (5 s) of an event the HTML
// standard counts as activation: a key, a mouse button pressed, a touch
// lifted. Otherwise its promise stays pending, as in a browser.
function browserAudioRule() {
  let activatedAt = -Infinity;
  const activates = (e) => e.type === 'keydown' || e.type === 'mousedown' || e.type === 'touchend' ||
    (e.type === 'pointerdown' && e.pointerType === 'mouse') || (e.type === 'pointerup' && e.pointerType !== 'mouse');
  for (const type of ['keydown', 'mousedown', 'touchend', 'pointerdown', 'pointerup']) {
    window.addEventListener(type, (e) => {
      if (e.isTrusted && activates(e)) activatedAt = performance.now();
    }, true);
  }
  const Real = window.AudioContext;
  const resume = Real.prototype.resume;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      this.suspend();
    }
    resume() {
      return performance.now() - activatedAt < 5000 ? resume.call(this) : new Promise(() => {});
    }
  };
}

// The sound as the mute buttons show it ("on", "muted" or "none"), how many
// sounds the mixer plays, and the state of the page's AudioContext.
const soundOf = (page) => page.evaluate(() => Module.UTF8ToString(Module._velmora_sound()));
const playingOf = (page) => page.evaluate(() => Module._velmora_sounds_playing());
const audioState = (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

// The loudest of a few looks at the page's audio output (RMS over 2048
// samples), through an analyser on the node SDL's audio feeds.
async function outputLevel(page) {
  return page.evaluate(() => new Promise((ok) => {
    const sdl = Module.SDL2;
    if (!sdl || !sdl.audio || !sdl.audio.scriptProcessorNode) return ok(-1);
    if (!sdl.velmoraTap) {
      sdl.velmoraTap = sdl.audioContext.createAnalyser();
      sdl.velmoraTap.fftSize = 2048;
      sdl.audio.scriptProcessorNode.connect(sdl.velmoraTap);
    }
    const samples = new Float32Array(2048);
    let loudest = 0;
    let looks = 0;
    const look = () => {
      sdl.velmoraTap.getFloatTimeDomainData(samples);
      let sum = 0;
      for (const x of samples) sum += x * x;
      loudest = Math.max(loudest, Math.sqrt(sum / samples.length));
      if (++looks < 6) setTimeout(look, 60);
      else ok(loudest);
    };
    setTimeout(look, 60);
  }));
}
const kHeard = 0.003;  // a room's loop plays at about 0.03
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Sound, from the mixer to the page's output: `playing` says whether
// something must play (true) or nothing (false).
async function checkSound(page, playing, what) {
  await pause(300);  // what the mixer had queued is out
  const count = await playingOf(page);
  const level = await outputLevel(page);
  if (playing) {
    check(count >= 1 && level > kHeard, what, `${count} playing, output level ${level}`);
  } else {
    check(count === 0 && level === 0, what, `${count} playing, output level ${level}`);
  }
}

async function main() {
  try {
    statSync(join(site, 'index.html'));
  } catch {
    console.log('FAIL no build/web/index.html: run scripts/web.sh first');
    return 1;
  }
  mkdirSync(shots, { recursive: true });
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'velmora-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumAt,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-dev-shm-usage', '--window-size=1000,600'],
  });
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.evaluateOnNewDocument(browserAudioRule);
    await page.setViewport({ width: 1000, height: 600, hasTouch: true });
    await page.goto(url, { waitUntil: 'load' });

    // The page: title, icon, the stage fitted at 800:480.
    check((await page.title()) === 'velmora', 'the page is titled velmora');
    check(await page.evaluate(() => !!document.querySelector('link[rel=icon]')), 'the page has an icon');
    const box = await page.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return [b.width, b.height]; });
    check(box[0] === 1000 && box[1] === 600, 'the stage fills 1000x600 at its aspect', box.join('x'));

    // The splash, then the title.
    let splash = null;
    for (let i = 0; i < 200 && !splash; i++) {
      await new Promise((r) => setTimeout(r, 100));
      if (await page.evaluate(() => !!(window.Module && Module.calledRun))) splash = await pointOf(page, 'splash');
    }
    const splashSeen = Date.now();
    check(splash !== null, 'the game starts on its splash');
    check((await sceneOf(page)) !== 'playpage', 'the title is not up yet', await sceneOf(page));
    await new Promise((r) => setTimeout(r, 1000));
    await page.screenshot({ path: join(shots, 'splash.png') });
    check(await page.evaluate(() => document.getElementById('loading').classList.contains('hidden')),
          'the loading bar is gone once the data is in');
    check((await waitForScene(page, 'playpage', 40000)) === 'playpage', 'the title follows the splash');
    // The splash lasts about 14 s of game time; the game's clock follows
    // real time at 30 frames a second, whatever the display's refresh rate.
    const splashTook = (Date.now() - splashSeen) / 1000;
    check(splashTook > 11 && splashTook < 25, 'the splash lasts about 14 s of real time', `${splashTook} s`);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: join(shots, 'title.png') });

    // The mixer found the page's audio; it waits for the player's gesture.
    check((await soundOf(page)) === 'on', 'the title\'s mute button shows "Sound on": the page has an audio device',
          await soundOf(page));
    check((await audioState(page)) === 'suspended', 'before any gesture the page\'s audio is suspended', await audioState(page));

    // Nothing to load yet; the first touch lets the audio run. A touch on
    // Play, a click on Start.
    await tap(page, 'loadbtn', 'touch');
    check((await sceneOf(page)) === 'playpage', 'Load does nothing on a first visit');
    check((await audioState(page)) === 'running', 'the first touch on the title lets the page\'s audio run',
          await audioState(page));
    await tap(page, 'play_btn', 'touch');
    check((await waitForScene(page, 'instrcutionpage', 5000)) === 'instrcutionpage', 'a touch on Play shows the instructions');
    await tap(page, 'next_btns');
    check((await waitForScene(page, 'main', 5000)) === 'main', 'a click on Start reaches "main"');
    await checkSound(page, true, 'the loop of "main" plays and reaches the page\'s audio output');
    await page.screenshot({ path: join(shots, 'main.png') });

    // Into "f1": the chest's close-up, its lid, back, and the box taken.
    await tap(page, 'Right_btn');
    check((await waitForScene(page, 'f1', 5000)) === 'f1', 'the right arrow leads to "f1"');
    await tap(page, 'dor2.dor.m1');
    await tap(page, 'dor2.dor.m1.lid.cc');
    await new Promise((r) => setTimeout(r, 900));
    await tap(page, 'dor2.Down_btn');
    await new Promise((r) => setTimeout(r, 300));
    await tap(page, 'dor2.dor.m1.box', 'touch');
    let kept = null;
    for (let i = 0; i < 50 && !(kept && /"array"/.test(kept) && /30/.test(kept)); i++) {
      await new Promise((r) => setTimeout(r, 100));
      kept = await keptRecord(page);
    }
    check(kept !== null && /"key":"array","type":"intlist","value":\[30\]/.test(kept),
          'the box is kept in IndexedDB right after the pick-up', kept ? kept.slice(0, 200) : 'no record');
    await page.screenshot({ path: join(shots, 'f1-box-taken.png') });

    // Hiding the page sends the game to the background: it saves at once,
    // and its clock stands still until the page is shown again.
    const timerOf = (record) => {
      const m = record && record.match(/"key":"timerunss","type":"\w+","value":(-?\d+)/);
      return m ? Number(m[1]) : NaN;
    };
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const waitForTimerChange = async (from) => {
      let record = null;
      for (let i = 0; i < 30; i++) {
        await new Promise((r) => setTimeout(r, 100));
        record = await keptRecord(page);
        if (timerOf(record) !== from) break;
      }
      return timerOf(record);
    };
    const beforeHide = timerOf(kept);
    await new Promise((r) => setTimeout(r, 2200));
    await checkSound(page, true, 'the loop of "f1" plays before the page is hidden');
    await setHidden(true);
    const atHide = await waitForTimerChange(beforeHide);
    check(atHide >= beforeHide + 2, 'hiding the page saves the game with the clock as it stands',
          `${beforeHide} then ${atHide}`);
    await checkSound(page, false, 'hiding the page stops every sound');
    await new Promise((r) => setTimeout(r, 3000));
    await setHidden(false);
    await new Promise((r) => setTimeout(r, 300));
    await setHidden(true);
    await new Promise((r) => setTimeout(r, 500));
    const afterShow = timerOf(await keptRecord(page));
    check(afterShow - atHide <= 1, 'the clock stands still while the page is hidden', `${atHide} then ${afterShow}`);
    await setHidden(false);

    // The pause overlay's mute button: muted, the choice is kept; unmuted,
    // the room's loop comes back; muted again for the reload.
    await tap(page, 'pause_btn');
    await tap(page, 'pauseBg.mute_btn');
    await checkMuteChoice(page, true, 'the mute button mutes, and the choice is kept in IndexedDB');
    await tap(page, 'pauseBg.mute_btn');
    await checkMuteChoice(page, false, 'pressed again it unmutes, and that is kept');
    await checkSound(page, true, 'unmuted in "f1", its loop plays again');
    await tap(page, 'pauseBg.mute_btn');
    await checkMuteChoice(page, true, 'pressed a third time it mutes again');
    await checkSound(page, false, 'muting stops every sound');

    // A reload: the title offers Load, and Load goes back to "f1"; the
    // mute choice holds, and the first click lets the new page's audio run.
    await page.reload({ waitUntil: 'load' });
    check((await waitForScene(page, 'playpage', 40000)) === 'playpage', 'the title comes back after a reload');
    await new Promise((r) => setTimeout(r, 500));
    await page.screenshot({ path: join(shots, 'title-with-load.png') });
    check((await soundOf(page)) === 'muted', 'after the reload the game is still muted', await soundOf(page));
    check((await audioState(page)) === 'suspended', 'the reloaded page\'s audio waits for a gesture', await audioState(page));
    await tap(page, 'loadbtn');
    check((await audioState(page)) === 'running', 'the first click on the title lets the page\'s audio run',
          await audioState(page));
    check((await waitForScene(page, 'f1', 5000)) === 'f1', 'Load resumes the game in "f1"');
    await checkSound(page, false, 'muted, "f1" plays nothing');
    await new Promise((r) => setTimeout(r, 700));
    await page.screenshot({ path: join(shots, 'resumed.png') });
    await tap(page, 'pause_btn');
    await tap(page, 'pauseBg.mute_btn');
    await checkMuteChoice(page, false, 'the mute button unmutes the reloaded game');
    await checkSound(page, true, 'and the loop of "f1" plays');

    check(errors.length === 0, 'no script errors on the page', errors.join('; '));
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.log(`FAIL ${e && e.stack ? e.stack : e}`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
