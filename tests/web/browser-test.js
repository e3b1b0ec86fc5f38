// Plays the browser build in headless Chromium, driven by puppeteer-core,
// against a static server of the site folder on 127.0.0.1.
//
//   node browser-test.js SITE_DIR [--figures FILE] [--shot FILE] [--only TEXT]
//                        [--bench DIR --native-bench PROGRAM]
//
// --bench names the folder of the level-one benchmark built as WebAssembly
// (served at /bench/), --native-bench the same benchmark built natively; both
// are run and their per-frame steps compared.
//
// CHROMIUM names the browser (default /usr/bin/chromium). Prints one line per
// check and a summary; exits 1 when any check failed.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const args = process.argv.slice(2);
const site = path.resolve(args[0] || '.');
const option = (name) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : null;
};
const figuresFile = option('--figures');
const shotFile = option('--shot');
const only = option('--only');
const benchDir = option('--bench') ? path.resolve(option('--bench')) : null;
const nativeBench = option('--native-bench');

// Where things are on the 800 x 480 design screen, from its top-left corner.
const PLAY = { x: 400, y: 330 };
const BOOK_LEVEL_ONE = { x: 262, y: 190 };
const BOOK_LEVEL_TWO = { x: 538, y: 190 };
const EMPTY_SKY = { x: 60, y: 300 };

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// As scripts/web-serve: a precompressed NAME.gz goes out gzip-encoded, the
// site first, then the test package's folder. `server.gone` names files
// that answer 404 for the moment.
function serve(roots, bench) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let bases = roots;
    let name = decodeURIComponent(url.pathname);
    if (bench && name.startsWith('/bench/')) {
      bases = [bench];
      name = name.slice('/bench'.length);
    }
    if (name.endsWith('/')) {
      name += 'index.html';
    }
    if (server.down) {
      req.socket.destroy();
      return;
    }
    if (server.gone.has(name.slice(1))) {
      res.writeHead(404).end();
      return;
    }
    const file = bases.map((b) => path.normalize(path.join(b, name))).find((f) => fs.existsSync(f) && fs.statSync(f).isFile());
    if (!file || !bases.some((b) => file.startsWith(b))) {
      res.writeHead(404).end();
      return;
    }
    const packed = !server.override && /gzip/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz');
    fs.readFile(packed ? file + '.gz' : file, (err, body) => {
      if (!err && server.override) {
        body = Buffer.from(server.override(name, body) || body);
      }
      if (err) {
        res.writeHead(404).end();
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (packed) {
        headers['Content-Encoding'] = 'gzip';
      }
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  server.gone = new Set();
  const port = parseInt(process.env.VELORINE_WEB_PORT || '0', 10);
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// Enough of PNG for Chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
function decodePng(buffer) {
  let pos = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0 || (data[9] !== 2 && data[9] !== 6)) {
        throw new Error('unexpected PNG format');
      }
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 4; k++) {
        pixels[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
      }
    }
    prev = line;
  }
  return { width, height, pixels };
}

// The share of sampled points (a grid over the picture) that are not black.
function litShare(png) {
  let lit = 0;
  let total = 0;
  for (let gy = 1; gy < 16; gy++) {
    for (let gx = 1; gx < 16; gx++) {
      const x = Math.floor((png.width * gx) / 16);
      const y = Math.floor((png.height * gy) / 16);
      const i = (y * png.width + x) * 4;
      total++;
      if (png.pixels[i] + png.pixels[i + 1] + png.pixels[i + 2] > 30) {
        lit++;
      }
    }
  }
  return lit / total;
}

function assert(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Session {
  constructor(browser, base) {
    this.browser = browser;
    this.base = base;
    this.console = [];
  }

  // A browser context of its own: no cache, no service worker, no store.
  async fresh() {
    this.context = await this.browser.createBrowserContext();
    return this.context;
  }

  async open(query = '', viewport = { width: 800, height: 480, hasTouch: true }, before = null) {
    this.page = await (this.context || this.browser).newPage();
    this.console = [];
    this.messages = [];
    this.page.on('console', (m) => {
      this.console.push(m.text());
      this.messages.push({ type: m.type(), text: m.text() });
    });
    this.page.on('pageerror', (e) => this.console.push('pageerror: ' + e.message));
    await this.page.setViewport(viewport);
    // One protocol session per page: touches in progress belong to it.
    this.cdp = await this.page.createCDPSession();
    if (before) {
      await before(this.page, this.cdp);
    }
    await this.page.goto(this.base + query, { waitUntil: 'load' });
    return this.page;
  }

  async close() {
    if (this.page) {
      await this.page.close();
      this.page = null;
    }
  }

  async closeAll() {
    await this.close();
    if (this.context) {
      await this.context.close();
      this.context = null;
    }
  }

  async waitFor(expression, timeout = 20000, what = expression) {
    try {
      await this.page.waitForFunction(expression, { timeout, polling: 50 });
    } catch (e) {
      throw new Error('timed out waiting for ' + what + '\n' + this.console.slice(-15).join('\n'));
    }
  }

  codes() {
    return this.page.evaluate(() => velorine.codes.slice());
  }

  // A tap with one finger at a point of the design screen.
  async tap(point) {
    const p = await this.toPage(point);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // The picture keeps its shape: as large as the canvas lets it, centred,
  // with bars on the two other sides.
  async toPage(point) {
    const c = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    });
    const scale = Math.min(c[2] / 800, c[3] / 480);
    return {
      x: c[0] + (c[2] - 800 * scale) / 2 + point.x * scale,
      y: c[1] + (c[3] - 480 * scale) / 2 + point.y * scale,
    };
  }

  // The screen shown and its buttons, centres in design points from the
  // picture's top-left corner.
  buttons() {
    return this.page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._velorine_buttons())));
  }

  // Resolves once the game has run `n` more frames.
  async framesPass(n) {
    const until = (await this.frames()) + n;
    await this.waitFor('Module._velorine_frame() >= ' + until, 5000 + n * 50, n + ' frames');
  }

  async touches(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  async shot() {
    return decodePng(Buffer.from(await this.page.screenshot({ type: 'png' })));
  }

  // Game frames run so far.
  frames() {
    return this.page.evaluate(() => Module._velorine_frame());
  }
}

// The phone and tablet shapes a player brings, in CSS pixels at their ratio.
const SHAPES = [
  { width: 844, height: 390, deviceScaleFactor: 3 },
  { width: 915, height: 412, deviceScaleFactor: 2.625 },
  { width: 640, height: 360, deviceScaleFactor: 2 },
  { width: 1024, height: 768, deviceScaleFactor: 2 },
];

