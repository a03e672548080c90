// The browser build through its real page in headless Chromium: each case is one CTest test.
//   node page_tests.mjs CASE SITE_DIR WORK_DIR
// The game's own log lines reach the page's console, so the cases follow the game by them, as
// the desktop's scripts follow a headless run.
import fs from 'node:fs';
import path from 'node:path';
import * as b from './browser.mjs';

const [caseName, site, work] = process.argv.slice(2);
process.env.SNIPFALL_WEB_WORK = work;
fs.mkdirSync(work, { recursive: true });
const shots = process.env.SNIPFALL_WEB_SHOTS || path.join(work, 'shots');
fs.mkdirSync(shots, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const solution = '/assets/levels/solutions/Level_1.json';

/** How many colours a screenshot holds, counted by the page on a 2D canvas (a blank one: 1). */
async function distinctColours(page, png) {
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 7) {
      seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    }
    return seen.size;
  }, png.toString('base64'));
}

async function shoot(page, name) {
  const file = path.join(shots, name + '.png');
  const png = await page.screenshot({ path: file });
  return png;
}

/** The viewport point at a share of the page's width and height (from the top-left). */
async function at(page, fx, fy) {
  const size = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
  return { x: Math.round(size[0] * fx), y: Math.round(size[1] * fy) };
}

/** The game's frames so far (emscripten's main loop counts them). */
const frameOf = (page) => page.evaluate(() => Browser.mainLoop.currentFrameNumber);

/**
 * Taps START (the prompt's button) by touch. With a fixed frame time the level takes the tap
 * from about frame 150 after it loads, and would start by itself when its camera glide ends, at
 * frame 190: a start a few frames after a tap at 165 is the tap's.
 */
async function tapStart(page, loadedFrame) {
  const start = await at(page, 0.5, 0.83);
  await page.waitForFunction((f) => Browser.mainLoop.currentFrameNumber >= f,
    { polling: 'raf', timeout: 60000 }, loadedFrame + 165);
  const tapped = await frameOf(page);
  await page.touchscreen.tap(start.x, start.y);
  await page.waitForLine(/Event: level_start/, 30000);
  const started = await frameOf(page) - loadedFrame;
  b.check(started < 185, `the tap on START at frame ${tapped - loadedFrame} started the level ` +
    `by frame ${started}, before the glide's end would`);
}

/** Touch points sent with CDP in one stream of events, moved together step by step. */
async function touchStroke(page, fingers, steps, stepMs, onStep = async () => {}) {
  const cdp = await page.createCDPSession();
  const point = (f, t) => ({ x: f.from.x + (f.to.x - f.from.x) * t,
    y: f.from.y + (f.to.y - f.from.y) * t, id: f.id });
  for (let k = 0; k < fingers.length; ++k) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
      touchPoints: fingers.slice(0, k + 1).map((f) => point(f, 0)) });
    await sleep(stepMs);
  }
  for (let s = 1; s <= steps; ++s) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: fingers.map((f) => point(f, s / steps)) });
    await sleep(stepMs);
    await onStep(s);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Level_1 as the page shows it at 390 x 844: three ropes from anchors near the top to the
// figure's hands; a line across the page at 36 % of its height crosses all three, one at 22 %
// above every anchor but the left rope's crosses none.
const acrossAllRopes = async (page) => ({ from: await at(page, 0.03, 0.36),
  to: await at(page, 0.97, 0.36) });

