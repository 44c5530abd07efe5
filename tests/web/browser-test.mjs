// The browser build, tested in headless Chromium (WebGL 2 in software) against the page served on the
// loopback address:
//   - the autopilot plays the first level to its end, on a phone-sized touch screen
//   - the page shows the level (not a blank canvas), at 405x720 and 1280x720; the shots are kept
//   - the saved game survives a reload: a second load continues at the task the first reached
//   - a recording made by the desktop build replays in the page: the same helicopter path, level, task, wallet
// Usage: node tests/web/browser-test.mjs BUILD_WEB_DIR DESKTOP_BINARY OUT_DIR
// Prints one line per test and ends with "N passed, N failed".
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launch, serve } from './cdp.mjs';

const [webDir, desktop, outDir] = process.argv.slice(2).map((p) => resolve(p));
if (!webDir || !desktop || !outDir) {
  console.error('usage: browser-test.mjs BUILD_WEB_DIR DESKTOP_BINARY OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
// Level 1 takes the autopilot about this many frames; the page runs them in bursts at a fixed 1/60 s.
const LevelOneFrames = Number(process.env.SKYREND_WEB_LEVEL_FRAMES || 15000);
const RunTimeout = 15 * 60 * 1000;

const results = [];
async function test(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`[ PASS ] ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push(false);
    console.log(`[ FAIL ] ${name}: ${e.stack || e}`);
  }
}
function check(condition, message) {
  if (!condition) throw new Error(message);
}

// Distinct colours in a sample of the canvas: a blank or single-colour canvas has a handful.
const CanvasColours = `(() => {
  const c = document.getElementById('canvas');
  const probe = document.createElement('canvas');
  probe.width = 160; probe.height = 90;
  const g = probe.getContext('2d');
  g.drawImage(c, 0, 0, probe.width, probe.height);
  const d = g.getImageData(0, 0, probe.width, probe.height).data;
  const seen = new Set();
  for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
  return seen.size;
})()`;

const server = await serve(webDir);
const level = (state) => state.play.level;

await test('the autopilot plays the first level to its end on a phone (405x720, touch)', async () => {
  const browser = await launch();
  try {
    const page = await browser.page({ width: 405, height: 720, touch: true });
    await page.goto(`${server.url}index.html?autoplay&seed=1&frames=${LevelOneFrames}&fixed&burst=60&dump`);
    const run = await page.finished(RunTimeout);
    check(run.code === 0, `exit ${run.code}: ${run.lines.slice(-5).join(' | ')}`);
    const summary = run.lines.filter((l) => l.startsWith('autoplay:')).pop() || '';
    const first = run.state.prefs ? null : null;
    void first;
    check(/Level0[2-9]|every level complete|Level01\.scene\.json complete/.test(summary) ||
          (level(run.state).path !== 'scenes/levels/Level01.scene.json') || level(run.state).completed,
          `the first level was not finished: ${summary}`);
    writeFileSync(join(outDir, 'web-405x720.png'), await page.screenshot());
  } finally {
    await browser.close();
  }
});

for (const [width, height] of [[405, 720], [1280, 720]]) {
  await test(`the page shows the level at ${width}x${height}`, async () => {
    const browser = await launch();
    try {
      const page = await browser.page({ width, height, touch: width < height });
      await page.goto(`${server.url}index.html?seed=3&frames=90&fixed&dump`);
      const run = await page.finished(RunTimeout);
      check(run.code === 0, `exit ${run.code}`);
      const colours = await page.evaluate(CanvasColours);
      writeFileSync(join(outDir, `web-shot-${width}x${height}.png`), await page.screenshot());
      check(colours > 200, `the canvas shows only ${colours} colours`);
      check(run.state.play.helicopter && run.state.play.monsters.length > 0, 'no level in the state');
    } finally {
      await browser.close();
    }
  });
}

await test('the saved game survives a reload', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'skyrend-profile-'));
  try {
    let reached;
    {
      const browser = await launch({ profile });
      const page = await browser.page();
      await page.goto(`${server.url}index.html?autoplay&seed=2&frames=6000&fixed&burst=60&dump`);
      const run = await page.finished(RunTimeout);
      check(run.code === 0, `first load: exit ${run.code}`);
      reached = level(run.state);
      check(reached.path !== 'scenes/levels/Level01.scene.json' || reached.taskIndex > 0,
            `the first load got no further than the first task (${JSON.stringify(reached)})`);
      await page.waitFor('Module.skyrendStorage === "kept" && !Module.skyrendFlushing', 10000, 'the save to reach storage');
      await browser.close();
    }
    const browser = await launch({ profile });
    try {
      const page = await browser.page();
      await page.goto(`${server.url}index.html?frames=240&fixed&dump`);
      const run = await page.finished(RunTimeout);
      check(run.code === 0, `second load: exit ${run.code}`);
      const again = level(run.state);
      check(again.path === reached.path && again.taskIndex === reached.taskIndex,
            `the second load is at ${again.path} task ${again.taskIndex}, the first reached ${reached.path} task ${reached.taskIndex}`);
    } finally {
      await browser.close();
    }
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});

// The page's C library computes a few float functions (sine, cosine) an ulp apart from the desktop's, so
// what amplifies small differences (the crowd's steering, the monsters' walk cycles) drifts within seconds.
// What the input drives stays exact for much longer: the helicopter flies the recorded path to the same
// place, and the level, its task and the wallet agree.
await test('a recording made on the desktop replays in the page: the helicopter flies the same path', async () => {
  const scratch = mkdtempSync(join(tmpdir(), 'skyrend-recording-'));
  try {
    const recording = join(scratch, 'run.txt');
    const dump = join(scratch, 'desktop.json');
    execFileSync(desktop, ['--headless', '--autoplay', '--seed', '4', '--frames', '1000', '--record', recording,
      '--data-dir', join(scratch, 'data'), '--dump-state', dump], { stdio: 'ignore' });
    const desktopState = JSON.parse(readFileSync(dump, 'utf8'));
    mkdirSync(join(webDir, 'recordings'), { recursive: true });
    copyFileSync(recording, join(webDir, 'recordings', 'desktop-run.txt'));
    // The recorded pointer positions are pixels of the recorded screen: the page is given the same size.
    const screen = /^\d+ screen (\d+) (\d+)$/m.exec(readFileSync(recording, 'utf8'));
    const browser = await launch();
    try {
      const page = await browser.page({ width: screen ? Number(screen[1]) : 1280, height: screen ? Number(screen[2]) : 720 });
      await page.goto(`${server.url}index.html?replay=recordings/desktop-run.txt&fixed&burst=60&dump`);
      const run = await page.finished(RunTimeout);
      check(run.code === 0, `exit ${run.code}: ${run.lines.slice(-5).join(' | ')}`);
      const a = level(desktopState), b = level(run.state);
      const walletA = desktopState.play.wallet, walletB = run.state.play.wallet;
      check(a.path === b.path && a.taskIndex === b.taskIndex && JSON.stringify(walletA) === JSON.stringify(walletB),
            `desktop: ${a.path} task ${a.taskIndex} wallet ${JSON.stringify(walletA)}; page: ${b.path} task ${b.taskIndex} wallet ${JSON.stringify(walletB)}`);
      const pathA = JSON.stringify(desktopState.play.helicopter.position);
      const pathB = JSON.stringify(run.state.play.helicopter.position);
      check(pathA === pathB, `the helicopter ends at ${pathB} in the page, at ${pathA} on the desktop`);
    } finally {
      await browser.close();
    }
  } finally {
    rmSync(join(webDir, 'recordings'), { recursive: true, force: true });
    rmSync(scratch, { recursive: true, force: true });
  }
});

server.close();
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