// A finger put down on the centre of every button of the screen shown must
// press that button and no other; each is then cancelled, so nothing is
// activated. Returns the screen's buttons.
async function pressEvery(s, where) {
  const shown = await s.buttons();
  assert(shown.buttons.length > 0, where + ': no buttons on ' + shown.scene);
  const missed = [];
  for (let i = 0; i < shown.buttons.length; i++) {
    const b = shown.buttons[i];
    const p = await s.toPage(b);
    await s.touches('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
    await s.framesPass(2);
    const now = await s.buttons();
    await s.touches('touchCancel', []);
    await s.framesPass(2);
    const pressed = now.buttons.map((x, k) => (x.selected ? k : -1)).filter((k) => k >= 0);
    if (pressed.length !== 1 || pressed[0] !== i) {
      const got = pressed.map((k) => now.buttons[k].name + ' at ' + now.buttons[k].x + ',' + now.buttons[k].y);
      missed.push(b.name + ' at ' + b.x + ',' + b.y + ' pressed [' + got.join('; ') + ']');
    }
  }
  assert(missed.length === 0, where + ' ' + shown.scene + ': ' + missed.join(' | '));
  return shown.buttons;
}

// A whole tap (touch events) on the named button of the screen shown.
async function tapButton(s, name, where) {
  const shown = await s.buttons();
  const b = shown.buttons.find((x) => x.name === name);
  assert(b, where + ': no button ' + name + ' on ' + shown.scene + ' among ' + shown.buttons.map((x) => x.name).join(' '));
  await s.tap(b);
}

async function untilScene(s, name, where, timeout = 10000) {
  await s.waitFor(
    'Module.calledRun && JSON.parse(Module.UTF8ToString(Module._velorine_buttons())).scene === ' + JSON.stringify(name),
    timeout,
    where + ': the screen ' + name
  );
  // The fade has ended and the buttons have stopped sliding in.
  let before = '';
  for (let tries = 0; tries < 40; tries++) {
    await s.framesPass(10);
    const now = JSON.stringify(await s.buttons());
    if (now === before) {
      return;
    }
    before = now;
  }
  throw new Error(where + ': the buttons of ' + name + ' never came to rest');
}

const figures = {};
let serverRef = null;
const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test('the start screen is drawn and the host hook sees 0 then 10000', async (s) => {
  const page = await s.open();
  await s.waitFor('velorine.firstFrameMs !== null', 20000, 'the first frame');
  await s.waitFor('velorine.codes.length >= 2', 5000, 'two status codes');
  const codes = await s.codes();
  assert(codes[0] === 0 && codes[1] === 10000, 'codes were ' + codes.join(' '));
  const png = await s.shot();
  const lit = litShare(png);
  assert(lit > 0.9, 'only ' + Math.round(lit * 100) + '% of the sampled canvas is lit');
  // The picture is stretched over the whole page: all four corners are drawn.
  for (const [x, y] of [[2, 2], [png.width - 3, 2], [2, png.height - 3], [png.width - 3, png.height - 3]]) {
    const i = (y * png.width + x) * 4;
    assert(png.pixels[i] + png.pixels[i + 1] + png.pixels[i + 2] > 30, 'corner ' + x + ',' + y + ' is black');
  }
  if (shotFile) {
    fs.writeFileSync(shotFile, await page.screenshot({ type: 'png' }));
  }
  // What came down before the first frame, and how long it took.
  const measured = await page.evaluate(() => {
    const until = velorine.firstFrameMs;
    let bytes = 0;
    for (const e of performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))) {
      if (e.responseEnd <= until) {
        bytes += e.encodedBodySize || e.transferSize || 0;
      }
    }
    return { bytes, ms: until };
  });
  figures.downloadBeforeStartScreenMB = +(measured.bytes / 1e6).toFixed(2);
  figures.navigationToFirstFrameMs = Math.round(measured.ms);
  assert(measured.bytes <= 3e6, 'downloaded ' + measured.bytes + ' bytes before the start screen');
  // The time depends on the machine's load: a figure, not a check.
  await s.close();
});

test('the canvas has the device pixel ratio and the page neither scrolls nor selects', async (s) => {
  const page = await s.open('', { width: 640, height: 360, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await s.waitFor('velorine.firstFrameMs !== null', 20000, 'the first frame');
  await sleep(300);
  const m = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const style = getComputedStyle(c);
    return {
      w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight, dpr: devicePixelRatio,
      touch: style.touchAction, select: getComputedStyle(document.body).userSelect,
    };
  });
  assert(m.cw === 640 && m.ch === 360, 'canvas shows at ' + m.cw + 'x' + m.ch);
  assert(m.w === 1280 && m.h === 720, 'canvas backing store is ' + m.w + 'x' + m.h + ' at ratio ' + m.dpr);
  assert(m.touch === 'none' && m.select === 'none', 'touch-action ' + m.touch + ', user-select ' + m.select);
  // A drag over the game pans nothing on the page.
  await s.touches('touchStart', [{ x: 300, y: 200, id: 1 }]);
  await s.touches('touchMove', [{ x: 300, y: 60, id: 1 }]);
  await s.touches('touchEnd', []);
  const scrolled = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
  assert(scrolled[0] === 0 && scrolled[1] === 0 && scrolled[2] === 1, 'page moved: ' + scrolled.join(' '));
  const lit = litShare(await s.shot());
  assert(lit > 0.9, 'only ' + Math.round(lit * 100) + '% lit at ratio 2');
  await s.close();
});

test('a portrait screen asks to turn the phone and holds the game; landscape plays on', async (s) => {
  const portrait = { width: 400, height: 760, hasTouch: true, isMobile: true };
  const landscape = { width: 760, height: 400, hasTouch: true, isMobile: true };
  const page = await s.open('', portrait);
  const shown = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  // Frames run over a while: none behind the prompt.
  const framesOver = async (ms) => {
    const before = await s.frames();
    await sleep(ms);
    return (await s.frames()) - before;
  };
  assert(await shown(), 'no prompt in portrait');
  await s.waitFor('velorine.firstFrameMs !== null', 20000, 'the first frame');
  let ran = await framesOver(600);
  assert(ran === 0, 'the game ran ' + ran + ' frames behind the prompt it started with');
  await page.setViewport(landscape);
  assert(!(await shown()), 'prompt shown in landscape');
  ran = await framesOver(600);
  assert(ran > 0, 'the game did not go on in landscape');
  await page.setViewport(portrait);
  assert(await shown(), 'no prompt after turning back to portrait');
  ran = await framesOver(600);
  assert(ran === 0, 'the game ran ' + ran + ' frames behind the prompt');
  await page.setViewport(landscape);
  await sleep(600);
  // The time behind the prompt is not game time: no burst to catch up.
  ran = await framesOver(500);
  assert(ran > 0 && ran < 60, 'after turning back ' + ran + ' frames in 500 ms');
  await s.close();
});

test('the default hook answers 11, 20, 24 and 27 and nothing else', async (s) => {
  const page = await s.open();
  await s.waitFor('velorine.firstFrameMs !== null && velorine.levelsLoaded', 20000, 'the levels package');
  const answers = await page.evaluate(() => {
    const seen = [];
    const real = velorine.delayMessage;
    velorine.delayMessage = (n) => seen.push(n);
    for (const code of [0, 1, 10000, 11, 12, 19, 20, 21, 24, 25, 27, 101]) {
      velorine.onStatus(code);
    }
    velorine.delayMessage = real;
    return seen;
  });
  assert(answers.join(' ') === '11 20 24 27', 'answered ' + answers.join(' '));
  await s.close();
});