const cases = {
  // The page loads, the game goes from the splash to Level_1 and draws it.
  async LoadsToLevel1(browser, url) {
    const page = await b.open(browser, url);
    await page.waitForLine(/\[SceneLoadingManager\] Loading scene Level_1/);
    await page.waitForLine(/\[ProductAnalytics\] Started/);
    // The level fades in from black over frames; a loaded machine draws them slower, so the
    // page is photographed until the level shows (the prompt shows until the glide ends).
    let colours = 0;
    for (let tries = 0; tries < 40 && colours <= 50; ++tries) {
      await sleep(tries === 0 ? 2200 : 500);
      colours = await distinctColours(page, await shoot(page, 'start-prompt'));
    }
    b.check(colours > 50, `the page shows the level (${colours} colours in the screenshot)`);
    const layout = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { scroll: document.documentElement.scrollHeight <= window.innerHeight &&
          document.documentElement.scrollWidth <= window.innerWidth,
        canvas: [c.width, c.height], css: [c.clientWidth, c.clientHeight],
        touch: getComputedStyle(c).touchAction, title: document.title,
        loading: document.getElementById('loading').classList.contains('done') };
    });
    b.check(layout.scroll, 'no scrollbars');
    b.check(layout.css[0] === 390 && layout.css[1] === 844, `the canvas fills the page (${layout.css})`);
    b.check(layout.canvas[0] === 390 && layout.canvas[1] === 844,
      `it draws at the page's pixel ratio (${layout.canvas})`);
    b.check(layout.touch === 'none', 'the canvas keeps its touches from the browser');
    b.check(layout.title === 'Snipfall' && layout.loading, 'titled, and the loading screen gone');
  },

  // ?headless runs the game as the desktop's --headless does: no WebGL context is made, and the
  // stored solution still wins Level_1 (the figures of docs/performance.md are measured so).
  async HeadlessWinsWithoutDrawing(browser, url) {
    const report = '/tmp/report.json';
    const page = await b.open(browser,
      `${url}?scene=Level_1&input=${solution}&headless&frames=400&report=${report}`);
    await page.waitForFunction((f) => {
      try {
        return FS.stat(f).size > 0;
      } catch (e) {
        return false;
      }
    }, { timeout: 300000, polling: 250 }, report);
    const written = await page.evaluate((f) => new TextDecoder().decode(FS.readFile(f)), report);
    b.check(/"stage": "Complete"/.test(written), `the solution wins headless: ${written}`);
    // A canvas that holds a WebGL context refuses a 2D one.
    const context = await page.evaluate(() => Boolean(GL.currentContext) ||
      document.getElementById('canvas').getContext('2d') === null);
    b.check(!context, 'the page made no WebGL context of its own');
  },

  // The stored solution, played as an input file with a fixed frame time, wins Level_1 and the
  // coins are stored; the stored progress then survives a reload and a browser restart.
  async SolutionWinsAndIsKept(browser, url, relaunch) {
    let page = await b.open(browser, `${url}?scene=Level_1&input=${solution}`);
    await page.waitForLine(/Event: level_complete/);
    await sleep(2500);
    await shoot(page, 'level-complete');
    let stored = '';
    for (let i = 0; i < 50 && !/"coins":500/.test(stored); ++i) {
      await sleep(100);
      stored = (await b.readDataFile(page, 'commonPlayerData')) || '';
    }
    b.check(/"coins":500/.test(stored), `the win's coins are stored (${stored})`);
    // The game's own sync to the browser's storage must have run and ended (none is added here).
    const synced = await page.waitForFunction(() => Module.snipfallSync &&
      !Module.snipfallSync.running && !Module.snipfallSync.again, { timeout: 10000 })
      .then(() => true, () => false);
    b.check(synced, 'the game synced its save to the browser\'s storage');
    // The page without the input file, then a reload of it.
    for (const step of ['the page', 'a reload']) {
      page.clearLines();
      if (step === 'the page') {
        await page.goto(url, { waitUntil: 'load' });
      } else {
        await page.reload({ waitUntil: 'load' });
      }
      await page.waitForLine(/Loading scene Level_\d+/);
      b.check(page.lines().some((l) => /Loading scene Level_2$/.test(l)) &&
        /"coins":500/.test((await b.readDataFile(page, 'commonPlayerData')) || ''),
        `${step} starts in Level_2 with 500 coins`);
    }
    await browser.close();
    const again = await relaunch();
    page = await b.open(again, url);
    await page.waitForLine(/Loading scene Level_\d+/);
    b.check(page.lines().some((l) => /Loading scene Level_2$/.test(l)) &&
      /"coins":500/.test((await b.readDataFile(page, 'commonPlayerData')) || ''),
      'a browser restart with the same profile starts in Level_2 with 500 coins');
    return again;
  },

  // Real touch events: a tap on START and a fast swipe across Level_1's ropes end the level.
  async TouchTapAndSwipe(browser, url) {
    const page = await b.open(browser, url + '?fixedtime');
    await page.waitForLine(/Loading scene Level_1/);
    await tapStart(page, await frameOf(page));
    const line = await acrossAllRopes(page);
    await touchStroke(page, [{ id: 1, ...line }], 6, 20, async (step) => {
      if (step === 3) {
        await shoot(page, 'mid-swipe');
      }
    });
    const end = await page.waitForLine(/Event: level_(complete|failed)/, 30000);
    b.check(true, `the swipe cut the ropes: ${end}`);
  },

  // Two fingers at once: the second finger's swipe across every rope cuts nothing while the
  // first one is down; the first finger's own swipe then ends the level.
  async SecondFingerIgnored(browser, url) {
    const page = await b.open(browser, url + '?fixedtime');
    await page.waitForLine(/Loading scene Level_1/);
    await tapStart(page, await frameOf(page));
    const still = await at(page, 0.5, 0.95);
    const first = { id: 1, from: still, to: { x: still.x + 4, y: still.y } };
    await touchStroke(page, [first, { id: 2, ...(await acrossAllRopes(page)) }], 6, 20);
    await sleep(4000);
    b.check(!page.lines().some((l) => /Event: level_(complete|failed)/.test(l)),
      'the second finger cut no rope: the level still plays');
    await touchStroke(page, [{ id: 3, ...(await acrossAllRopes(page)) }], 6, 20);
    const end = await page.waitForLine(/Event: level_(complete|failed)/, 30000);
    b.check(true, `a first finger along the same line cuts: ${end}`);
  },

  HiddenTabPauses: (browser, url) => hiddenTabPauses(browser, url, false),
  // The same where the browser sends the page no blur of its own, only visibilitychange (as
  // phones' browsers may when another app comes up): the page's own forwarding must pause it.
  HiddenTabPausesWithoutBlur: (browser, url) => hiddenTabPauses(browser, url, true),
};

