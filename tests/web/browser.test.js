// The page in Debian's headless chromium, as a player meets it: the title appears; touch taps
// at the canvas go START -> NEXT -> FIGHT! and the battle runs; each tap counts once; keys
// steer, and so does a gamepad's stick (through SDL's Gamepad API path); a hidden tab pauses
// the battle; a purchase followed at once by a reload is kept, and so is the spent life; the
// page's recording verifies on the desktop; after a first visit the page starts with the
// server gone (service worker); a phone (390 x 844, touch, pixel ratio 3) shows the whole game
// letterboxed. Screenshots go to SKYRAID_SHOTS (default build-web/shots).
//   node browser.test.js DIST_DIR [DESKTOP_PROGRAM]
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const h = require('./harness');

const dist = path.resolve(process.argv[2] || 'build-web/dist');
const desktop = process.argv[3];
const shots = path.resolve(process.env.SKYRAID_SHOTS || path.join(dist, '..', 'shots'));
fs.mkdirSync(shots, { recursive: true });

const kStart = h.buttons.start;
const kNext = h.buttons.next;
const kBuyFirst = h.buttons.buyFirst;
const kFight = h.buttons.fight;
const kSoundSwitch = h.buttons.soundSwitch;
const kCoins = 20000;
const { profileText, profileInteger, openPage, waitTitle } = h;

let failures = 0;
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures++;
    console.log(`FAIL ${name}: ${e.stack || e}`);
  }
}

async function shoot(page, name) {
  const file = path.join(shots, name + '.png');
  const png = await page.screenshot({ path: file });
  return h.decodePng(Buffer.from(png));
}

// A tap as a touch at a design point; the game must see exactly one press.
async function tap(page, viewport, at) {
  const before = await h.pageState(page);
  await h.tapDesign(page, viewport, at);
  const after = await h.waitFor(page, (s) => s.touchDowns > before.touchDowns && s.frame > before.frame + 2, 'the tap');
  await h.waitFrames(page, 3);
  const settled = await h.pageState(page);
  assert.strictEqual(settled.touchDowns - before.touchDowns, 1, 'one tap must count once');
  return after;
}

// From the title to the shop, tapping as a player does.
async function intoShop(page, viewport) {
  await tap(page, viewport, kStart);
  await h.waitFor(page, (s) => s.screen === 2, 'the hangar');
  await h.waitFrames(page, 40);
  await tap(page, viewport, kNext);
  await h.waitFor(page, (s) => s.screen === 3, 'the shop');
  await h.waitFrames(page, 40);
}