test('a tap on play gets 11 answered and the book entered; a second finger is ignored', async (s) => {
  await s.open();
  await s.waitFor('velorine.codes.indexOf(10000) >= 0', 20000, 'the start screen');
  await sleep(300);
  // Headless Chromium lets sound start without a gesture; a phone's browser
  // holds it until the first touch, as here.
  const silent = await s.page.evaluate(async () => {
    await Module.SDL2.audioContext.suspend();
    return Module.SDL2.audioContext.state;
  });
  assert(silent === 'suspended', 'audio is ' + silent + ' before any touch');
  // One finger rests on the sky; a second one on play does nothing.
  const sky = await s.toPage(EMPTY_SKY);
  const play = await s.toPage(PLAY);
  await s.touches('touchStart', [{ x: sky.x, y: sky.y, id: 1 }]);
  await s.touches('touchStart', [{ x: sky.x, y: sky.y, id: 1 }, { x: play.x, y: play.y, id: 2 }]);
  await s.touches('touchEnd', []);
  await sleep(500);
  let codes = await s.codes();
  assert(codes.indexOf(11) < 0, 'the second finger pressed play: ' + codes.join(' '));
  // Sound is held back until the first touch; that touch has happened now.
  const audio = await s.page.evaluate(() => (Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  assert(audio === 'running', 'audio is ' + audio + ' after a touch');

  await s.tap(PLAY);
  await s.waitFor('velorine.codes.indexOf(10001) >= 0', 10000, 'the book (10001)');
  codes = await s.codes();
  const i11 = codes.indexOf(11);
  assert(i11 > 0 && codes.indexOf(1) > i11 && codes.indexOf(10001) > codes.indexOf(1), 'codes ' + codes.join(' '));
  await s.close();
});

test('a replaced hook decides: a click on play waits until the page answers 11', async (s) => {
  const page = await s.open();
  await s.waitFor('velorine.codes.indexOf(10000) >= 0', 20000, 'the start screen');
  await page.evaluate(() => {
    velorine.onStatus = () => {};
  });
  await sleep(300);
  // The mouse is the single touch too.
  const play = await s.toPage(PLAY);
  await page.mouse.click(play.x, play.y);
  await s.waitFor('velorine.codes.indexOf(11) >= 0', 5000, 'code 11');
  await sleep(800);
  assert((await s.codes()).indexOf(1) < 0, 'the book opened without an answer');
  await page.evaluate(() => velorine.delayMessage(11));
  await s.waitFor('velorine.codes.indexOf(10001) >= 0', 10000, 'the book after the answer');
  // The button goes full screen where the browser lets it.
  const button = await page.$('#fullscreen');
  assert(button && (await button.isVisible()), 'no full-screen button');
  await button.click();
  await s.waitFor('document.fullscreenElement !== null', 5000, 'full screen');
  // The page can end the game.
  await page.evaluate(() => velorine.exitGame());
  await s.waitFor('document.getElementById("ended").classList.contains("shown")', 5000, 'the end');
  await s.close();
});

test('a hidden tab pauses the game and silences it; shown again it goes on', async (s) => {
  const page = await s.open();
  await s.waitFor('velorine.codes.indexOf(10000) >= 0', 20000, 'the start screen');
  await s.tap(EMPTY_SKY);
  await sleep(300);
  const other = await s.browser.newPage();
  await other.bringToFront();
  await sleep(300);
  const hidden = await page.evaluate(() => [document.hidden, Module.SDL2.audioContext.state]);
  assert(hidden[0] === true, 'the tab is not hidden behind another');
  assert(hidden[1] === 'suspended', 'audio is ' + hidden[1] + ' while hidden');
  const before = await s.frames();
  await sleep(600);
  const after = await s.frames();
  assert(after === before, 'the game ran ' + (after - before) + ' frames while hidden');
  await other.close();
  await page.bringToFront();
  await sleep(600);
  const back = await page.evaluate(() => [document.hidden, Module.SDL2.audioContext.state]);
  assert(back[0] === false && back[1] === 'running', 'back: ' + back.join(' '));
  const resumed = await s.frames();
  // Time away is not game time: no burst of frames to catch up.
  assert(resumed > after && resumed - after < 60, 'after showing again ' + (resumed - after) + ' frames');
  await s.close();
});

// The page as the browser shows it: hidden or not. Alone it is what a phone
// may do without taking the focus away (a locked screen); the focus the
// game would otherwise hear of goes with a tab brought in front.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    for (const [name, value] of [['hidden', h], ['visibilityState', h ? 'hidden' : 'visible']]) {
      Object.defineProperty(document, name, { configurable: true, get: () => value });
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a finger held on play while the tab hides is cancelled: play is not pressed, the next tap is', async (s) => {
  const page = await s.open();
  await s.waitFor('velorine.codes.indexOf(10000) >= 0', 20000, 'the start screen');
  await sleep(300);
  const play = await s.toPage(PLAY);
  const hides = {
    'another tab in front': async () => {
      const other = await s.browser.newPage();
      await other.bringToFront();
      await sleep(300);
      assert(await page.evaluate(() => document.hidden), 'the tab is not hidden behind another');
      return async () => {
        await other.close();
        await page.bringToFront();
      };
    },
    'hidden, keeping the focus': async () => {
      await setHidden(page, true);
      return () => setHidden(page, false);
    },
  };
  // A hidden page takes no input from the driver: the finger lifts once the
  // tab shows again.
  for (const [how, hide] of Object.entries(hides)) {
    await s.touches('touchStart', [{ x: play.x, y: play.y, id: 1 }]);
    await sleep(200);
    const show = await hide();
    await sleep(300);
    await show();
    await sleep(300);
    await s.touches('touchEnd', []);
    await sleep(500);
    const codes = await s.codes();
    assert(codes.indexOf(11) < 0, 'the held finger pressed play (' + how + '): ' + codes.join(' '));
  }
  await s.tap(PLAY);
  await s.waitFor('velorine.codes.indexOf(11) >= 0', 5000, 'code 11 from a fresh tap');
  await s.close();
});

test('a finger on play that the browser cancels presses nothing; the next tap does', async (s) => {
  await s.open();
  await s.waitFor('velorine.codes.indexOf(10000) >= 0', 20000, 'the start screen');
  await sleep(300);
  const play = await s.toPage(PLAY);
  // The cancel a frame or more after the finger came down, and in the same
  // moment, before the game has seen the finger at all.
  for (const held of [300, 0]) {
    await s.touches('touchStart', [{ x: play.x, y: play.y, id: 1 }]);
    await sleep(held);
    await s.touches('touchCancel', []);
    await sleep(500);
    const codes = await s.codes();
    assert(codes.indexOf(11) < 0, 'the cancelled finger pressed play (held ' + held + ' ms): ' + codes.join(' '));
  }
  await s.tap(PLAY);
  await s.waitFor('velorine.codes.indexOf(11) >= 0', 5000, 'code 11 from a fresh tap');
  await s.close();
});

test('a finger presses the button under it on every screen, at four phone and tablet shapes', async (s) => {
  // Its wins stay out of the other tests' store.
  await s.fresh();
  for (const shape of SHAPES) {
    const where = shape.width + 'x' + shape.height + '@' + shape.deviceScaleFactor;
    await s.open('', Object.assign({ hasTouch: true, isMobile: true }, shape));
    await untilScene(s, 'GameStart', where, 30000);
    const log = async () => {
      if (process.env.VERBOSE) console.log(where + ' ' + JSON.stringify(await s.buttons()));
    };
    await log();
    await pressEvery(s, where);
    await s.waitFor('velorine.levelsLoaded', 20000, 'the levels');
    await tapButton(s, 'start.play', where);
    await untilScene(s, 'SelectLevel', where);
    await log();
    await pressEvery(s, where);
    await tapButton(s, 'level1.btn', where);
    await untilScene(s, 'StoryShow', where);
    await log();
    await pressEvery(s, where);
    await tapButton(s, 'ok', where);
    await untilScene(s, 'LevelOne', where);
    await s.framesPass(30);
    await log();
    // The goal board, then the HUD once the overview zoom is over.
    await pressEvery(s, where);
    await tapButton(s, 'start.play', where);
    // The overview zoom there and back holds the HUD.
    await s.framesPass(420);
    await log();
    // Twice, then four times as fast.
    for (const fold of ['fold1', 'fold2']) {
      await tapButton(s, fold, where);
      await s.framesPass(10);
    }
    await pressEvery(s, where);
    await tapButton(s, 'pause.btn', where);
    await untilScene(s, 'Pause', where);
    await log();
    await pressEvery(s, where);
    await tapButton(s, 'pause.play', where);
    await untilScene(s, 'LevelOne', where);
    await tapButton(s, 'guideBtn', where);
    await untilScene(s, 'Guide', where);
    await log();
    await pressEvery(s, where);
    await tapButton(s, 'close', where);
    await untilScene(s, 'LevelOne', where);
    // The overlays at the end of a level: won, then lost in a fresh play.
    assert(await s.page.evaluate(() => Module._velorine_end_level(1)), where + ': no level to win');
    await untilScene(s, 'Success', where);
    await log();
    const replay = (await pressEvery(s, where)).find((b) => /replay/.test(b.name));
    assert(replay, where + ': no replay on the success overlay');
    await tapButton(s, replay.name, where);
    await untilScene(s, 'LevelOne', where);
    assert(await s.page.evaluate(() => Module._velorine_end_level(0)), where + ': no level to lose');
    await untilScene(s, 'Fail', where, 20000);
    await log();
    await pressEvery(s, where);
    // Every whole tap above was heard: play, level one, ok, the board, the
    // two speeds, pause, resume, the guide and its close, replay.
    const codes = (await s.codes()).filter((c) => [11, 101, 16, 17, 28, 29, 18, 19, 31, 32, 23].indexOf(c) >= 0);
    assert(codes.join(' ') === '11 101 16 17 28 29 18 19 31 32 23', where + ': codes ' + codes.join(' '));
    await s.close();
  }
});

