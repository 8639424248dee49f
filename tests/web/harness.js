// What the browser tests and the page benchmark share: Debian's chromium through
// puppeteer-core, a local server for build-web/dist, the page's state, and screenshots read
// back as pixels.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('./server');

function chromiumPath() {
  const candidates = [process.env.SKYRAID_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'];
  for (const c of candidates) if (c && fs.existsSync(c)) return c;
  throw new Error('no chromium found: install Debian\'s chromium or set SKYRAID_CHROMIUM');
}

// Headless chromium with its software GL; no background connections (the machine's network
// is closed and they would only fail). The sandbox is off only where chromium refuses it: root.
async function launch(userDataDir) {
  const args = ['--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir,
    defaultViewport: null, protocolTimeout: 120000,
  });
}

function freshProfileDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'skyraid-chromium-'));
}

// The page's own report (host/web/index.html): frame, screen (1 title, 2 hangar, 3 shop,
// 4 battle), touches handed to the game, failures.
function pageState(page) {
  return page.evaluate(() => Object.assign({}, window.skyraidState, { frameTimes: undefined }));
}

async function waitFor(page, test, what, timeoutMs = 60000) {
  const started = Date.now();
  for (;;) {
    const s = await pageState(page);
    if (s.failure) throw new Error(`page failed while waiting for ${what}: ${s.failure}`);
    if (test(s)) return s;
    if (Date.now() - started > timeoutMs) throw new Error(`timed out waiting for ${what}; page state ${JSON.stringify(s)}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Frames that the page has stepped past `frame`.
function waitFrames(page, count, what) {
  return pageState(page).then((s) => waitFor(page, (t) => t.frame >= s.frame + count, what || `${count} frames`));
}

// A PNG as RGBA pixels (8-bit truecolour, with or without alpha, not interlaced: what
// chromium writes).
function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unsupported PNG');
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error('unsupported PNG colour type');
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

function pixel(img, x, y) {
  const i = (y * img.width + x) * 4;
  return [img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]];
}

// Distinct colours (quantised to 4 bits a channel) inside a rectangle.
function colourCount(img, x0 = 0, y0 = 0, x1 = img.width, y1 = img.height) {
  const seen = new Set();
  for (let y = y0; y < y1; y += 2)
    for (let x = x0; x < x1; x += 2) {
      const [r, g, b] = pixel(img, x, y);
      seen.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
    }
  return seen.size;
}

// Mean of red, green and blue (0..255) inside a rectangle.
function brightness(img, x0, y0, x1, y1) {
  let sum = 0, n = 0;
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      const [r, g, b] = pixel(img, x, y);
      sum += r + g + b;
      n += 3;
    }
  return n ? sum / n : 0;
}

// Share of pixels that differ between two pictures of one size.
function differingShare(a, b) {
  let differ = 0;
  for (let i = 0; i < a.pixels.length; i += 4)
    if (Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) + Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > 24) differ++;
  return differ / (a.pixels.length / 4);
}

// The picture's rectangle in the viewport: the largest 2:3 that fits, centred.
function pictureRect(width, height) {
  const w = Math.min(width, height * 2 / 3), h = w * 3 / 2;
  return { x: (width - w) / 2, y: (height - h) / 2, w, h };
}

// A design point (640 x 960, y up) in viewport coordinates.
function designToPage(rect, x, y) {
  return { x: rect.x + x * rect.w / 640, y: rect.y + (960 - y) * rect.h / 960 };
}

// The store's profile.plist as the page's file system holds it ("" when there is none).
function profileText(page) {
  return page.evaluate(() => {
    try { return Module.FS.readFile('/save/profile.plist', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
}

function profileInteger(text, key) {
  const m = new RegExp(`<key>${key}</key>\\s*<integer>(-?\\d+)</integer>`).exec(text);
  return m ? Number(m[1]) : undefined;
}

// The profile text with integer keys set (replaced or added).
function withIntegers(text, values) {
  for (const [key, value] of Object.entries(values)) {
    const re = new RegExp(`(<key>${key}</key>\\s*<integer>)-?\\d+`);
    text = re.test(text) ? text.replace(re, `$1${value}`)
      : text.replace('<dict>', `<dict>\n    <key>${key}</key>\n    <integer>${value}</integer>`);
  }
  return text;
}

// Writes the profile into the page's store and waits until it is in IndexedDB.
async function storeProfile(page, text) {
  const stored = (await pageState(page)).savesStored;
  await page.evaluate((t) => { Module.FS.writeFile('/save/profile.plist', t); }, text);
  await waitFor(page, (s) => s.savesStored > stored, 'the profile stored');
}

async function openPage(browser, url, viewport) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('  page error:', e.message));
  page.on('dialog', (d) => d.dismiss());
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

function waitTitle(page) {
  return waitFor(page, (s) => s.screen === 1 && s.frame >= 60, 'the title');
}

// A touch tap at a design point of the picture.
function tapDesign(page, viewport, at) {
  const p = designToPage(pictureRect(viewport.width, viewport.height), at[0], at[1]);
  return page.touchscreen.tap(p.x, p.y);
}

// Design points (640 x 960, y up) of the buttons a player taps.
const buttons = {
  start: [320, 433],  // title
  next: [320, 56],    // hangar
  buyFirst: [509, 613],  // shop: the first wingman, Twin Gunner, 5000 coins
  fight: [507, 60],   // shop
  soundSwitch: [580, 904],  // title, top right
};

module.exports = {
  profileText, profileInteger, withIntegers, storeProfile, openPage, waitTitle, tapDesign, buttons,
  launch, freshProfileDir, pageState, waitFor, waitFrames, decodePng, pixel, colourCount, brightness,
  differingShare, pictureRect, designToPage, serve,
};