// The page's settings.ini, or '' before it is written.
function settingsText(page) {
  return page.evaluate(() => {
    try { return Module.FS.readFile('/save/settings.ini', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
}

(async () => {
  const server = await h.serve(dist, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await h.launch(h.freshProfileDir());
  const viewport = { width: 480, height: 720, hasTouch: true };
  let page;
  try {
    await check('the title appears', async () => {
      page = await openPage(browser, url, viewport);
      await waitTitle(page);
      const img = await shoot(page, 'title');
      assert.ok(h.colourCount(img) > 200, 'the title frame must show a picture, not a blank canvas');
      // Coins to spend: the store's file is rewritten and kept in IndexedDB, and the next
      // test's reload shows that it is read back.
      await h.waitFor(page, (s) => s.savesStored > 0, 'the first save');
      const text = await profileText(page);
      assert.match(text, /<dict>/, 'the first visit writes a profile');
      await h.storeProfile(page, h.withIntegers(text, { gl_xx: kCoins }));
    });

    await check('a purchase followed at once by a reload is kept', async () => {
      await page.reload();
      await waitTitle(page);
      assert.strictEqual(profileInteger(await profileText(page), 'gl_xx'), kCoins);
      const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
      // (the browser may hold the sound until a gesture; after the first tap it plays)
      assert.notStrictEqual(await audio(), 'none', 'the sound device is open');
      await tap(page, viewport, kStart);
      await h.waitFor(page, () => true, '');
      for (let i = 0; i < 50 && (await audio()) !== 'running'; i++) await new Promise((r) => setTimeout(r, 20));
      assert.strictEqual(await audio(), 'running', 'the sound begins at the first tap');
      await h.waitFor(page, (s) => s.screen === 2, 'the hangar');
      await h.waitFrames(page, 40);
      await tap(page, viewport, kNext);
      await h.waitFor(page, (s) => s.screen === 3, 'the shop');
      await h.waitFrames(page, 40);
      await tap(page, viewport, kBuyFirst);
      await h.waitFor(page, () => true, '');
      for (let i = 0; i < 100 && profileInteger(await profileText(page), 'shmo1') !== 1; i++)
        await new Promise((r) => setTimeout(r, 20));
      assert.strictEqual(profileInteger(await profileText(page), 'shmo1'), 1, 'the purchase is saved');
      await page.reload();  // at once: no waiting for the store
      await waitTitle(page);
      const text = await profileText(page);
      assert.strictEqual(profileInteger(text, 'shmo1'), 1, 'the purchase survives the reload');
      assert.strictEqual(profileInteger(text, 'gl_xx'), kCoins - 5000, 'the coins spent stay spent');
    });

    let lifeBefore;
    await check('taps go START -> NEXT -> FIGHT! and the battle runs; keys steer', async () => {
      lifeBefore = profileInteger(await profileText(page), 'life');
      await tap(page, viewport, kStart);
      await h.waitFor(page, (s) => s.screen === 2, 'the hangar');
      await h.waitFrames(page, 40);
      await shoot(page, 'hangar');
      await tap(page, viewport, kNext);
      await h.waitFor(page, (s) => s.screen === 3, 'the shop');
      await h.waitFrames(page, 40);
      await shoot(page, 'shop');
      await tap(page, viewport, kFight);
      await h.waitFor(page, (s) => s.screen === 4, 'the battle');
      await h.waitFrames(page, 120);
      const a = await shoot(page, 'battle-1');
      await page.keyboard.down('ArrowLeft');
      await h.waitFrames(page, 45);
      await page.keyboard.up('ArrowLeft');
      await page.keyboard.down('ArrowUp');
      await h.waitFrames(page, 30);
      await page.keyboard.up('ArrowUp');
      await h.waitFrames(page, 30);
      const b = await shoot(page, 'battle-2');
      assert.strictEqual((await h.pageState(page)).screen, 4, 'still in the battle');
      assert.ok(h.colourCount(a) > 100, 'the battle shows a picture');
      assert.ok(h.differingShare(a, b) > 0.05, 'battle frames change');
      // The page's recording: the keys reached the game as steering, and the run replays on
      // the desktop.
      const replay = await page.evaluate(() => {
        const file = Module.ccall('skyraidWebFinishRecording', 'string', [], []);
        return file ? Module.FS.readFile(file, { encoding: 'utf8' }) : '';
      });
      fs.writeFileSync(path.join(shots, 'page-replay.txt'), replay);
      assert.match(replay, /^\d+ steer -1 0$/m, 'the left key steers left');
      assert.match(replay, /^\d+ steer 0 1$/m, 'the up key steers up');
      assert.match(replay, /^# state \d+ [0-9a-f]{16}$/m, 'the recording carries state lines');
      if (desktop) {
        const out = execFileSync(desktop, ['--verify-replay', path.join(shots, 'page-replay.txt')],
          { encoding: 'utf8', env: Object.assign({}, process.env, { SDL_AUDIODRIVER: 'dummy' }) });
        assert.match(out, /^ok$/m, 'the page\'s recording verifies on the desktop');
      }
    });

    await check('a reload keeps the spent life', async () => {
      const text = await profileText(page);
      const life = profileInteger(text, 'life');
      assert.ok(life !== undefined && lifeBefore !== undefined && life === lifeBefore - 1,
        `the battle spends a life (${lifeBefore} -> ${life})`);
      await page.reload();
      await waitTitle(page);
      assert.strictEqual(profileInteger(await profileText(page), 'life'), life, 'the spent life stays spent');
      assert.strictEqual(profileInteger(await profileText(page), 'shmo1'), 1, 'and the purchase stays');
    });

    await check('a gamepad steers through SDL, and a hidden tab pauses the battle', async () => {
      // A pad plugged in before the page loads, as the Gamepad API shows one: SDL reads it
      // through navigator.getGamepads, and the page's test moves its stick.
      const p = await browser.newPage();
      p.on('pageerror', (e) => console.log('  page error:', e.message));
      await p.evaluateOnNewDocument(() => {
        const pad = {
          id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
          timestamp: 1, axes: [0, 0, 0, 0],
          buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
        };
        window.skyraidTestPad = {
          stick(x, y) { pad.axes = [x, y, 0, 0]; pad.timestamp++; },
        };
        Object.defineProperty(navigator, 'getGamepads', { value: () => [pad, null, null, null], configurable: true });
        // The tab's visibility as the test sets it.
        let hidden = false;
        Object.defineProperty(document, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible'), configurable: true });
        Object.defineProperty(document, 'hidden', { get: () => hidden, configurable: true });
        window.skyraidTestVisibility = (visible) => {
          hidden = !visible;
          document.dispatchEvent(new Event('visibilitychange'));
        };
      });
      try {
        await p.setViewport(viewport);
        await p.goto(url);
        await waitTitle(p);
        await intoShop(p, viewport);
        await tap(p, viewport, kFight);
        await h.waitFor(p, (s) => s.screen === 4, 'the battle');
        await h.waitFrames(p, 90);
        await p.evaluate(() => window.skyraidTestPad.stick(-1, 0));
        await h.waitFrames(p, 45);
        await p.evaluate(() => window.skyraidTestPad.stick(0, 0));
        await h.waitFrames(p, 10);

        // Hidden: the browser still calls the page at each refresh here, but the battle
        // stands still and no frame steps (so the recording goes on where it stood).
        await p.evaluate(() => window.skyraidTestVisibility(false));
        const hiddenAt = (await h.pageState(p)).frame;
        const a = await shoot(p, 'battle-hidden-1');
        await p.evaluate(() => new Promise((r) => { let n = 0; const f = () => (++n >= 60 ? r() : requestAnimationFrame(f)); requestAnimationFrame(f); }));
        const b = await shoot(p, 'battle-hidden-2');
        assert.strictEqual((await h.pageState(p)).frame, hiddenAt, 'no frame steps while the tab is hidden');
        assert.strictEqual(h.differingShare(a, b), 0, 'the battle stands still while the tab is hidden');
        await p.evaluate(() => window.skyraidTestVisibility(true));
        await h.waitFrames(p, 60);
        const c = await shoot(p, 'battle-shown-again');
        assert.ok(h.differingShare(b, c) > 0.02, 'the battle runs again when the tab is shown');
        assert.strictEqual((await h.pageState(p)).screen, 4, 'still in the battle');

        const replay = await p.evaluate(() => {
          const file = Module.ccall('skyraidWebFinishRecording', 'string', [], []);
          return file ? Module.FS.readFile(file, { encoding: 'utf8' }) : '';
        });
        fs.writeFileSync(path.join(shots, 'page-replay-pad.txt'), replay);
        assert.match(replay, /^\d+ steer -1 -?0$/m, "the pad's stick steers left");
        assert.match(replay, new RegExp(`^${hiddenAt} background\n${hiddenAt} foreground$`, 'm'),
          'the recording says when the tab was hidden and shown again');
        if (desktop) {
          const out = execFileSync(desktop, ['--verify-replay', path.join(shots, 'page-replay-pad.txt')],
            { encoding: 'utf8', env: Object.assign({}, process.env, { SDL_AUDIODRIVER: 'dummy' }) });
          assert.match(out, /^ok$/m, 'the run with the pad and the pause verifies on the desktop');
        }
      } finally {
        await p.close();
      }
    });

    await check('the sound switch works and its setting survives a reload', async () => {
      const settings = () => settingsText(page);
      const before = await settings();
      await tap(page, viewport, kSoundSwitch);
      let after = '';
      for (let i = 0; i < 100 && (after = await settings()) === before; i++) await new Promise((r) => setTimeout(r, 20));
      const off = /music = off/.test(after);
      assert.ok(off || /music = on/.test(after), `the switch is written to settings.ini (${JSON.stringify(after)})`);
      assert.notStrictEqual(off, /music = off/.test(before), 'one tap turns it over');
      await page.reload();
      await waitTitle(page);
      assert.strictEqual(/music = off/.test(await settings()), off, 'the sound setting survives the reload');
      await shoot(page, off ? 'title-sound-off' : 'title-sound-on');
      await tap(page, viewport, kSoundSwitch);  // back as it was
    });

    await check('a phone shows the whole game letterboxed', async () => {
      const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
      const p = await openPage(browser, url, phone);
      await waitTitle(p);
      const img = await shoot(p, 'phone-title');
      const layout = await p.evaluate(() => ({
        scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight,
        canvasW: document.getElementById('canvas').width, canvasH: document.getElementById('canvas').height,
      }));
      assert.ok(layout.scrollW <= 390 && layout.scrollH <= 844, `no page scroll (${JSON.stringify(layout)})`);
      assert.strictEqual(layout.canvasW, 390 * 3, 'sharp: canvas pixels at the device pixel ratio');
      assert.strictEqual(layout.canvasH, 844 * 3);
      const r = h.pictureRect(img.width, img.height);
      const bar = Math.floor(r.y);
      assert.ok(bar > 100, 'a 2:3 picture on a tall phone leaves bars');
      assert.ok(h.colourCount(img, 0, 0, img.width, bar - 3) <= 2, 'the top bar is black');
      // (the bottom bar's right end holds the replay button)
      assert.ok(h.colourCount(img, 0, Math.ceil(r.y + r.h) + 3, Math.floor(img.width * 0.6), img.height) <= 2, 'the bottom bar is black');
      // Nothing cut off: the picture's outermost rows and columns hold the game, not black.
      const top = bar, bottom = Math.floor(r.y + r.h);
      const edges = {
        top: h.brightness(img, 0, top + 1, img.width, top + 6),
        bottom: h.brightness(img, 0, bottom - 6, img.width, bottom - 1),
        left: h.brightness(img, 0, top, 5, bottom),
        right: h.brightness(img, img.width - 5, top, img.width, bottom),
      };
      for (const [edge, value] of Object.entries(edges))
        assert.ok(value > 12, `the ${edge} edge of the game is shown (${JSON.stringify(edges)})`);
      // A tap on the phone works like on the desktop.
      await tap(p, phone, kStart);
      await h.waitFor(p, (s) => s.screen === 2, 'the hangar on the phone');
      await h.waitFrames(p, 40);
      await shoot(p, 'phone-hangar');
      await p.close();
    });

    await check('a change of music while the browser holds the sound leaves the page running', async () => {
      // SDL_mixer waits for a fade-out to end before it starts the next music. In the page the
      // mix runs between frames, so with the sound held (a browser may suspend it at any time)
      // such a wait would never end: FIGHT! changes the menu music for the battle's.
      const p = await openPage(browser, url, viewport);
      const answers = (what, promise) => Promise.race([promise, new Promise((_, fail) =>
        setTimeout(() => fail(new Error(`the page stopped answering: ${what}`)), 30000))]);
      try {
        await waitTitle(p);
        await intoShop(p, viewport);
        assert.ok(!/music = off/.test(await settingsText(p)), 'the music plays');
        await p.evaluate(() => Module.SDL2.audioContext.suspend());
        await answers('FIGHT! with the sound held', (async () => {
          await tap(p, viewport, kFight);
          await h.waitFor(p, (s) => s.screen === 4, 'the battle');
          await h.waitFrames(p, 120, 'battle frames with the sound held');
        })());
        await p.evaluate(() => Module.SDL2.audioContext.resume());
        await answers('the sound back', h.waitFrames(p, 30, 'battle frames with the sound back'));
      } finally {
        await p.close().catch(() => {});
      }
    });

    await check('the exit question is the game\'s own panel; leaving ends at a page to play again', async () => {
      const p = await openPage(browser, url, viewport);
      const asked = [];
      p.removeAllListeners('dialog');
      p.on('dialog', (d) => { asked.push(d.message()); d.accept(); });
      await waitTitle(p);
      await p.keyboard.press('Escape');  // the back key opens the game's exit question
      await h.waitFrames(p, 30);
      await shoot(p, 'exit-question');
      await p.keyboard.press('Enter');  // the focus starts on YES
      await h.waitFor(p, (s) => s.ended, 'the game to end after YES');
      assert.strictEqual(asked.length, 0, 'no browser dialog');
      const panel = await p.$eval('#question', (el) => (el.hidden ? '' : el.textContent));
      assert.match(panel, /Play again/);
      await shoot(p, 'left-game');
      await p.close();
    });

    await check('where storage is refused the game plays and says once that progress is not kept', async () => {
      const p = await browser.newPage();
      await p.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
      });
      await p.setViewport(viewport);
      await p.goto(url);
      const s = await waitTitle(p);
      assert.ok(s.storageRefused, 'the page knows the store is refused');
      const notice = await p.$eval('#notice', (el) => (el.hidden ? '' : el.textContent));
      assert.match(notice, /progress will not be kept/);
      await shoot(p, 'storage-refused');
      await tap(p, viewport, kStart);
      await h.waitFor(p, (t) => t.screen === 2, 'the hangar without a store');
      await p.close();
    });

    await check('a missing file shows one clear sentence, not a blank canvas', async () => {
      const broken = fs.mkdtempSync(path.join(require('os').tmpdir(), 'skyraid-broken-'));
      for (const f of fs.readdirSync(dist)) if (f !== 'skyraid.data' && f !== 'sw.js' && f !== 'icons') fs.copyFileSync(path.join(dist, f), path.join(broken, f));
      const other = await h.serve(broken, 0);
      try {
        const p = await openPage(browser, `http://127.0.0.1:${other.address().port}/`, viewport);
        const text = await p.waitForFunction(() => window.skyraidState && window.skyraidState.failure, { timeout: 30000 });
        const sentence = await text.jsonValue();
        assert.match(sentence, /\.$/, 'a sentence');
        assert.ok(await p.$eval('#failure', (el) => !el.hidden), 'shown in the page');
        await shoot(p, 'missing-file');
        await p.close();
      } finally {
        other.closeAllConnections();
        other.close();
        fs.rmSync(broken, { recursive: true, force: true });
      }
    });

    await check('a second visit starts with the network off', async () => {
      await page.evaluate(async () => {
        const reg = await navigator.serviceWorker.ready;
        for (let i = 0; i < 200 && !(reg.active && reg.active.state === 'activated'); i++)
          await new Promise((r) => setTimeout(r, 50));
      });
      await page.close();
      server.closeAllConnections();
      await new Promise((r) => server.close(r));
      const p = await openPage(browser, url, viewport);
      await waitTitle(p);
      const img = await shoot(p, 'offline-title');
      assert.ok(h.colourCount(img) > 200, 'the title shows without the server');
      await p.close();
    });
  } finally {
    await browser.close();
    if (server.listening) {
      server.closeAllConnections();
      server.close();
    }
  }
  console.log(failures ? `${failures} browser test(s) failed` : 'browser tests passed');
  process.exit(failures ? 1 : 0);
})().catch((e) => {
  console.log(`FAIL ${e.stack || e}`);
  process.exit(1);
});
