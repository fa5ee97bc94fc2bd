// The browser build in a real headless Chromium, driven as a player would: real mouse clicks, keys and touches
// at the positions of the game's controls. Pixels are read from screenshots, the game's state from the test page's
// hook (coil_test_state: the --report of the run, the scene, the controls and their boxes).
//   node web/test/browser-test.cjs SITE_FOLDER SCREENSHOT_FOLDER
// Needs puppeteer-core (COIL_NODE_MODULES names its node_modules folder) and Chromium (CHROMIUM, default
// /usr/bin/chromium). Prints one line per check and "N passed, M failed" at the end; exits 1 on a failure.
//
// A loaded machine draws the game slowly, so the waits follow the game's own progress instead of the clock: a
// wait is given a number of the game's frames (at 60 a second, the seconds a player would wait), the page load
// is followed by its progress bar. A wait fails when that many frames have gone by, when nothing moves at all
// for STALL seconds (a hung page), or at a ceiling of wall-clock time far above any calm run.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const [siteFolder, shotFolder] = process.argv.slice(2);
if (!siteFolder || !shotFolder) {
  console.error('usage: node web/test/browser-test.cjs SITE_FOLDER SCREENSHOT_FOLDER');
  process.exit(2);
}
const modules = process.env.COIL_NODE_MODULES || path.join(__dirname, 'node_modules');
const puppeteer = require(path.join(modules, 'puppeteer-core'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(shotFolder, {recursive: true});

let passed = 0, failed = 0;
const began = Date.now();
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  const at = ((Date.now() - began) / 1000).toFixed(1).padStart(6);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${at} s  ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const STALL = 120e3;                  // ms without a single new frame (or loading progress): the page is stuck
const CEILING = 600e3;                // ms any one wait may take, however slowly the frames come
const framesIn = (seconds) => Math.round(seconds * 60);

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'coil-arena-browser-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    // A screenshot drawn in software on a busy machine can take minutes; the waits below decide what is too slow.
    timeout: CEILING, protocolTimeout: CEILING,
    // WebGL through the software rasteriser: there is no GPU here.
    // No waiting for a display's vsync: touch input is delivered with the frames, which would come a second
    // apart in a headless browser.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--disable-gpu-vsync',
           '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding'],
  });
  return {browser, profile};
}

// The limits of one wait, counted in the game's frames (see the top of this file).
class Patience {
  constructor(what, frames) {
    this.what = what;
    this.frames = frames;
    this.began = Date.now();
    this.movedAt = this.began;
    this.first = null;
    this.lastFrame = null;
  }
  // Throws, saying what was awaited, how long and what the game showed, once the wait is over.
  check(state) {
    const now = Date.now();
    if (state && state.frame !== this.lastFrame) {
      this.lastFrame = state.frame;
      this.movedAt = now;
      if (this.first === null) this.first = state.frame;
    }
    const ran = this.first === null ? 0 : this.lastFrame - this.first;
    const why = ran >= this.frames ? `${ran} frames went by (${((now - this.began) / 1000).toFixed(1)} s)`
      : now - this.movedAt > STALL ? `the game drew no frame for ${STALL / 1000} s`
      : now - this.began > CEILING ? `${CEILING / 1000} s went by with only ${ran} of ${this.frames} frames drawn`
      : null;
    if (!why) return;
    const shown = state ? `scene ${state.scene}, frame ${state.frame}, on screen: ${
      state.controls.map((c) => c.name).join(' ') || 'nothing'}` : 'the game is not running';
    throw new Error(`waiting for ${this.what}: ${why}; ${shown}`);
  }
}

