// bench/web.sh's browser half: plays 600 autoplay frames at 1280x720 and prints the page's frame figures.
import { launch, serve } from '../tests/web/cdp.mjs';

const server = await serve(process.argv[2]);
const browser = await launch();
try {
  const page = await browser.page({ width: 1280, height: 720 });
  await page.goto(`${server.url}index.html?autoplay&seed=1&frames=600&frame-stats`);
  const run = await page.finished(10 * 60 * 1000);
  if (run.code !== 0) throw new Error(`the page ended with ${run.code}: ${run.lines.slice(-5).join(' | ')}`);
  const stats = run.lines.find((l) => l.startsWith('render: median'));
  const m = /median ([\d.]+) ms, p99 ([\d.]+) ms/.exec(stats || '');
  if (!m) throw new Error(`no frame figures in the page's output: ${run.lines.slice(-5).join(' | ')}`);
  console.log(`web: median ${m[1]} ms, p99 ${m[2]} ms`);
  const first = await page.evaluate('Module.skyrendFirstFrameMs');
  console.log(`web: first frame ${Math.round(first)} ms`);
} finally {
  await browser.close();
  server.close();
}
