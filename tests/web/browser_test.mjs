// Plays the browser build (build/web/) in Debian's headless Chromium, served
// compressed as web/serve.mjs serves it.
// On a phone (844 x 390 at a pixel ratio of 3, touch) over an emulated
// 20 Mbit/s link with 40 ms round trips: the first visit's transfer is held
// to its budget, the first frame's time and the title's frame rate are
// printed, the loading screen stays until the first frame, the canvas's
// pixels follow the size it is shown at (landscape and portrait), a reload
// 10 s after the last save resumes with the clock where it stood, and the
// page's own copy of the record is read back at the next start.
// At 1000 x 600: the splash hands over to the title, a touch on Play and a
// click on Start reach the first room, a box picked up in "f1" is kept in
// the browser's IndexedDB, a still screen draws no frames, and after a
// reload of the page Load resumes the game in "f1". The page has sound: its
// audio runs from the first touch or click on the title, the rooms' loops
// reach its audio output, hiding the page stops them, and the mute button
// and its kept choice work as on the desktop. Chromium finds the page
// installable, and with the server gone a reload still starts from the
// files the service worker kept, reaches the title and resumes the game; a
// new build on the server is kept at the next load and runs at the one
// after.
// Screenshots go to build/web-test/.
//   node tests/web/browser_test.mjs [--chromium PATH]
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';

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

// The budgets of a first visit on a phone's link.
const kTransferBudget = 2.2e6;   // bytes on the wire, all of the page's files
const kFirstFrameAim = 1500;     // ms from navigation to the game's first frame
const kLink = { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 };
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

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

// The page hidden or shown again, as a phone's browser does when its app
// goes to the background and back.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
const framesOf = (page) => page.evaluate(() => Module._velmora_frames_drawn());
const clockOf = (page) => page.evaluate(() => Module._velmora_clock());
const timerOf = (record) => {
  const m = record && record.match(/"key":"timerunss","type":"\w+","value":(-?\d+)/);
  return m ? Number(m[1]) : NaN;
};

// The canvas's pixels against the size it is shown at times the device
// pixel ratio, taken at most 2 (within a pixel of rounding).
async function checkBacking(page, what) {
  await pause(300);
  const b = await page.evaluate(() => {
    const c = Module.canvas;
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, ratio: Math.min(devicePixelRatio, 2) };
  });
  const ok = Math.abs(b.w - b.cssW * b.ratio) <= 1 && Math.abs(b.h - b.cssH * b.ratio) <= 1 &&
    Math.abs(b.cssW / b.cssH - 800 / 480) < 0.01;
  check(ok, what, `canvas ${b.w}x${b.h} for ${b.cssW}x${b.cssH} shown at ratio ${b.ratio}`);
}

// Frames the game drew in `ms` of real time, a second's worth.
async function frameRate(page, ms) {
  const from = await framesOf(page);
  const t0 = Date.now();
  await pause(ms);
  return ((await framesOf(page)) - from) * 1000 / (Date.now() - t0);
}

// The page's files as they lie in build/web/, raw and compressed, printed
// beside what a first visit really sent.
function printSizes() {
  let raw = 0, gzip = 0, br = 0;
  const carriesPath = [];
  for (const name of readdirSync(site)) {
    const bytes = readFileSync(join(site, name));
    if (bytes.includes(root)) carriesPath.push(name);
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
    br += brotliCompressSync(bytes).length;
  }
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`info the page's files: ${mb(raw)} MB raw, ${mb(gzip)} MB gzipped, ${mb(br)} MB with brotli`);
  check(carriesPath.length === 0, 'no file of the page names the folder it was built in', carriesPath.join(', '));
}