// What a page downloaded before its first frame, in bytes as sent.
function bytesBeforeFirstFrame(page) {
  return page.evaluate(() => {
    let bytes = 0;
    for (const e of performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))) {
      if (e.responseEnd <= velorine.firstFrameMs) {
        bytes += e.transferSize || e.encodedBodySize || 0;
      }
    }
    return bytes;
  });
}

// Fast 4G as a phone meets it: 9 Mbit/s down, 40 ms each way.
const FAST_4G = { offline: false, latency: 40, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) };

test('a first start on fast 4G shows the start screen within 3 s, from at most 3 MB, all compressed', async (s) => {
  await s.fresh();
  const page = await s.open('', { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
    async (p, cdp) => {
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      await cdp.send('Network.emulateNetworkConditions', FAST_4G);
    });
  await s.waitFor('velorine.firstFrameMs !== null', 30000, 'the first frame');
  const ms = await page.evaluate(() => velorine.firstFrameMs);
  const bytes = await bytesBeforeFirstFrame(page);
  figures.fast4G = { bytesBeforeFirstFrame: bytes, navigationToFirstFrameMs: Math.round(ms) };
  const plain = await page.evaluate(() =>
    performance.getEntriesByType('resource')
      .filter((e) => /\.(wasm|data|js)$/.test(e.name) && e.encodedBodySize >= e.decodedBodySize && e.decodedBodySize > 4096)
      .map((e) => e.name)
  );
  assert(bytes <= 3e6, bytes + ' bytes before the first frame');
  assert(ms < 3000, 'first frame after ' + Math.round(ms) + ' ms');
  // Pictures and sounds are compressed already; the packages' other bytes
  // and the game are not, and go out gzip-encoded.
  assert(plain.length === 0 || plain.every((n) => /levels\.data$/.test(n)), 'sent as they are: ' + plain.join(' '));
  // The levels follow without being asked for.
  await s.waitFor('velorine.levelsLoaded', 60000, 'the levels after the first frame');
});

test('a normal start is quiet: no error or warning on the console, and the page icon is the game\'s', async (s) => {
  await s.fresh();
  const page = await s.open();
  await s.waitFor('velorine.firstFrameMs !== null && velorine.levelsLoaded', 30000, 'the start screen and the levels');
  await sleep(1000);
  // Chromium's own notice about SDL's sound node is not the page's.
  const loud = s.messages.filter((m) => (m.type === 'error' || m.type === 'warn' || m.type === 'warning') &&
    !/ScriptProcessorNode/.test(m.text));
  assert(loud.length === 0, 'console: ' + JSON.stringify(loud));
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="icon"]');
    const r = await fetch(link.href);
    return [link.getAttribute('href'), r.status, r.headers.get('Content-Type')];
  });
  assert(icon[0] !== 'data:,' && icon[1] === 200 && /image\//.test(icon[2]), 'icon ' + icon.join(' '));
});

test('the full-screen button sits in the bar beside the picture, or fades off it', async (s) => {
  for (const shape of [{ width: 844, height: 390 }, { width: 1024, height: 768 }, { width: 800, height: 480 }]) {
    const page = await s.open('', Object.assign({ hasTouch: true }, shape));
    await s.waitFor('velorine.firstFrameMs !== null', 30000, 'the first frame');
    const over = async () => page.evaluate(() => {
      const b = document.getElementById('fullscreen').getBoundingClientRect();
      const scale = Math.min(innerWidth / 800, innerHeight / 480);
      const left = (innerWidth - 800 * scale) / 2;
      const top = (innerHeight - 480 * scale) / 2;
      const style = getComputedStyle(document.getElementById('fullscreen'));
      const overlaps = b.right > left && b.left < left + 800 * scale && b.bottom > top && b.top < top + 480 * scale;
      const hit = document.elementFromPoint(b.left + 2, b.bottom - 2);
      const button = document.getElementById('fullscreen');
      return { overlaps, gone: style.opacity === '0' && style.pointerEvents === 'none',
        finger: b.width >= 44 && b.height >= 44 && (hit === button || button.contains(hit)) };
    });
    let where = await over();
    // A finger's size, to its corners, wherever it is shown.
    assert(where.gone || where.finger, shape.width + 'x' + shape.height + ': the button is smaller than a finger');
    if (where.overlaps) {
      // Only for the first seconds.
      await sleep(5000);
      where = await over();
      assert(where.gone, shape.width + 'x' + shape.height + ': the button stays over the picture');
    }
    await s.close();
  }
});

test('a file that cannot be loaded shows what failed and a retry that then starts the game', async (s) => {
  for (const file of ['page.js', 'velorine.wasm', 'velorine.js', 'start.data', 'start.js', 'levels.data', 'levels.js']) {
    await s.fresh();
    serverRef.gone.add(file);
    const page = await s.open();
    await s.waitFor('velorine.loadError', 30000, 'the error screen for a missing ' + file);
    const shown = await page.evaluate(() => {
      const box = document.getElementById('failed');
      return [getComputedStyle(box).display, box.textContent, document.getElementById('status').textContent];
    });
    assert(shown[0] !== 'none' && shown[1].indexOf(file) >= 0 && /try again/i.test(shown[1]), file + ': ' + shown.join(' | '));
    assert(!/\.\.\./.test(shown[2]), file + ': status reads ' + shown[2]);
    serverRef.gone.delete(file);
    await page.click('#failed button');
    await s.waitFor('velorine.firstFrameMs !== null && velorine.levelsLoaded && !velorine.loadError', 30000, 'the game after retrying ' + file);
    await s.closeAll();
  }
  // A download cut off half way is as clear.
  await s.fresh();
  await s.open('', undefined, async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (r) => (/start\.data$/.test(r.url()) ? r.abort('connectionreset') : r.continue()));
  });
  await s.waitFor('velorine.loadError', 30000, 'the error screen for an aborted start.data');
});

test('play tapped before the levels are here shows at once that it was heard, then opens the book', async (s) => {
  await s.fresh();
  const page = await s.open('', undefined, async (p) => {
    await p.setRequestInterception(true);
    p.on('request', (r) => {
      if (/levels\.data$/.test(r.url())) {
        setTimeout(() => r.continue(), 3000);
      } else {
        r.continue();
      }
    });
  });
  await untilScene(s, 'GameStart', 'slow levels', 30000);
  assert(!(await page.evaluate(() => velorine.levelsLoaded)), 'the levels came too soon for this test');
  await s.tap(PLAY);
  await sleep(150);
  const waiting = await page.evaluate(() => getComputedStyle(document.getElementById('waiting')).display);
  assert(waiting !== 'none', 'nothing shows that play was tapped');
  // The finger has long lifted: the button itself stays down until the book opens.
  for (const after of [150, 1500]) {
    await sleep(after);
    const play = (await s.buttons()).buttons.find((b) => b.name === 'start.play');
    assert(play && play.selected, 'play is not shown pressed ' + after + ' ms after the tap');
  }
  await s.waitFor('velorine.codes.indexOf(10001) >= 0', 20000, 'the book once the levels came');
  assert((await page.evaluate(() => getComputedStyle(document.getElementById('waiting')).display)) === 'none', 'the progress stays');
});