// One page of the game, with what the test needs to look at it and act on it.
class GamePage {
  constructor(page, touch) {
    this.page = page;
    this.touch = touch;
    this.errors = [];
    page.setDefaultTimeout(CEILING);
    page.setDefaultNavigationTimeout(CEILING);
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('console', (m) => { if (process.env.COIL_BROWSER_LOG) console.log('  page:', m.text()); });
  }
  async state() {
    return this.page.evaluate(() => (window.Module && Module._coil_test_state && Module.calledRun
      ? JSON.parse(UTF8ToString(Module._coil_test_state())) : null));
  }
  // Resolves with the first state that passes `test`, asked every 100 ms, within `frames` of the game's frames.
  async waitFor(what, test, frames = framesIn(30)) {
    const patience = new Patience(what, frames);
    for (;;) {
      const s = await this.state();
      if (s && test(s)) return s;
      patience.check(s);
      await sleep(100);
    }
  }
  async waitForScene(name, frames = framesIn(30)) {
    return this.waitFor(`the scene "${name}"`, (s) => s.scene === name, frames);
  }
  // Lets the game draw `count` more frames.
  async waitFrames(count) {
    const s = await this.state();
    const from = s ? s.frame : 0;
    return this.waitFor(`${count} frames`, (st) => st.frame >= from + count, count + 1);
  }
  // Loads the page (navigates, or reloads without `address`) and waits for the game's first frame, following the
  // loading bar: the wasm and the data are big for a slow machine, but they must keep coming. Answers the time
  // to the first frame after navigation, as the page measured it.
  // With `hold` ({scene, at}), the game's time is held once that scene has run `at` seconds (web/TestHooks.cpp).
  async load(address, hold) {
    const wish = hold && await this.page.evaluateOnNewDocument((h) => { window.coilTestHold = h; }, hold);
    try {
      if (address) await this.page.goto(address, {waitUntil: 'domcontentloaded'});
      else await this.page.reload({waitUntil: 'domcontentloaded'});
    } finally {
      if (wish) await this.page.removeScriptToEvaluateOnNewDocument(wish.identifier);
    }
    const began = Date.now();
    let seen = null, movedAt = began;
    for (;;) {
      const now = Date.now();
      const at = await this.page.evaluate(() => ({
        firstFrame: (window.Module && Module.coilFirstFrameAt) || 0,
        failed: (window.coilPage && window.coilPage.failure) || '',
        // Loading bytes, then the runtime starting, then the frame: each step is progress.
        step: `${(window.Module && Module.coilLoaded) || 0}|${!!(window.Module && Module.calledRun)}`,
      }));
      if (at.failed) throw new Error(`the page could not load the game: ${at.failed}`);
      if (at.firstFrame) return at.firstFrame;
      if (at.step !== seen) {
        seen = at.step;
        movedAt = now;
      }
      if (now - movedAt > STALL) throw new Error(`loading stopped at ${seen} (bytes loaded|runtime started) for ${STALL / 1000} s`);
      if (now - began > CEILING) throw new Error(`the game was not drawn after ${CEILING / 1000} s (at ${seen})`);
      await sleep(100);
    }
  }
  // The named control if a press can reach it now: while the full-screen overlay (an advertisement) is up, only
  // its own controls can.
  control(state, name) {
    const overlayUp = state.controls.some((c) => c.overlay);
    return state.controls.find((c) => c.name === name && c.interactable && (c.overlay || !overlayUp));
  }
  async pressAt(x, y, name = '') {
    if (process.env.COIL_BROWSER_LOG) console.log(`  press ${name} at ${Math.round(x)},${Math.round(y)} (${((Date.now() - began) / 1000).toFixed(1)} s)`);
    if (this.touch) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
  }
  // Presses the control where it is drawn; again if it is still there some frames later (a dialog may ignore
  // presses while it opens), until it is gone or covered.
  async press(name, frames = framesIn(20)) {
    const patience = new Patience(`the control "${name}" to be pressed and go`, frames);
    let pressedAt = null;
    for (;;) {
      const s = await this.state();
      const c = s && this.control(s, name);
      if (s && !c && pressedAt !== null) return s;
      // Again only once the game has drawn a second and a half since the last press: the frames say whether it
      // has had a chance to see it, the clock does not.
      if (c && (pressedAt === null || s.frame - pressedAt >= framesIn(1.5))) {
        await this.pressAt(c.x + c.w / 2, c.y + c.h / 2, c.name);
        pressedAt = s.frame;
      }
      patience.check(s);
      await sleep(100);
    }
  }
  // Presses each named control that shows up, in any order, until none is left and the control `ready` is there.
  async dismissUntil(names, ready, frames) {
    const patience = new Patience(`"${ready}" (closing ${names.join(', ')} on the way)`, frames);
    for (;;) {
      const s = await this.state();
      // The full-screen overlay (an advertisement) takes every press while it is up: its controls go first.
      const c = s && names.map((n) => this.control(s, n)).find(Boolean);
      if (s && process.env.COIL_BROWSER_LOG && Date.now() - (this.lastLog || 0) > 2000) {
        this.lastLog = Date.now();
        console.log(`  on screen: ${s.controls.map((f) => f.name + (f.interactable ? '' : '(off)') + (f.overlay ? '(overlay)' : '')).join(' ')}`);
      }
      if (c) {
        await this.pressAt(c.x + c.w / 2, c.y + c.h / 2, c.name);
        await this.waitFrames(framesIn(0.6));  // the press is seen and the next dialog has begun to open
      } else if (s && this.control(s, ready)) {
        return s;
      } else {
        await sleep(150);
      }
      patience.check(s);
    }
  }
  // A screenshot at half size as PNG data, for the pixel checks (they need no more, and a large page drawn in
  // software is slow to capture); with `file`, a full-size one is written there first.
  async shot(file) {
    const {width, height} = this.page.viewport();
    const t = Date.now();
    if (file) await this.page.screenshot({path: file, type: 'png'});
    const data = await this.page.screenshot({type: 'png', encoding: 'base64', clip: {x: 0, y: 0, width, height, scale: 0.5}});
    if (process.env.COIL_BROWSER_LOG) console.log(`  screenshot in ${Date.now() - t} ms`);
    return data;
  }
  // Pixel figures of a screenshot (and how far it is from another): the page decodes it on a 2-D canvas.
  async pixels(png, otherPng) {
    const t = Date.now();
    try {
      return await this.pixelFigures(png, otherPng);
    } finally {
      if (process.env.COIL_BROWSER_LOG) console.log(`  pixels in ${Date.now() - t} ms`);
    }
  }
  async pixelFigures(png, otherPng) {
    return this.page.evaluate(async (a, b) => {
      async function decode(data) {
        const img = new Image();
        img.src = 'data:image/png;base64,' + data;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, c.width, c.height).data;
      }
      const p = await decode(a);
      const colours = new Set();
      let sum = 0, sumSq = 0;
      for (let i = 0; i < p.length; i += 4 * 7) {
        const l = 0.299 * p[i] + 0.587 * p[i + 1] + 0.114 * p[i + 2];
        sum += l;
        sumSq += l * l;
        colours.add(((p[i] >> 3) << 10) | ((p[i + 1] >> 3) << 5) | (p[i + 2] >> 3));
      }
      const n = p.length / (4 * 7);
      const out = {colours: colours.size, mean: sum / n, spread: Math.sqrt(Math.max(0, sumSq / n - (sum / n) ** 2))};
      if (b) {
        const q = await decode(b);
        let changed = 0;
        for (let i = 0; i < p.length && i < q.length; i += 4) {
          if (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]) > 24) changed++;
        }
        out.changed = changed / (p.length / 4);
      }
      return out;
    }, png, otherPng || null);
  }
}

