// The browser build's figures, in headless chromium (software GL) on a local server, at
// 480 x 720: load to the first title frame (first visit, then from the service worker's
// copy), the download (wasm + data + js, raw and gzip-compressed), and frame times measured
// in the page through a battle of level 1 and in the heaviest battle frame's scene (level 10
// with its boss, plane 4 at its top level with support unit 4 at its top level, a screen of
// enemy bullets: bench/scenes/HeaviestScene, opened in the page's benchmark build). Frame
// time is the gap between two stepped frames; work is what a refresh spent on input,
// simulation and drawing.
// With a desktop build beside it, the desktop's own figures for the heaviest frame and the
// start-up are printed too.
//   node bench.js DIST_DIR BENCH_DIST_DIR [DESKTOP_BUILD_DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const h = require('./harness');

const dist = path.resolve(process.argv[2] || 'build-web/dist');
const benchDist = path.resolve(process.argv[3] || 'build-web/dist-bench');
const desktopBuild = process.argv[4] && path.resolve(process.argv[4]);
// Enemy bullets the heaviest scene keeps on the field, as the desktop figure has them.
const heaviestBullets = 400;
const viewport = { width: 480, height: 720, hasTouch: true };

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p / 100 * sorted.length))];
}

function ms(v) { return v.toFixed(2) + ' ms'; }
function mb(bytes) { return (bytes / 1e6).toFixed(2) + ' MB'; }

async function battleFigures(page, frames) {
  await page.evaluate(() => { window.skyraidState.frameTimes = []; });
  await h.waitFrames(page, frames, `${frames} battle frames`);
  const samples = await page.evaluate(() => {
    const t = window.skyraidState.frameTimes;
    window.skyraidState.frameTimes = null;
    return t;
  });
  const gaps = [], work = [];
  for (let i = 1; i < samples.length; i++) gaps.push(samples[i][0] - samples[i - 1][0]);
  for (const s of samples) work.push(s[1]);
  const seconds = (samples[samples.length - 1][0] - samples[0][0]) / 1000;
  const stepped = samples[samples.length - 1][2] - samples[0][2];
  return { fps: stepped / seconds, gapP50: percentile(gaps, 50), gapP99: percentile(gaps, 99),
    workP50: percentile(work, 50), workP99: percentile(work, 99), workMax: Math.max(...work) };
}

async function intoBattle(page) {
  await h.tapDesign(page, viewport, h.buttons.start);
  await h.waitFor(page, (s) => s.screen === 2, 'the hangar');
  await h.waitFrames(page, 40);
  await h.tapDesign(page, viewport, h.buttons.next);
  await h.waitFor(page, (s) => s.screen === 3, 'the shop');
  await h.waitFrames(page, 40);
  await h.tapDesign(page, viewport, h.buttons.fight);
  await h.waitFor(page, (s) => s.screen === 4, 'the battle');
  await h.waitFrames(page, 60);
}

function printBattle(name, f) {
  console.log(`${name}: ${f.fps.toFixed(1)} frames/s; frame time p50 ${ms(f.gapP50)}, p99 ${ms(f.gapP99)}; ` +
    `work p50 ${ms(f.workP50)}, p99 ${ms(f.workP99)}, max ${ms(f.workMax)}`);
}

(async () => {
  let raw = 0, packed = 0;
  for (const name of ['skyraid.wasm', 'skyraid.data', 'skyraid.js']) {
    const body = fs.readFileSync(path.join(dist, name));
    const gz = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    packed += gz;
    console.log(`download ${name}: ${mb(body.length)}, gzip ${mb(gz)}`);
  }
  console.log(`download total: ${mb(raw)}, gzip ${mb(packed)}`);

  const server = await h.serve(dist, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await h.launch(h.freshProfileDir());
  try {
    let page = await h.openPage(browser, url, viewport);
    let s = await h.waitTitle(page);
    console.log(`load to first title frame, first visit: ${ms(s.firstTitleAt)}`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    s = await h.waitTitle(page);
    console.log(`load to first title frame, later visit (service worker): ${ms(s.firstTitleAt)}`);

    await intoBattle(page);
    printBattle('battle (level 1, plane 1)', await battleFigures(page, 1200));
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }

  // The heaviest scene, in the page's benchmark build.
  const benchServer = await h.serve(benchDist, 0);
  const benchBrowser = await h.launch(h.freshProfileDir());
  try {
    const page = await h.openPage(benchBrowser, `http://127.0.0.1:${benchServer.address().port}/`, viewport);
    await h.waitTitle(page);
    const stored = (await h.pageState(page)).savesStored;
    await page.evaluate(() => Module.ccall('skyraidBenchWriteHeaviestProfile', null, [], []));
    await h.waitFor(page, (s) => s.savesStored > stored, 'the scene\'s profile stored');
    await page.reload();
    await h.waitTitle(page);
    await page.evaluate((n) => Module.ccall('skyraidBenchOpenHeaviest', null, ['number'], [n]), heaviestBullets);
    const started = Date.now();
    for (;;) {
      const stage = await page.evaluate(() => Module.ccall('skyraidBenchHeaviestStage', 'number', [], []));
      if (stage === 2) break;
      if (stage === 3 || Date.now() - started > 120000) {
        const why = await page.evaluate(() => Module.ccall('skyraidBenchHeaviestSummary', 'string', [], []));
        throw new Error(`the heaviest scene did not come: ${why}`);
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    const figures = await battleFigures(page, 1200);
    const field = await page.evaluate(() => Module.ccall('skyraidBenchHeaviestSummary', 'string', [], []));
    printBattle(`heaviest frame's scene (${field})`, figures);
  } finally {
    await benchBrowser.close();
    benchServer.closeAllConnections();
    benchServer.close();
  }

  if (desktopBuild) {
    const env = Object.assign({}, process.env, { SKYRAID_ASSETS: path.join(desktopBuild, 'assets'),
      SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' });
    for (const [program, args] of [['bench_heaviest_frame', ['600', '400', '480x720']], ['bench_startup_memory', []]]) {
      const file = path.join(desktopBuild, 'bench', program);
      if (!fs.existsSync(file)) continue;
      console.log(`desktop ${program} ${args.join(' ')}:`);
      process.stdout.write(execFileSync(file, args, { env, encoding: 'utf8' }).replace(/^/gm, '  '));
    }
  }
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