// The game by the keyboard alone, as tests/play/level1_win_keys.play on the
// desktop: into level one, a walk and a pick-up, the pause board and its
// sound switch, and full screen keeping Escape for itself.
const buttonShown = (name) =>
  'JSON.parse(Module.UTF8ToString(Module._velorine_buttons())).buttons.some((b) => b.name === ' + JSON.stringify(name) + ')';
async function focusNow(s) {
  return s.page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._velorine_focus())));
}
async function press(s, key, times = 1) {
  for (let i = 0; i < times; i++) {
    await s.page.keyboard.press(key);
    await s.framesPass(2);
  }
}
async function expectFocus(s, name, where) {
  const f = await focusNow(s);
  assert(f.focus === name, where + ': the focus is on "' + f.focus + '", not ' + name);
}
// She has stopped walking.
async function settle(s, where) {
  await s.framesPass(5);
  await s.waitFor('JSON.parse(Module.UTF8ToString(Module._velorine_focus())).state === 100', 15000, where + ': her standing still');
}

test('the keys alone lead into level one, walk her, pick up, pause and go full screen', async (s) => {
  const page = await s.open();
  await untilScene(s, 'GameStart', 'keys');
  await s.waitFor('velorine.levelsLoaded', 30000, 'the levels');
  const before = await s.shot();
  await press(s, 'Tab');
  await expectFocus(s, 'start.play', 'start screen');
  // The ring is drawn where the focus is.
  const after = await s.shot();
  let changed = 0;
  for (let i = 0; i < before.pixels.length; i += 4) {
    changed += before.pixels[i] !== after.pixels[i] ? 1 : 0;
  }
  assert(changed > 200, 'no focus ring drawn (' + changed + ' pixels changed)');
  await press(s, 'Enter');
  await untilScene(s, 'SelectLevel', 'keys');
  await press(s, 'Tab', 2);
  await expectFocus(s, 'level1.btn', 'book');
  await press(s, 'Space');
  await untilScene(s, 'StoryShow', 'keys');
  await press(s, 'Tab');
  await press(s, 'Enter');
  await untilScene(s, 'LevelOne', 'keys', 15000);
  await page.keyboard.down('Shift');
  await press(s, 'Tab');
  await page.keyboard.up('Shift');
  await expectFocus(s, 'start.play', 'goal board');
  await press(s, 'Enter');
  await s.framesPass(420);
  // A stride right brings the fishing rod into reach.
  await press(s, 'ArrowRight');
  await settle(s, 'the walk right');
  await page.keyboard.down('Shift');
  await press(s, 'Tab', 2);
  await page.keyboard.up('Shift');
  await expectFocus(s, 'fishingRod.btn', 'level one');
  await press(s, 'Enter');
  await settle(s, 'the fishing rod');
  let names = (await s.buttons()).buttons.map((b) => b.name);
  assert(names.indexOf('fishingRod.btn') < 0, 'the fishing rod is still there: ' + names.join(' '));

  // Escape pauses, M flips the board's sound switch, Escape plays on.
  const codes = (await s.codes()).length;
  await press(s, 'Escape');
  await s.waitFor(buttonShown('pause.play'), 5000, 'Escape pausing');
  // A fresh store has no file until the first save.
  const sound = () =>
    page.evaluate(() => {
      const path = '/store/UserDefault.txt';
      return FS.analyzePath(path).exists ? FS.readFile(path, { encoding: 'utf8' }).match(/have\w+=\S+/g) : null;
    });
  const soundBefore = JSON.stringify(await sound());
  await press(s, 'm');
  await s.framesPass(5);
  assert(JSON.stringify(await sound()) !== soundBefore, 'M left the sound setting ' + soundBefore);
  await press(s, 'Escape');
  await s.waitFor(buttonShown('pause.btn'), 5000, 'Escape playing on');

  // In full screen Escape is the browser's way out: the game does not also
  // pause. Backspace is the game's Escape there.
  await press(s, 'F11');
  await s.waitFor('document.fullscreenElement !== null', 5000, 'full screen by F11');
  await press(s, 'Escape');
  await s.framesPass(20);
  names = (await s.buttons()).buttons.map((b) => b.name);
  assert(names.indexOf('pause.play') < 0, 'Escape in full screen paused the game');
  await press(s, 'Backspace');
  await s.waitFor(buttonShown('pause.play'), 5000, 'Backspace pausing');
  await press(s, 'F11');
  await s.waitFor('document.fullscreenElement === null', 5000, 'full screen left by F11');
  // Each key sent what its tap sends: pause, the sound off, play on, and
  // pause again by Backspace, with nothing from Escape in full screen.
  const sent = (await s.codes()).slice(codes).join(' ');
  assert(sent === '18 2 10002 22 19 10051 18 2 10002', 'the keys sent ' + sent);
});

// A controller through the browser's Gamepad API, as SDL reads it: a pad of
// the standard layout the page may poll, its buttons set by the test.
async function withPad(page) {
  await page.evaluateOnNewDocument(() => {
    const buttons = [];
    for (let i = 0; i < 17; i++) {
      buttons.push({ pressed: false, touched: false, value: 0 });
    }
    const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
      timestamp: 1, axes: [0, 0, 0, 0], buttons };
    navigator.getGamepads = () => [pad];
    window.testPad = (i, down) => {
      pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    };
    window.testStick = (axis, value) => {
      pad.axes[axis] = value;
      pad.timestamp++;
    };
  });
}
test('a controller moves the focus by d-pad and stick, presses with A, goes back with B, pauses with Start', async (s) => {
  let page = await s.open('', undefined, withPad);
  await untilScene(s, 'GameStart', 'pad');
  await s.waitFor('velorine.levelsLoaded', 30000, 'the levels');
  const padPress = async (i) => {
    await page.evaluate((i) => window.testPad(i, true), i);
    await s.framesPass(3);
    await page.evaluate((i) => window.testPad(i, false), i);
    await s.framesPass(3);
  };
  const DPAD_DOWN = 13;
  const A = 0;
  const B = 1;
  await padPress(DPAD_DOWN);
  await expectFocus(s, 'start.play', 'the d-pad');
  await padPress(A);
  await untilScene(s, 'SelectLevel', 'A on play');
  await padPress(B);
  await untilScene(s, 'GameStart', 'B in the book');
  await s.close();

  // The left stick steps as the d-pad does, once per tip: a light touch
  // does not step, and held over it steps no further. (The tips stop short
  // of the end: SDL takes an axis whose first reading is fully over for a
  // pad that rests there, while a real stick passes the values between.)
  page = await s.open('', undefined, withPad);
  await untilScene(s, 'GameStart', 'stick');
  const tip = async (axis, value) => {
    await page.evaluate((a, v) => window.testStick(a, v), axis, value);
    await s.framesPass(6);
  };
  const STICK_X = 0;
  const STICK_Y = 1;
  const none = (await focusNow(s)).focus;
  await tip(STICK_Y, 0.2);
  await expectFocus(s, none, 'a light touch on the stick');
  await tip(STICK_Y, 0.8);
  await tip(STICK_Y, 0.95);
  await tip(STICK_Y, 0);
  await expectFocus(s, 'start.play', 'the stick tipped down and held');
  await tip(STICK_X, 0.9);
  await tip(STICK_X, 0);
  const right = (await focusNow(s)).focus;
  await tip(STICK_X, 0.9);
  await tip(STICK_X, 0);
  const further = (await focusNow(s)).focus;
  await tip(STICK_X, -0.9);
  await tip(STICK_X, 0);
  await expectFocus(s, right, 'the stick tipped back left from ' + further);
  assert(right !== 'start.play' && further !== right, 'the stick tipped right went ' + right + ', then ' + further);

  // Into level one; Start there pauses, and again plays on.
  await tapButton(s, 'start.play', 'pad');
  await untilScene(s, 'SelectLevel', 'pad');
  await tapButton(s, 'level1.btn', 'pad');
  await untilScene(s, 'StoryShow', 'pad');
  await tapButton(s, 'ok', 'pad');
  await untilScene(s, 'LevelOne', 'pad');
  await tapButton(s, 'start.play', 'pad goal board');
  await s.waitFor(buttonShown('pause.btn'), 10000, 'level one under way');
  const START = 9;
  await padPress(START);
  await s.waitFor(buttonShown('pause.play'), 5000, 'Start pausing');
  await padPress(START);
  await s.waitFor(buttonShown('pause.btn') + ' && !(' + buttonShown('pause.play') + ')', 5000, 'Start playing on');
});