// A picture with something drawn on it: many colours and real contrast, not a cleared or one-colour canvas.
function drawn(figures) { return figures.colours > 40 && figures.spread > 8; }

function angleBetween(a, b) {
  const d = Math.abs(a - b) % 360;
  return d > 180 ? 360 - d : d;
}

// The head turns where it is sent, by the mouse or by a touch drag on the on-screen joystick. The arena is crowded:
// the heading is read as soon as it turns, before the snake can meet anything.
// With `again` (a way to start a fresh match), a snake that meets its end before it could turn is given another
// match, up to three: the check is of the steering, not of the arena's luck.
async function steer(page, viewport, touch, again = null) {
  for (let attempt = 1; ; attempt++) {
    const outcome = await steerOnce(page, viewport, touch);
    if (outcome.gone && again && attempt < 3) {
      await again();
      continue;
    }
    check(typeof outcome.heading1 === 'number', touch ? 'a touch drag steers the head' : 'the mouse steers the head',
          `heading ${Math.round(outcome.heading0)} -> ${outcome.gone ? 'the snake was gone' :
             outcome.heading1 === null ? 'no turn' : Math.round(outcome.heading1)}, match ${attempt}`);
    return;
  }
}

async function steerOnce(page, viewport, touch) {
  const s = await page.waitFor('the player\'s snake', (st) => typeof st.player_heading === 'number', framesIn(10));
  const heading0 = s.player_heading;
  // Away from where it heads now: to the right when it heads left (negative headings), else to the left.
  const side = heading0 < 0 ? 1 : -1;
  // Within three seconds of play (the snake would have turned long before), read every frame or so.
  let gone = false;
  const turned = async () => {
    const patience = new Patience('the head to turn', framesIn(3));
    for (;;) {
      const st = await page.state();
      if (typeof st.player_heading !== 'number') {
        gone = true;
        return null;
      }
      if (angleBetween(st.player_heading, heading0) > 30) return st.player_heading;
      try {
        patience.check(st);
      } catch (error) {
        return null;
      }
      await sleep(15);
    }
  };
  let heading1;
  if (touch) {
    // The floating joystick comes up under the thumb, low on the joystick's side of the screen.
    const x = viewport.width * 0.25, y = viewport.height * 0.78;
    // A thumb's drag lasts many frames: on a slow machine the moves would otherwise all land in the frame of
    // the touch itself, and the ring would come up where the thumb already is.
    await page.page.touchscreen.touchStart(x, y);
    await page.waitFrames(2);
    for (let i = 1; i <= 8; i++) {
      await page.page.touchscreen.touchMove(x + side * 10 * i, y);
      if (i % 2 === 0) await page.waitFrames(1);
    }
    heading1 = await turned();
    await page.page.touchscreen.touchEnd();
  } else {
    await page.page.mouse.move(viewport.width / 2 + side * 200, viewport.height / 2);
    heading1 = await turned();
  }
  return {heading0, heading1, gone};
}