// A first visit on a phone over the emulated link, in a fresh profile.
// A first visit from a browser whose reader prefers `languages`: the game
// starts in the first of them it has, and the page fetches a face of its own
// only for a language written in CJK characters.
async function languageVisit(browser, errors, languages, want, wantFace) {
  const sent = [];
  const server = await serve(site, 0, (path) => sent.push(path));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.evaluateOnNewDocument((langs) => {
      Object.defineProperty(navigator, 'languages', { get: () => langs });
      Object.defineProperty(navigator, 'language', { get: () => langs[0] });
    }, languages);
    await page.setViewport({ width: 1000, height: 600, hasTouch: true });
    await page.goto(url, { waitUntil: 'load' });
    check((await waitForScene(page, 'playpage', 40000)) === 'playpage', `with ${languages.join(', ')} the title comes up`);
    const shown = await page.evaluate(() => Module.UTF8ToString(Module._velmora_language()));
    check(shown === want, `a browser that prefers ${languages.join(', ')} gets the game in "${want}"`, shown);
    await pause(1500);
    const faces = sent.filter((p) => /\.(otf|ttf)$/.test(p));
    check(wantFace ? faces.some((p) => p.includes(wantFace)) && faces.every((p) => p.includes(wantFace))
                   : faces.length === 0,
          wantFace ? `it fetches the ${wantFace} face and no other` : 'it fetches no face of its own', faces.join(', '));
    await page.screenshot({ path: join(shots, `title-${want}.png`) });
  } finally {
    await context.close();
    server.close();
  }
}