test('installable, and a second start works offline; a new version replaces the old cache', async (s) => {
  await s.fresh();
  let page = await s.open();
  await s.waitFor('velorine.levelsLoaded && velorine.offlineReady', 30000, 'the levels and the service worker');
  const version = await page.evaluate(() => velorine.offlineReady);
  await s.waitFor('navigator.serviceWorker.controller !== null || true', 1000);
  // The test's own context is an incognito one, which Chromium never
  // installs from; every other reason counts.
  const install = (await s.cdp.send('Page.getInstallabilityErrors')).installabilityErrors.filter(
    (e) => e.errorId !== 'in-incognito'
  );
  assert(install.length === 0, 'installability: ' + JSON.stringify(install));
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert(manifest.display === 'fullscreen' && manifest.orientation === 'landscape' && manifest.name === 'Velorine' &&
    manifest.icons.some((i) => i.sizes === '512x512'), 'manifest ' + JSON.stringify(manifest));
  await s.close();

  // No network at all: everything from the worker's cache.
  serverRef.down = true;
  try {
    page = await s.open();
    await s.waitFor('velorine.firstFrameMs !== null && velorine.levelsLoaded', 30000, 'an offline start');
    await s.tap(PLAY);
    await s.waitFor('velorine.codes.indexOf(10001) >= 0', 10000, 'the book offline');
    await s.close();
  } finally {
    serverRef.down = false;
  }

  // A new build: another worker and page. The start after it installs uses it.
  serverRef.override = (name, body) => {
    if (name === '/sw.js') {
      return body.toString().replace(/var VERSION = '[^']*'/, "var VERSION = 'next'");
    }
    if (name === '/index.html') {
      return body.toString().replace(/"version": "[^"]*"/, '"version": "next"');
    }
    return null;
  };
  try {
    for (let i = 0; i < 3; i++) {
      page = await s.open();
      await s.waitFor('velorine.firstFrameMs !== null', 30000, 'a start after the update');
      const now = await page.evaluate(() => window.velorineSite.version);
      if (now === 'next') {
        break;
      }
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update()));
      await sleep(1500);
      await s.close();
    }
    const after = await page.evaluate(async () => [window.velorineSite.version, await caches.keys()]);
    assert(after[0] === 'next', 'still version ' + after[0] + ' (was ' + version + ')');
    assert(after[1].length === 1 && after[1][0] === 'velorine-next', 'caches ' + after[1].join(' '));
  } finally {
    serverRef.override = null;
  }
});

test('two tabs: the second says its changes are not kept, and the first one\'s win survives', async (s) => {
  await s.fresh();
  const a = new Session(s.browser, s.base);
  a.context = s.context;
  const pageA = await a.open();
  await untilScene(a, 'GameStart', 'tab A', 30000);
  await pageA.evaluate(() => new Promise((r) => { FS.writeFile('/store/UserDefault.txt', ''); FS.syncfs(false, r); }));
  await pageA.reload({ waitUntil: 'load' });
  await untilScene(a, 'GameStart', 'tab A again', 30000);
  const b = new Session(s.browser, s.base);
  b.context = s.context;
  const pageB = await b.open();
  await untilScene(b, 'GameStart', 'tab B', 30000);
  assert((await pageA.evaluate(() => velorine.storeOwner())) === true, 'tab A does not own the store');
  assert((await pageB.evaluate(() => velorine.storeOwner())) === false, 'tab B owns the store too');
  assert((await pageB.evaluate(() => getComputedStyle(document.getElementById('elsewhere')).display)) !== 'none', 'tab B says nothing');
  // A wins level one.
  await pageA.bringToFront();
  await a.tap(PLAY);
  await untilScene(a, 'SelectLevel', 'tab A');
  await tapButton(a, 'level1.btn', 'tab A');
  await untilScene(a, 'StoryShow', 'tab A');
  await tapButton(a, 'ok', 'tab A');
  await untilScene(a, 'LevelOne', 'tab A');
  await pageA.evaluate(() => Module._velorine_end_level(1));
  await a.waitFor('velorine.storeSyncs > 0 && !velorine.storeSyncing()', 10000, 'tab A writing its win');
  // B, still on the start screen with its old copy, flips the sound.
  await pageB.bringToFront();
  await sleep(300);
  await tapButton(b, 'start.sound', 'tab B');
  await b.waitFor('velorine.storeSkipped > 0', 5000, 'tab B holding its write back');
  await a.close();
  await b.close();
  const c = new Session(s.browser, s.base);
  c.context = s.context;
  const pageC = await c.open();
  await untilScene(c, 'GameStart', 'after both', 30000);
  const text = await pageC.evaluate(() => FS.readFile('/store/UserDefault.txt', { encoding: 'utf8' }));
  assert(/limitLevel=int:2/.test(text), 'the store reads: ' + text);
  await c.close();
});

test('the site\'s data cleared in the middle of a level: the next save opens the store again', async (s) => {
  await s.fresh();
  const page = await s.open();
  await untilScene(s, 'GameStart', 'start', 30000);
  await s.tap(PLAY);
  await untilScene(s, 'SelectLevel', 'book');
  await tapButton(s, 'level1.btn', 'book');
  await untilScene(s, 'StoryShow', 'story');
  await tapButton(s, 'ok', 'story');
  await untilScene(s, 'LevelOne', 'level');
  const origin = new URL(s.base).origin;
  await s.cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
  await sleep(300);
  const before = await page.evaluate(() => velorine.storeSyncs);
  await page.evaluate(() => Module._velorine_end_level(1));
  await s.waitFor('velorine.storeSyncs > ' + before + ' && !velorine.storeSyncing()', 10000, 'the win written');
  const errors = s.messages.filter((m) => m.type === 'error');
  assert(errors.length === 0, 'errors: ' + JSON.stringify(errors));
  await s.close();
  const again = await s.open();
  await untilScene(s, 'GameStart', 'after the reload', 30000);
  const text = await again.evaluate(() => FS.readFile('/store/UserDefault.txt', { encoding: 'utf8' }));
  assert(/limitLevel=int:2/.test(text), 'the store reads: ' + text);
});

test('a play script in the address plays in the page: level one is won', async (s) => {
  await s.open('?script=level1_win.play');
  await s.waitFor('window.velorineScriptStatus !== undefined', 120000, 'the script to finish');
  if (process.env.VERBOSE) console.log(s.console.join('\n'));
  const lines = s.console.filter((l) => l.startsWith('result:'));
  assert(lines.length === 1 && lines[0] === 'result: won 1', 'result lines: ' + JSON.stringify(lines));
  const status = await s.page.evaluate(() => window.velorineScriptStatus);
  assert(status === 0, 'script status ' + status + '\n' + s.console.slice(-20).join('\n'));
  await s.close();
});

