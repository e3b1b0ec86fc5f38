'use strict';
// A phone in headless Chromium for playing by hand: touch events only, at a
// phone's size and pixel ratio, driven one step at a time over a local
// socket, each step's picture written at the phone's CSS size.
//
//   cd build-web/browser-test      (puppeteer-core is installed there)
//   node ../../tests/web/phone.js SOCKET URL OUT_DIR
//   curl --unix-socket SOCKET 'http://x/open?w=844&h=390&r=3'     also keep=1 (same cache), q=?lang=zh
//   curl --unix-socket SOCKET 'http://x/tap?x=422&y=268'          CSS px of the page
//   curl --unix-socket SOCKET 'http://x/drag?x1=600&y1=200&x2=250&y2=200&ms=500'
//   curl --unix-socket SOCKET 'http://x/shot?name=start'          full=1: at the device's pixels
//   ... wait?ms=, viewport?w=&h= (turn the phone), log, gaps (frame intervals,
//   page scrolling), press?x=&y= and buttons (what a finger there holds), quit
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require(require.resolve('puppeteer-core', { paths: [process.cwd()] }));
const sock = process.argv[2];
const base = process.argv[3];
const out = process.argv[4];
fs.mkdirSync(out, { recursive: true });
let browser, context, page, cdp;
let log = [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function open(q) {
  const w = +q.get('w') || 844, h = +q.get('h') || 390, r = +q.get('r') || 3;
  if (page) await page.close();
  if (!q.get('keep') || !context) {
    if (context) await context.close();
    context = await browser.createBrowserContext();
  }
  page = await context.newPage();
  log = [];
  page.on('console', (m) => log.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.setViewport({ width: w, height: h, deviceScaleFactor: r, hasTouch: true, isMobile: true });
  await page.evaluateOnNewDocument(() => {
    window.__gaps = [];
    let last = null;
    function tick(now) {
      if (last !== null) window.__gaps.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
    window.__scrolls = 0;
    addEventListener('scroll', () => window.__scrolls++, true);
  });
  cdp = await page.createCDPSession();
  await page.goto(base + (q.get('q') || ''), { waitUntil: 'load' });
  return 'opened ' + w + 'x' + h + '@' + r;
}
async function touch(type, pts) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: pts });
}
async function tap(q) {
  const x = +q.get('x'), y = +q.get('y');
  await touch('touchStart', [{ x, y, id: 1, radiusX: 10, radiusY: 10 }]);
  await sleep(+q.get('ms') || 90);
  await touch('touchEnd', []);
  return 'tap ' + x + ',' + y;
}
async function drag(q) {
  const x1 = +q.get('x1'), y1 = +q.get('y1'), x2 = +q.get('x2'), y2 = +q.get('y2');
  const ms = +q.get('ms') || 400, steps = +q.get('steps') || 12;
  await touch('touchStart', [{ x: x1, y: y1, id: 1 }]);
  for (let i = 1; i <= steps; i++) {
    await sleep(ms / steps);
    await touch('touchMove', [{ x: x1 + ((x2 - x1) * i) / steps, y: y1 + ((y2 - y1) * i) / steps, id: 1 }]);
  }
  await sleep(50);
  await touch('touchEnd', []);
  return 'drag';
}
async function shot(q) {
  const name = q.get('name') || 'shot';
  const vp = page.viewport();
  const file = path.join(out, name + '.png');
  await page.screenshot({ path: file, type: 'png', clip: { x: 0, y: 0, width: vp.width, height: vp.height, scale: q.get('full') ? 1 : 1 / vp.deviceScaleFactor } });
  return file;
}
const handlers = {
  open, tap, drag, shot,
  async wait(q) { await sleep(+q.get('ms') || 1000); return 'waited'; },
  async viewport(q) {
    const vp = page.viewport();
    await page.setViewport(Object.assign({}, vp, { width: +q.get('w'), height: +q.get('h') }));
    return 'viewport ' + q.get('w') + 'x' + q.get('h');
  },
  async log() { const l = log.join('\n'); log = []; return l; },
  async eval(q) { return JSON.stringify(await page.evaluate(q.get('js'))); },
  async gaps() {
    return JSON.stringify(await page.evaluate(() => {
      const g = window.__gaps.splice(0).sort((a, b) => a - b);
      const p = (f) => g.length ? Math.round(g[Math.min(g.length - 1, Math.floor(f * g.length))] * 10) / 10 : null;
      return { n: g.length, p50: p(0.5), p95: p(0.95), max: g.length ? Math.round(g[g.length - 1]) : null, over34: g.filter((x) => x > 34).length, scrolls: window.__scrolls, sx: scrollX, sy: scrollY };
    }));
  },
  async press(q) {
    const x = +q.get('x'), y = +q.get('y');
    await touch('touchStart', [{ x, y, id: 1 }]);
    await sleep(120);
    const b = await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._velorine_buttons())));
    await touch('touchCancel', []);
    await sleep(80);
    return JSON.stringify(b.buttons.filter((x) => x.selected).map((x) => x.name)) + ' ' + b.scene;
  },
  async buttons() {
    return JSON.stringify(await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._velorine_buttons()))));
  },
  async quit() { setTimeout(async () => { await browser.close(); process.exit(0); }, 10); return 'bye'; },
};
(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    userDataDir: path.join(out, 'profile'),
    args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--mute-audio'],
  });
  try { fs.unlinkSync(sock); } catch (e) {}
  http.createServer(async (req, res) => {
    const u = new URL(req.url, 'http://x');
    const h = handlers[u.pathname.slice(1)];
    try {
      res.end((h ? await h(u.searchParams) : 'unknown') + '\n');
    } catch (e) { res.end('error: ' + e.stack + '\n'); }
  }).listen(sock);
  console.log('ready');
})();