async function phoneVisit(browser, errors) {
  const sent = [];
  const server = await serve(site, 0, (path, encoding, bytes) => sent.push({ path, encoding, bytes }));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', kLink);
    // The loading screen's last moment on screen, against the first frame.
    await page.evaluateOnNewDocument(() => {
      new MutationObserver(() => {
        const loading = document.getElementById('loading');
        if (loading && loading.classList.contains('hidden') && !window.velmoraLoadingGone) {
          window.velmoraLoadingGone = performance.now();
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
    });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.velmoraFirstFrameAt, { timeout: 30000, polling: 20 });
    const first = await page.evaluate(() => [Module.velmoraFirstFrameAt, window.velmoraLoadingGone, Module._velmora_frames_drawn()]);
    // Measured and printed, not held to a figure: on a shared machine the
    // time says as much about its other work as about the page.
    console.log(`info the first frame came ${Math.round(first[0])} ms after navigation ` +
                `(the aim: within ${kFirstFrameAim} ms)`);
    check(first[2] >= 1 && first[1] >= first[0], 'the loading screen stays until the first frame is drawn',
          `${first[2]} frames drawn, loading screen gone at ${Math.round(first[1])} ms, first frame at ${Math.round(first[0])} ms`);
    await page.screenshot({ path: join(shots, 'phone-first-frame.png') });
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await pause(500);
    const wire = sent.reduce((n, s) => n + s.bytes, 0);
    console.log(`info a first visit sent ${(wire / 1e6).toFixed(2)} MB: ` +
                sent.map((s) => `${s.path} ${s.bytes}${s.encoding ? ` ${s.encoding}` : ''}`).join(', '));
    check(wire <= kTransferBudget, `the first visit's transfer is at most ${kTransferBudget / 1e6} MB`, `${wire} bytes`);
    await checkBacking(page, 'on a phone held landscape the canvas\'s pixels are its shown size times the pixel ratio');

    check((await waitForScene(page, 'playpage', 40000)) === 'playpage', 'the title follows the splash on the phone');
    await pause(1500);
    const fps = await frameRate(page, 4000);
    console.log(`info the title draws ${fps.toFixed(1)} frames a second on the phone (the aim: 30)`);
    await page.screenshot({ path: join(shots, 'phone-title.png') });

    // A new game, left 10 s after its last save: the reload saves it as
    // it stands, and Load resumes it there.
    await tap(page, 'play_btn', 'touch');
    await waitForScene(page, 'instrcutionpage', 5000);
    await tap(page, 'next_btns', 'touch');
    check((await waitForScene(page, 'main', 5000)) === 'main', 'a touch on Start reaches "main" on the phone');
    // Sent to the background and back, the game saves.
    await pause(2000);
    await setHidden(page, true);
    await pause(300);
    await setHidden(page, false);
    let saved = NaN;
    for (let i = 0; i < 30 && Number.isNaN(saved); i++) {
      await pause(100);
      saved = timerOf(await keptRecord(page));
    }
    await pause(10000);
    const before = await clockOf(page);
    check(before - saved >= 9, 'the game has played 10 s since its last save', `saved at ${saved} s, clock at ${before} s`);
    await page.reload({ waitUntil: 'load' });
    check((await waitForScene(page, 'playpage', 40000)) === 'playpage', 'the title comes back after the reload on the phone');
    await tap(page, 'loadbtn', 'touch');
    check((await waitForScene(page, 'main', 5000)) === 'main', 'Load resumes the game in "main"');
    const after = await clockOf(page);
    check(Math.abs(after - before) <= 1, 'the reload lost nothing: the clock resumes within 1 s of where it stood',
          `${before} s before the reload, ${after} s after`);

    // The copy of the record the page keeps in localStorage is read back
    // over IndexedDB's at the next start: a copy changed while the game is
    // away (its clock moved on by 300 s) is what Load resumes.
    await page.goto(`${url}elsewhere`, { waitUntil: 'load' });
    const moved = await page.evaluate(() => {
      const key = 'velmora:/kept/velmora15.json';
      const record = localStorage.getItem(key);
      if (!record) return NaN;
      let clock = NaN;
      localStorage.setItem(key, record.replace(/("key":"timerunss","type":"\w+","value":)(-?\d+)/, (all, head, n) => {
        clock = Number(n) + 300;
        return head + clock;
      }));
      return clock;
    });
    await page.goto(url, { waitUntil: 'load' });
    await waitForScene(page, 'playpage', 40000);
    await tap(page, 'loadbtn', 'touch');
    await waitForScene(page, 'main', 5000);
    const fromCopy = await clockOf(page);
    check(Math.abs(fromCopy - moved) <= 1, 'the next start reads the page\'s own copy of the record over IndexedDB\'s',
          `copy at ${moved} s, resumed at ${fromCopy} s`);

    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await checkBacking(page, 'turned to portrait the canvas\'s pixels follow its new shown size');
    await page.screenshot({ path: join(shots, 'phone-portrait.png') });
  } finally {
    await context.close();
    server.close();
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
  printSizes();
  const server = await serve(site);
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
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
    await phoneVisit(browser, errors);
    await languageVisit(browser, errors, ['de-DE', 'de', 'en'], 'de', null);
    await languageVisit(browser, errors, ['ja'], 'ja', 'JP');
    await languageVisit(browser, errors, ['tlh', 'pt-PT'], 'pt-BR', null);

    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    // Every request the page makes beyond its own files (none is expected:
    // no news address is configured).
    const away = [];
    page.on('request', (r) => { if (!r.url().startsWith(url) && !r.url().startsWith('data:')) away.push(r.url()); });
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
    // The splash lasts 7.8 s of game time (a 5 s hold, then its animation);
    // the game's clock follows real time at 30 frames a second, whatever the
    // display's refresh rate.
    const splashTook = (Date.now() - splashSeen) / 1000;
    check(splashTook > 6.5 && splashTook < 14, 'the splash lasts about 8 s of real time', `${splashTook} s`);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: join(shots, 'title.png') });
    console.log(`info the title draws ${(await frameRate(page, 3000)).toFixed(1)} frames a second at 1000x600`);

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

    // The page is a web app the browser can install.
    const cdp = await page.createCDPSession();
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const install = await cdp.send('Page.getInstallabilityErrors');
    check(install.installabilityErrors.length === 0, 'Chromium finds the page installable',
          JSON.stringify(install.installabilityErrors));

    // Hiding the page sends the game to the background: it saves at once,
    // and its clock stands still until the page is shown again.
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
    await setHidden(page, true);
    const atHide = await waitForTimerChange(beforeHide);
    check(atHide >= beforeHide + 2, 'hiding the page saves the game with the clock as it stands',
          `${beforeHide} then ${atHide}`);
    await checkSound(page, false, 'hiding the page stops every sound');
    await new Promise((r) => setTimeout(r, 3000));
    await setHidden(page, false);
    await new Promise((r) => setTimeout(r, 300));
    await setHidden(page, true);
    await new Promise((r) => setTimeout(r, 500));
    const afterShow = timerOf(await keptRecord(page));
    check(afterShow - atHide <= 1, 'the clock stands still while the page is hidden', `${atHide} then ${afterShow}`);
    await setHidden(page, false);

    // The pause overlay's mute button: muted, the choice is kept; unmuted,
    // the room's loop comes back; muted again for the reload.
    await tap(page, 'pause_btn');
    // Paused, nothing on the screen moves: nothing is drawn, and the page's
    // scripts do little more than the timer's wake-ups.
    await pause(1500);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
    const busyFrom = await busy();
    const still = await frameRate(page, 3000);
    const busyShare = (await busy() - busyFrom) / 3;
    console.log(`info paused, the page's scripts ran ${(busyShare * 100).toFixed(2)} % of the time`);
    check(still === 0, 'nothing is drawn while nothing on the screen changes', `${still.toFixed(1)} frames a second`);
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

    // The network gone (the server stopped): the page starts from the files
    // its service worker kept, reaches the title and resumes the game.
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker keeps the page');
    await new Promise((ok) => { server.close(ok); server.closeAllConnections(); });
    await page.reload({ waitUntil: 'load' });
    check((await waitForScene(page, 'playpage', 40000)) === 'playpage', 'with no network the page still starts and reaches the title');
    await tap(page, 'loadbtn');
    check((await waitForScene(page, 'f1', 5000)) === 'f1', 'with no network Load resumes the game in "f1"');
    await pause(700);
    await page.screenshot({ path: join(shots, 'offline-resumed.png') });

    // A new build on the server (the same page under another build name,
    // with a mark): the load that finds it still runs the kept build and
    // keeps the new one in its place; the load after runs the new build.
    const next = mkdtempSync(join(tmpdir(), 'velmora-next-'));
    for (const name of readdirSync(site)) copyFileSync(join(site, name), join(next, name));
    writeFileSync(join(next, 'sw.js'),
                  readFileSync(join(site, 'sw.js'), 'utf8').replace(/const build = 'velmora-([^']*)'/, "const build = 'velmora-$1-next'"));
    writeFileSync(join(next, 'index.html'),
                  readFileSync(join(site, 'index.html'), 'utf8').replace('<title>', '<meta name="velmora-test-build" content="next"><title>'));
    const nextServer = await serve(next, port);
    try {
      const marked = () => page.evaluate(() => !!document.querySelector('meta[name=velmora-test-build]'));
      const keptBuilds = () => page.evaluate(() => caches.keys().then((names) => names.filter((n) => n.startsWith('velmora-'))));
      await page.reload({ waitUntil: 'load' });
      check(!(await marked()), 'the load that finds a new build runs the one it kept');
      let kept = [];
      for (let i = 0; i < 300 && !(kept.length === 1 && kept[0].endsWith('-next')); i++) {
        await pause(100);
        kept = await keptBuilds();
      }
      check(kept.length === 1 && kept[0].endsWith('-next'), 'and keeps the new build\'s files in place of the old', kept.join(', '));
      await page.reload({ waitUntil: 'load' });
      check(await marked(), 'the load after runs the new build');
      check((await waitForScene(page, 'playpage', 40000)) === 'playpage', 'and reaches the title');
    } finally {
      nextServer.close();
      rmSync(next, { recursive: true, force: true });
    }
    check(away.length === 0, 'the page asks nothing of any other address', away.join(', '));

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