// A hidden tab pauses play: the page's tab goes behind a second one (a real tab switch, which
// fires visibilitychange and blur and stops the animation frames); back in front, the pause menu
// is open. Only the stored solution's START tap is played, so the level stays in play until the
// tab is hidden; the run then ends after a fixed number of frames and its report gives the
// level's stage, as the desktop's focus test reads it. With swallowBlur the browser's own blur
// events are stopped before the game sees them.
async function hiddenTabPauses(browser, url, swallowBlur) {
  const startTap = JSON.stringify({ events: [JSON.parse(fs.readFileSync(path.join(
    b.sourceRoot, solution), 'utf8')).events.find((e) => e.type === 'tap')] });
  const report = '/tmp/report.json';
  const frames = 450;
  const page = await b.open(browser, `${url}?scene=Level_1&frames=${frames}&report=${report}` +
    `&input=${encodeURIComponent('data:application/json,' + startTap)}`, {
    beforeLoad: (p) => swallowBlur && p.evaluateOnNewDocument(() => {
      // Ahead of every listener of the page and the game: only untrusted blur events pass.
      window.swallowedBlurs = 0;
      window.addEventListener('blur', (e) => {
        if (e.isTrusted) {
          window.swallowedBlurs += 1;
          e.stopImmediatePropagation();
        }
      }, true);
    }),
  });
  await page.waitForLine(/Event: level_start/);
  const lost = /Window: focus lost, the game pauses/;
  b.check(!page.lines().some((l) => lost.test(l)), 'the level plays, not paused, in front');
  const other = await browser.newPage();
  await other.bringToFront();
  // Polled by a timer: a hidden page has no animation frames.
  await page.waitForFunction(() => document.visibilityState === 'hidden',
    { timeout: 10000, polling: 100 });
  const hiddenAt = await frameOf(page);
  await sleep(1500);
  const hiddenFrames = await frameOf(page) - hiddenAt;
  b.check(hiddenFrames <= 1, `the hidden tab runs no frames (${hiddenFrames} in 1.5 s)`);
  if (swallowBlur) {
    const swallowed = await page.evaluate(() => window.swallowedBlurs);
    b.check(swallowed > 0, `the browser's own blur was kept from the game (${swallowed})`);
  }
  await page.bringToFront();
  await other.close();
  await page.waitForLine(lost, 30000);
  b.check(hiddenAt < frames, `hidden at frame ${hiddenAt}, back in front the game paused itself`);
  await sleep(1000);
  await shoot(page, swallowBlur ? 'hidden-tab-pause-without-blur' : 'hidden-tab-pause');
  await page.waitForFunction((f) => {
    try {
      return FS.stat(f).size > 0;
    } catch (e) {
      return false;
    }
  }, { timeout: 60000, polling: 200 }, report);
  const written = await page.evaluate((f) => new TextDecoder().decode(FS.readFile(f)), report);
  b.check(/"stage": "Pause"/.test(written), `the level is paused at the end: ${written}`);
}

async function main() {
  const run = cases[caseName];
  if (!run) {
    b.fail(`no case ${caseName}; cases: ${Object.keys(cases).join(', ')}`);
  }
  const server = await b.serve(site);
  const profile = b.tempFolder(`profile-${caseName}`);
  let browser = await b.launch(profile);
  try {
    const last = await run(browser, server.url, () => b.launch(profile));
    browser = last || browser;
    console.log(`ok: ${caseName}`);
  } catch (e) {
    console.error(`FAIL: ${caseName}: ${e.stack || e}`);
    process.exitCode = 1;
  } finally {
    await browser.close().catch(() => {});
    server.stop();
  }
}

await main();