async function playthrough({label, viewport, touch, persistence}) {
  console.log(`# ${label}: ${viewport.width}x${viewport.height}, pixel ratio ${viewport.deviceScaleFactor}` +
              `${touch ? ', touch' : ', mouse and keyboard'}`);
  const {browser, profile} = await launch();
  const {serve} = await import(path.join(__dirname, '..', 'serve.mjs'));
  const server = await serve(siteFolder, 0);
  const address = `http://127.0.0.1:${server.address().port}/?seed=3&loop=timer`;
  const size = `${viewport.width}x${viewport.height}`;
  try {
    const page = new GamePage(await browser.newPage(), touch);
    await page.page.setViewport(viewport);
    // Counts the page's requests for the whole screen (and refuses them, as a browser may: the test's window keeps
    // its size).
    await page.page.evaluateOnNewDocument(() => {
      window.coilFullscreenAsked = 0;
      Element.prototype.requestFullscreen = function () {
        window.coilFullscreenAsked++;
        return Promise.reject(new TypeError('not in this test'));
      };
    });
    const started = Date.now();
    // The splash is held a second into its animation (logo and title shown) while it is looked at.
    const firstFrame = await page.load(address, {scene: 'Splash', at: 1.0});
    console.log(`  time to the splash: ${Math.round(firstFrame)} ms after navigation (${Date.now() - started} ms here)`);
    const loader = await page.page.evaluate(() => ({
      shown: Module.coilLoaded, gone: document.getElementById('loader').classList.contains('gone')}));
    check(loader.shown === 1 && loader.gone, 'the loading bar went to its end and made way for the game',
          JSON.stringify(loader));

    let s = await page.state();
    check(s.scene === 'Splash', 'the splash is the first scene', s.scene);
    check(s.screen.width === Math.round(viewport.width * viewport.deviceScaleFactor) &&
          s.screen.pixel_ratio === viewport.deviceScaleFactor,
          'the canvas fills the window at the device pixel ratio', JSON.stringify(s.screen));
    s = await page.waitFor('the splash to be held', (st) => st.held || st.scene !== 'Splash', framesIn(5));
    // Two frames more, so that the picture is the held one.
    await page.waitFrames(2);
    const splash = await page.shot();
    check(s.scene === 'Splash' && drawn(await page.pixels(splash)), 'the splash is drawn',
          `scene ${s.scene} at ${s.scene_time.toFixed(2)} s`);
    await page.page.evaluate(() => Module._coil_test_release());
    const modeBefore = s.input_mode;

    s = await page.waitForScene('Home');
    // A first visit: the gift calendar opens by itself and its advertisement follows; closed as a player would.
    await page.waitFor('the gift calendar', (st) => !!page.control(st, 'Day1Close'), framesIn(15));
    s = await page.dismissUntil(['Day1Close', 'GiftsClose', 'Close'], 'EndlessButton', framesIn(40));
    const menu = await page.shot(path.join(shotFolder, `menu-${size}.png`));
    const menuFigures = await page.pixels(menu, splash);
    check(drawn(menuFigures) && menuFigures.changed > 0.2, 'the menu is drawn', `changed ${menuFigures.changed.toFixed(2)}`);
    check(s.report.coins_balance > 0, 'the first day\'s gift raised the coin balance', `${s.report.coins_balance}`);
    check(touch ? s.input_mode !== modeBefore : s.input_mode === modeBefore,
          touch ? 'a touch switched to the on-screen joystick' : 'the mouse keeps the input mode of the settings');
    const fullscreenAsked = await page.page.evaluate(() => window.coilFullscreenAsked);
    check(touch ? fullscreenAsked === 1 : fullscreenAsked === 0,
          touch ? 'the first tap asked once for the whole screen' : 'clicks do not ask for the whole screen',
          `${fullscreenAsked} requests`);

    let coinsToKeep = s.report.coins_balance;
    if (persistence) {
      // FREE COINS: a rewarded advertisement watched to its end pays 100 coins, which a fresh start cannot have.
      await page.press('FreeCoinsButton');
      await page.press('WatchForCoinsButton');
      // Closed only once it has run to its end: an advertisement closed early pays nothing.
      await page.waitFor('the reward', (st) => st.report.coins_balance >= coinsToKeep + 100, framesIn(40))
        .catch(() => null);
      s = await page.dismissUntil(['Close', 'MoreCoinsClose'], 'EndlessButton', framesIn(40));
      check(s.report.coins_balance === coinsToKeep + 100, 'a watched advertisement paid 100 coins',
            `${coinsToKeep} -> ${s.report.coins_balance}`);
      coinsToKeep = s.report.coins_balance;
    }

    await page.press('EndlessButton');
    s = await page.waitForScene('GameScene');

    if (!touch) await steer(page, viewport, false);

    await page.page.keyboard.press('Escape');
    s = await page.waitFor('the pause screen', (st) => !!page.control(st, 'ResumeButton'), framesIn(5))
      .catch((error) => (console.log(`  ${error.message}`), null));
    check(!!s, 'Escape pauses the match');
    if (s) await page.press('ResumeButton');

    const matchA = await page.shot(path.join(shotFolder, `match-${size}.png`));
    await page.waitFrames(framesIn(0.3));
    const matchB = await page.shot();
    const matchFigures = await page.pixels(matchA, matchB);
    check(drawn(matchFigures) && matchFigures.changed > 0.01, 'the match is drawn and moves',
          `changed ${matchFigures.changed.toFixed(3)}`);

    if (touch) {
      // A match started at once from the address: the snake is steered while the arena is still calm around it.
      const freshMatch = async () => {
        await page.load(address + '&scene=GameScene');
        await page.waitForScene('GameScene');
      };
      await freshMatch();
      await steer(page, viewport, true, freshMatch);
    }
    if (persistence) {
      // Leaving the match opens the menu, which stores the progress; then the page is reloaded. (From the pause
      // screen, or from the game-over screen if the snake has met its end meanwhile.)
      await page.page.keyboard.press('Escape');
      s = await page.waitFor('a way out', (st) => !!(page.control(st, 'LeaveMatchButton') ||
                                                         page.control(st, 'LeaveButton')), framesIn(10));
      await page.press(page.control(s, 'LeaveMatchButton') ? 'LeaveMatchButton' : 'LeaveButton');
      await page.waitForScene('Home');
      await page.waitFrames(framesIn(0.5));
      // The copy to IndexedDB runs beside the game; on a busy machine it may take a while, but it must end.
      await page.page.waitForFunction(() => Module.coilPersisted(), {timeout: STALL});
      await page.load();
      await page.waitForScene('Home');
      // The stores are read as the menu comes up: the balance is given a second and a half of play to appear.
      s = await page.waitFor('the kept balance', (st) => st.report.coins_balance === coinsToKeep, framesIn(1.5))
        .catch(() => page.state());
      check(s.report.coins_balance === coinsToKeep, 'a reload keeps the coin balance',
            `${coinsToKeep} before, ${s.report.coins_balance} after`);
    }
    check(page.errors.length === 0, 'no script errors', page.errors.join('; '));
  } catch (error) {
    // What the page showed when the run broke off, for the person reading the log.
    const pages = await browser.pages();
    if (pages.length) await pages[pages.length - 1].screenshot({path: path.join(shotFolder, `failed-${label}.png`)});
    throw error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// A browser that refuses storage: the game plays on and says once that progress will not be kept.
async function withoutStorage() {
  console.log('# a browser without storage');
  const {browser, profile} = await launch();
  const {serve} = await import(path.join(__dirname, '..', 'serve.mjs'));
  const server = await serve(siteFolder, 0);
  try {
    const page = new GamePage(await browser.newPage(), false);
    await page.page.setViewport({width: 1280, height: 720, deviceScaleFactor: 1});
    await page.page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});
    });
    await page.load(`http://127.0.0.1:${server.address().port}/?seed=3&loop=timer`);
    const s = await page.waitForScene('Home');
    const said = s.toasts.filter((t) => /progress will not be kept/.test(t));
    check(said.length === 1, 'it says once that progress will not be kept', JSON.stringify(s.toasts));
    check(page.errors.length === 0, 'no script errors', page.errors.join('; '));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

(async () => {
  const only = process.env.COIL_BROWSER_ONLY;  // one run by its label, while working on it
  const runs = [
    () => playthrough({label: 'desktop', viewport: {width: 1280, height: 720, deviceScaleFactor: 1}, touch: false,
                       persistence: true}),
    () => playthrough({label: 'phone', touch: true, persistence: false,
                       viewport: {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true}}),
    withoutStorage,
  ];
  for (const run of runs.filter((r, i) => !only || ['desktop', 'phone', 'storage'][i] === only)) {
    try {
      await run();
    } catch (error) {
      check(false, 'the run went through', error.message);
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
