// What the page tests share: our own server on a free port of 127.0.0.1, the machine's Chromium
// (headless, WebGL2 on SwiftShader) under puppeteer-core, and the page's console lines.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceRoot = path.resolve(here, '../..');

export function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}

export function check(condition, message) {
  if (!condition) {
    fail(message);
  }
  console.log('ok: ' + message);
}

/** Starts tools/web-serve on a free port; resolves to { url, stop }. */
export function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(sourceRoot, 'tools/web-serve/web-serve'),
      '--port', '0', '--dir', site], { env: { ...process.env, SNIPFALL_SERVE_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'ignore'] });
    process.on('exit', () => server.kill());
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /serving (http:\/\/\S+)/.exec(text);
      if (m) {
        resolve({ url: m[1], stop: () => server.kill() });
      }
    });
    server.on('exit', (code) => reject(new Error('web-serve ended with ' + code)));
  });
}

/**
 * Headless Chromium with its own profile folder (kept, so a restart finds the same storage), at a
 * phone's portrait size unless a viewport is given. jsFlags, when given, go to its JavaScript and
 * WebAssembly engine (--js-flags).
 */
export async function launch(profile, { viewport, jsFlags } = {}) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
  if (jsFlags) {
    args.push('--js-flags=' + jsFlags);
  }
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox'); // Chromium refuses to start as root with its sandbox on
  }
  return puppeteer.launch({
    executablePath: process.env.SNIPFALL_CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args,
    defaultViewport: viewport || { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true,
      hasTouch: true },
    protocolTimeout: 600000,
  });
}

/**
 * A page that keeps every console line; lines() gives them, waitForLine(re) waits for one.
 * beforeLoad(page), when given, runs before the page is loaded (scripts for every new document).
 */
export async function open(browser, url, { beforeLoad } = {}) {
  const page = await browser.newPage();
  if (beforeLoad) {
    await beforeLoad(page);
  }
  const lines = [];
  const waiters = [];
  page.on('console', (msg) => {
    const text = msg.text();
    lines.push(text);
    if (process.env.SNIPFALL_WEB_VERBOSE === '1') {
      console.log('  page: ' + text);
    }
    for (const w of waiters.slice()) {
      if (w.re.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  });
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  page.lines = () => lines.slice();
  page.clearLines = () => lines.splice(0, lines.length);
  page.waitForLine = (re, timeoutMs = 120000) => {
    const seen = lines.find((l) => re.test(l));
    if (seen) {
      return Promise.resolve(seen);
    }
    return new Promise((resolve, reject) => {
      const w = { re, resolve: null };
      const timer = setTimeout(() => {
        waiters.splice(waiters.indexOf(w), 1);
        reject(new Error('no console line ' + re + ' within ' + timeoutMs + ' ms; saw:\n' +
          lines.slice(-30).join('\n')));
      }, timeoutMs);
      w.resolve = (text) => {
        clearTimeout(timer);
        resolve(text);
      };
      waiters.push(w);
    });
  };
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

/** Reads a file of the game's data folder (the browser's storage, as the game sees it). */
export function readDataFile(page, name) {
  return page.evaluate((n) => {
    try {
      return new TextDecoder().decode(FS.readFile('/data/' + n));
    } catch (e) {
      return null;
    }
  }, name);
}

export function tempFolder(name) {
  const dir = path.join(process.env.SNIPFALL_WEB_WORK || '/tmp', name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}
