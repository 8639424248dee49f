// One game, two builds: a battle recorded by the desktop build verifies "ok" in the node build
// of the same headless program, and one recorded in the node build verifies on the desktop.
//   node replay.test.js DESKTOP_PROGRAM NODE_PROGRAM
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const [desktop, nodeBuild] = process.argv.slice(2).map((p) => path.resolve(p));
if (!desktop || !nodeBuild) {
  console.error('usage: node replay.test.js DESKTOP_PROGRAM NODE_PROGRAM');
  process.exit(2);
}
const env = Object.assign({}, process.env, { SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'skyraid-replay-'));

function run(which, args) {
  const [cmd, all] = which === 'node'
    ? [process.execPath, ['--no-experimental-fetch', nodeBuild, ...args]]
    : [desktop, args];
  const r = spawnSync(cmd, all, { env, encoding: 'utf8', cwd: work, maxBuffer: 64 << 20 });
  return { code: r.status, out: (r.stdout || '') + (r.stderr || '') };
}

// Autoplay plays through menus and battles; 6000 frames hold twenty state lines.
const kFrames = 6000;
let failures = 0;
for (const [recorder, verifier, seed] of [['desktop', 'node', 7], ['desktop', 'node', 99], ['node', 'desktop', 42]]) {
  const name = `${recorder} recording (seed ${seed}) verifies in the ${verifier} build`;
  const started = Date.now();
  try {
    const data = path.join(work, `data-${recorder}`);
    fs.mkdirSync(data, { recursive: true });
    const file = path.join(work, `${recorder}-${seed}.rec`);
    const rec = run(recorder, ['--headless', '--autoplay', '--seed', String(seed), '--frames', String(kFrames),
      '--data-dir', data, '--record', file]);
    assert.strictEqual(rec.code, 0, `recording failed: ${rec.out.slice(-2000)}`);
    const states = fs.readFileSync(file, 'utf8').match(/^# state /gm) || [];
    assert.strictEqual(states.length, kFrames / 300, 'a state line every 300 frames');
    const ver = run(verifier, ['--verify-replay', file]);
    assert.strictEqual(ver.code, 0, `verification failed: ${ver.out.slice(-2000)}`);
    assert.match(ver.out, /^ok$/m);
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures++;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
fs.rmSync(work, { recursive: true, force: true });
console.log(failures ? `${failures} replay test(s) failed` : 'replay tests passed');
process.exit(failures ? 1 : 0);