// Every win script, those that start from a store fixture too (the test
// package carries both), plays through in the page as on the desktop.
const WIN_SCRIPTS = [
  ['level1_win.play', 1], ['level1_win_speed4.play', 1], ['level1_win_keys.play', 1], ['level2_win.play', 2], ['level3_win.play', 3],
  ['level4_win.play', 4], ['level4_win_speed4.play', 4], ['level5_win.play', 5], ['level6_win.play', 6],
  ['level7_win.play', 7], ['level8_win.play', 8],
];
test('every win script plays in the page and wins its level', async (s) => {
  const failures = [];
  for (const [script, level] of WIN_SCRIPTS) {
    await s.open('?script=' + script);
    await s.waitFor('window.velorineScriptStatus !== undefined', 120000, script + ' to finish');
    const lines = s.console.filter((l) => l.startsWith('result:'));
    const status = await s.page.evaluate(() => window.velorineScriptStatus);
    if (status !== 0 || lines.join() !== 'result: won ' + level) {
      failures.push(script + ': status ' + status + ', ' + JSON.stringify(lines) + '\n  ' + s.console.slice(-6).join('\n  '));
    }
    await s.close();
  }
  assert(failures.length === 0, failures.join('\n'));
});

// Intervals between animation frames while a level plays, at the phone's
// own speed and with the processor slowed four times (a mid-range phone).
async function frameIntervals(s, ms) {
  return s.page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        const out = [];
        let last = null;
        const end = performance.now() + ms;
        function tick(now) {
          if (last !== null) {
            out.push(now - last);
          }
          last = now;
          if (now < end) {
            next(tick);
          } else {
            resolve(out);
          }
        }
        const next = window.plainAnimationFrame || requestAnimationFrame;
        next(tick);
      }),
    ms
  );
}
function percentiles(list) {
  const sorted = list.slice().sort((a, b) => a - b);
  const at = (q) => +sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(1);
  return { frames: sorted.length, p50: at(0.5), p95: at(0.95), p99: at(0.99), over33ms: sorted.filter((x) => x > 33.4).length };
}

test('frame intervals in levels one and eight at full speed and with the processor slowed four times', async (s) => {
  await s.fresh();
  figures.frameIntervalsMs = {};
  for (const level of [1, 8]) {
    const shape = process.env.VELORINE_FRAME_SHAPE ? JSON.parse(process.env.VELORINE_FRAME_SHAPE) : SHAPES[0];
    // How long each animation frame's work takes on the page's own thread
    // (the game's step and its drawing calls); the rest of an interval is
    // the browser's: waiting, compositing, rasterising the canvas.
    const page = await s.open('', Object.assign({ hasTouch: true, isMobile: true }, shape), (p) =>
      p.evaluateOnNewDocument(() => {
        window.frameWork = [];
        const raf = window.requestAnimationFrame.bind(window);
        // The measuring itself is not the game's work.
        window.plainAnimationFrame = raf;
        // Nor is the page's watch of the pace.
        window.requestAnimationFrame = (fn) =>
          fn.name === 'paceTick'
            ? raf(fn)
            : raf((t) => {
                const t0 = performance.now();
                fn(t);
                window.frameWork.push(performance.now() - t0);
              });
      })
    );
    await untilScene(s, 'GameStart', 'level ' + level, 30000);
    if (level === 8) {
      await page.evaluate(() => new Promise((r) => {
        FS.writeFile('/store/UserDefault.txt', 'velorine-store 1\nlimitLevel=int:8\nend\n');
        FS.syncfs(false, r);
      }));
      await page.reload({ waitUntil: 'load' });
      await untilScene(s, 'GameStart', 'level 8 open', 30000);
    }
    await s.waitFor('velorine.levelsLoaded', 30000, 'the levels');
    await tapButton(s, 'start.play', 'frames');
    await untilScene(s, 'SelectLevel', 'frames');
    // Level eight is on the book's last page.
    while (!(await s.buttons()).buttons.some((b) => b.name === 'level' + level + '.btn')) {
      await tapButton(s, 'flip.right', 'frames');
      await s.framesPass(60);
    }
    await tapButton(s, 'level' + level + '.btn', 'frames');
    await untilScene(s, 'StoryShow', 'frames');
    await tapButton(s, 'ok', 'frames');
    const name = level === 1 ? 'LevelOne' : 'LevelEight';
    await untilScene(s, name, 'frames');
    await tapButton(s, 'start.play', 'frames');
    await s.framesPass(60);
    const row = {};
    for (const rate of [1, 4]) {
      await s.cdp.send('Emulation.setCPUThrottlingRate', { rate });
      await sleep(500);
      await page.evaluate(() => (window.frameWork.length = 0));
      row[rate + 'x'] = percentiles(await frameIntervals(s, 4000));
      row[rate + 'x'].gameWorkMs = percentiles(await page.evaluate(() => window.frameWork));
      // The ratio the canvas was drawn at by the end (it steps down where frames come late).
      row[rate + 'x'].pixelRatio = await page.evaluate(() => velorine.pixelRatio());
    }
    await s.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    figures.frameIntervalsMs['level' + level] = row;
    await s.close();
  }
});

test('frames coming late step the canvas down from the full pixel ratio, and touches still land', async (s) => {
  const page = await s.open('', { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await untilScene(s, 'GameStart', 'late frames');
  await s.waitFor('velorine.levelsLoaded', 30000, 'the levels');
  const backing = () =>
    page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, velorine.pixelRatio()];
    });
  let now = await backing();
  assert(now.join() === '2532,1170,3', 'the canvas starts at ' + now.join(' '));
  // Something else on the page's thread takes 45 ms of every frame.
  await page.evaluate(() => {
    window.hogging = true;
    const hog = () => {
      const until = performance.now() + 45;
      while (performance.now() < until) {}
      if (window.hogging) {
        requestAnimationFrame(hog);
      }
    };
    requestAnimationFrame(hog);
  });
  await s.waitFor('velorine.pixelRatio() === 1', 60000, 'the ratio stepping down to 1');
  await page.evaluate(() => (window.hogging = false));
  await sleep(300);
  now = await backing();
  assert(now.join() === '844,390,1', 'the canvas is ' + now.join(' ') + ' at the lowest ratio');
  // It never goes back up, nor below 1.
  await sleep(2000);
  assert((await backing()).join() === '844,390,1', 'the ratio moved again: ' + (await backing()).join(' '));
  await s.tap(PLAY);
  await s.waitFor('velorine.codes.indexOf(10001) >= 0', 10000, 'the book from a tap at ratio 1');
});

