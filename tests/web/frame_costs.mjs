// The game's own frame profile in the browser, for tools/perf-report: each level plays its stored
// solution in the real page (headless Chromium, WebGL2 on SwiftShader, a fixed frame time) with
// ?profile=, in a fresh browser profile, and the profile's lines are read from the page's file
// system when the run has ended.
//   node frame_costs.mjs [--headless] [--optimized] SITE_DIR OUT.json WORK_DIR LEVEL:FRAMES...
// --headless: the page runs the game without drawing (?headless), as the native headless runs do,
// so the frames share no core with the browser's software rasteriser.
// --optimized: the browser compiles the WebAssembly with its optimising tier from the start
// (--no-liftoff). By default it starts on its baseline tier and moves hot functions up while the
// game runs, in the background: a short play measures mostly the baseline tier, a long one (a
// player's) the optimised code a native build is compared with.
// OUT.json: { headless, optimized, isolated, clockStepUs, userAgent, viewport, url,
// levels: { LEVEL: ["jsonl", ...] } }, one profile for each time LEVEL is named.
import fs from 'node:fs';
import path from 'node:path';
import * as b from './browser.mjs';

const argv = process.argv.slice(2);
const options = new Set();
while (argv.length > 0 && argv[0].startsWith('--')) {
  options.add(argv.shift());
}
for (const option of options) {
  if (option !== '--headless' && option !== '--optimized') {
    console.error(`frame_costs: unknown option ${option}`);
    process.exit(2);
  }
}
const headless = options.has('--headless');
const optimized = options.has('--optimized');
const [site, out, work, ...plays] = argv;
process.env.SNIPFALL_WEB_WORK = work;
// The native headless runs' screen, so that both play the same input at the same scale.
const viewport = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const profilePath = '/tmp/profile.jsonl';
const reportPath = '/tmp/report.json';

/** The page's clock: is it isolated, and the smallest step performance.now() shows. */
function clockFacts(page) {
  return page.evaluate(() => {
    let step = Infinity;
    let last = performance.now();
    for (let i = 0; i < 200000 && step > 0.0005; ++i) {
      const now = performance.now();
      if (now > last) {
        step = Math.min(step, now - last);
        last = now;
      }
    }
    return { isolated: window.crossOriginIsolated === true, clockStepUs: step * 1000,
      userAgent: navigator.userAgent };
  });
}

async function playLevel(serverUrl, level, frames) {
  const browser = await b.launch(b.tempFolder(`costs-${level}`),
    { viewport, jsFlags: optimized ? '--no-liftoff' : undefined });
  try {
    const query = `?scene=${level}&input=/assets/levels/solutions/${level}.json` +
      `&frames=${frames}&profile=${profilePath}&report=${reportPath}` +
      (headless ? '&headless' : '');
    const page = await b.open(browser, serverUrl + query);
    // The run writes its report and then closes its profile, in one go when its last frame ends.
    await page.waitForFunction((f) => {
      try {
        return FS.stat(f).size > 0;
      } catch (e) {
        return false;
      }
    }, { timeout: 600000, polling: 500 }, reportPath);
    const text = await page.evaluate((f) => new TextDecoder().decode(FS.readFile(f)),
      profilePath);
    const facts = await clockFacts(page);
    return { text, facts, query };
  } finally {
    await browser.close().catch(() => {});
  }
}

const server = await b.serve(site);
const result = { viewport: `${viewport.width}x${viewport.height}`, headless,
  optimized, levels: {} };
try {
  for (const play of plays) {
    const [level, frames] = play.split(':');
    const { text, facts, query } = await playLevel(server.url, level, frames);
    Object.assign(result, facts);
    result.url = query;
    (result.levels[level] = result.levels[level] || []).push(text);
    console.error(`frame_costs: ${level} played (${text.split('\n').length} profile lines)`);
  }
} finally {
  server.stop();
}
fs.mkdirSync(path.dirname(path.resolve(out)), { recursive: true });
fs.writeFileSync(out, JSON.stringify(result));