test('a screen of ratio 3 gets the 2x art after the first frame, a level\'s once it is chosen; ratio 1 none', async (s) => {
  await s.fresh();
  const page = await s.open('', { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await untilScene(s, 'GameStart', '2x art');
  await s.waitFor('velorine.art2x.loaded["art2x-start"] && velorine.art2x.loaded["art2x-play"]', 60000, 'the shared 2x art');
  const has = (file) => page.evaluate((f) => FS.analyzePath(f).exists, file);
  assert(await has('/assets/publicres@2x.png'), 'no 2x sheet after art2x-start');
  assert(!(await has('/assets/level1/bkg1@2x.png')) && !(await page.evaluate(() => velorine.art2x.loaded['art2x-level1'])),
    'level one\'s 2x art came before level one was chosen');
  await tapButton(s, 'start.play', '2x art');
  await untilScene(s, 'SelectLevel', '2x art');
  await tapButton(s, 'level1.btn', '2x art');
  await untilScene(s, 'StoryShow', '2x art');
  await s.waitFor('velorine.art2x.loaded["art2x-level1"]', 60000, 'level one\'s 2x art');
  const from = s.console.length;
  await tapButton(s, 'ok', '2x art');
  await untilScene(s, 'LevelOne', '2x art', 15000);
  // Every picture of the level had its twin: the game says when it shows a 1x one.
  assert(s.console.some((l) => /window: drawable 2532x1170, 2x art/.test(l)), 'the game did not choose the 2x art: ' + s.console.filter((l) => /window|art/.test(l)).slice(0, 5).join(' | '));
  await page.evaluate(() => velorine.sumUpSoftArt());
  const soft = s.console.slice(from).filter((l) => /art: .*level1\//.test(l));
  assert(soft.length === 0, 'level one shows 1x art: ' + soft.slice(0, 3).join(' | '));
  await s.closeAll();

  // A screen the 1x art fills sharply fetches none of it.
  await s.fresh();
  const plain = await s.open('', { width: 800, height: 480, deviceScaleFactor: 1, hasTouch: true });
  await s.waitFor('velorine.levelsLoaded', 30000, 'the levels at ratio 1');
  await sleep(1500);
  const fetched = await plain.evaluate(() =>
    performance.getEntriesByType('resource').map((e) => e.name).filter((n) => /art2x-/.test(n)));
  assert(fetched.length === 0, 'ratio 1 fetched ' + fetched.join(' '));
});

test('a second start reads the kept 2x art of the start screen before its first frame', async (s) => {
  await s.fresh();
  const phone = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
  let page = await s.open('', phone);
  await s.waitFor('velorine.firstFrameMs !== null', 30000, 'the first frame');
  const before = await page.evaluate(() =>
    performance.getEntriesByType('resource').filter((e) => /art2x-/.test(e.name) && e.responseEnd <= velorine.firstFrameMs).length);
  assert(before === 0 && !(await page.evaluate(() => velorine.art2xAtStart)), 'a first start waited for the 2x art');
  await s.waitFor('velorine.art2x.loaded["art2x-start"] && velorine.offlineReady', 60000, 'the 2x art and the service worker');
  await s.waitFor('caches.open("velorine-" + window.velorineSite.version).then((c) => c.match("art2x-start.data")).then((r) => (window.kept = !!r)) && window.kept',
    10000, 'the worker keeping art2x-start');
  await page.evaluate(() => velorine.sumUpSoftArt());
  // The 1x pictures of the start screen in one line, not one line each.
  const lines = s.console.filter((l) => /art: .*1x/.test(l));
  assert(lines.length === 1 && /art: \d+ pictures shown at 1x, no @2x twin here yet: .*ui\/start_bkg\.png/.test(lines[0]),
    'the 1x pictures were told as ' + JSON.stringify(lines));
  await s.close();

  page = await s.open('', phone);
  await s.waitFor('velorine.firstFrameMs !== null', 30000, 'the second first frame');
  assert(await page.evaluate(() => velorine.art2xAtStart === true), 'the kept 2x art waited for the first frame');
  await sleep(1500);
  await page.evaluate(() => velorine.sumUpSoftArt());
  const soft = s.console.filter((l) => /start_bkg|title_en|uires/.test(l));
  assert(soft.length === 0, 'the start screen is drawn at 1x: ' + soft.join(' | '));
});

test('progress survives a reload: level two stays open', async (s) => {
  // Level one won by its script, with the page's own store.
  const page = await s.open('?script=level1_win.play&store=keep');
  await s.waitFor('window.velorineScriptStatus !== undefined', 120000, 'the script to finish');
  assert((await page.evaluate(() => window.velorineScriptStatus)) === 0, 'the script failed');
  await s.waitFor('velorine.storeSyncs > 0 && !velorine.storeSyncing()', 10000, 'the store written to IndexedDB');
  await s.close();

  const again = await s.open();
  await s.waitFor('velorine.codes.indexOf(10000) >= 0', 20000, 'the start screen');
  const text = await again.evaluate(() => FS.readFile('/store/UserDefault.txt', { encoding: 'utf8' }));
  assert(/limitLevel=int:2/.test(text), 'the store reads: ' + text);
  await sleep(300);
  await s.tap(PLAY);
  await s.waitFor('velorine.codes.indexOf(10001) >= 0', 10000, 'the book');
  await sleep(300);
  await s.tap(BOOK_LEVEL_TWO);
  await s.waitFor('velorine.codes.indexOf(102) >= 0', 5000, 'level two chosen (102)');
  await s.close();
});

test('a damaged store reads as defaults: level two is locked again, level one plays', async (s) => {
  const page = await s.open();
  await s.waitFor('velorine.codes.indexOf(10000) >= 0', 20000, 'the start screen');
  await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        FS.writeFile('/store/UserDefault.txt', '\x00\x01 not a store at all \xff');
        FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
      })
  );
  await s.close();
  await s.open();
  await s.waitFor('velorine.codes.indexOf(10000) >= 0', 20000, 'the start screen after the damage');
  await sleep(300);
  await s.tap(PLAY);
  await s.waitFor('velorine.codes.indexOf(10001) >= 0', 10000, 'the book');
  await sleep(300);
  await s.tap(BOOK_LEVEL_TWO);
  await sleep(800);
  assert((await s.codes()).indexOf(102) < 0, 'level two opened from a damaged store');
  await s.tap(BOOK_LEVEL_ONE);
  await s.waitFor('velorine.codes.indexOf(101) >= 0', 5000, 'level one chosen (101)');
  await s.close();
});

// CSV rows of Google Benchmark: name -> nanoseconds of real time per
// iteration, the best of the repetitions (the machine may be busy with other
// work; the best run is the one least disturbed by it).
const BENCHMARK_ARGS = ['--benchmark_filter=BM_LevelOneStep', '--benchmark_format=csv',
  '--benchmark_min_time=0.3', '--benchmark_repetitions=5'];
function benchmarkRows(lines) {
  const rows = {};
  const scale = { ns: 1, us: 1e3, ms: 1e6, s: 1e9 };
  for (const line of lines) {
    const f = line.split(',');
    const name = f[0].replace(/"/g, '');
    if (f.length >= 5 && /^BM_/.test(name) && !/_(mean|median|stddev|cv)$/.test(name)) {
      const ns = parseFloat(f[2]) * (scale[f[4]] || 1);
      rows[name] = name in rows ? Math.min(rows[name], ns) : ns;
    }
  }
  return rows;
}

if (benchDir && nativeBench) {
  test('the level-one step in wasm against native', async (s) => {
    const { execFileSync } = require('child_process');
    const native = benchmarkRows(
      execFileSync(nativeBench, BENCHMARK_ARGS, {
        env: Object.assign({}, process.env, { SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }),
        stdio: ['ignore', 'pipe', 'ignore'],
      })
        .toString()
        .split('\n')
    );
    await s.open('bench/?' + encodeURIComponent(JSON.stringify(BENCHMARK_ARGS)));
    await s.waitFor('window.benchmarkStatus !== undefined', 300000, 'the wasm benchmark');
    const wasm = benchmarkRows(s.console);
    const names = Object.keys(native);
    assert(names.length > 0 && names.every((n) => wasm[n] > 0), 'rows: native ' + JSON.stringify(native) + ' wasm ' + JSON.stringify(wasm));
    figures.levelOneStep = {};
    for (const n of names) {
      figures.levelOneStep[n] = {
        nativeNs: Math.round(native[n]),
        wasmNs: Math.round(wasm[n]),
        ratio: +(wasm[n] / native[n]).toFixed(2),
      };
    }
    await s.close();
  });
}

(async () => {
  const server = await serve([site, path.join(path.dirname(site), 'site-tests')], benchDir);
  serverRef = server;
  const base = 'http://127.0.0.1:' + server.address().port + '/';
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--mute-audio'],
  });
  let failed = 0;
  let ran = 0;
  const start = Date.now();
  for (const t of tests) {
    if (only && t.name.indexOf(only) < 0) {
      continue;
    }
    ran++;
    const s = new Session(browser, base);
    const t0 = Date.now();
    try {
      await t.fn(s);
      await s.closeAll();
      console.log('PASS ' + t.name + ' (' + (Date.now() - t0) + ' ms)');
    } catch (e) {
      failed++;
      console.log('FAIL ' + t.name + ': ' + e.message);
      await s.closeAll().catch(() => {});
    }
  }
  await browser.close();
  server.close();
  if (figuresFile) {
    fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
  }
  console.log('figures: ' + JSON.stringify(figures));
  console.log('browser tests: ' + (ran - failed) + ' of ' + ran + ' passed in ' + Math.round((Date.now() - start) / 1000) + ' s');
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.log('FAIL ' + e.stack);
  process.exit(1);
});
