// A real freetaker-server on a free loopback port serving a copy of the browser build, and Debian's
// Chromium driven by puppeteer-core as a phone: a 540 x 960 portrait screen with touch.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const kChromium = process.env.FREETAKER_CHROMIUM || '/usr/bin/chromium';

export async function startServer(serverExe, webDir) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'freetaker-web-'));
  const secret = 'browser-test-secret';
  fs.writeFileSync(path.join(dir, 'secret'), secret + '\n');
  // The page's folder with the installation's settings beside it, as the play command lays it out.
  const root = path.join(dir, 'play');
  fs.cpSync(webDir, root, {recursive: true});
  fs.writeFileSync(path.join(root, 'settings.json'), JSON.stringify({secret}));
  const child = spawn(serverExe, ['--port', '0', '--db', path.join(dir, 'scores.db'), '--secret-file',
                                  path.join(dir, 'secret'), '--web-root', root],
                      {stdio: ['ignore', 'pipe', 'pipe']});
  let output = '';
  const base = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the server did not start: ' + output)), 10000);
    const read = (chunk) => {
      output += chunk;
      const m = output.match(/listening on (http:\/\/127\.0\.0\.1:\d+)/);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    child.on('exit', (code) => reject(new Error('the server exited (' + code + '): ' + output)));
  });
  return {
    base,
    dir,
    async stop() {
      child.kill('SIGTERM');
      await new Promise((r) => child.once('exit', r));
      fs.rmSync(dir, {recursive: true, force: true});
    },
  };
}

export async function launchPhone({width = 540, height = 960} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'freetaker-chromium-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({executablePath: kChromium, userDataDir: profile, args});
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  // A page error, or a refused request other than the icon browsers ask every site for.
  page.on('response', (r) => {
    if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) problems.push(r.status() + ' ' + r.url());
  });
  await page.setViewport({width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  return {
    browser,
    page,
    problems,
    async close() {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Waits until the game has drawn `frames` frames since the page loaded.
export async function waitForFrames(page, frames, timeout = 60000) {
  await page.waitForFunction((n) => window.Module && Module.ftFrames >= n, {timeout, polling: 50}, frames);
}

// Waits `seconds` of the game's own frames (the page's clock, not the test's).
export async function waitGameSeconds(page, seconds) {
  const start = await page.evaluate(() => performance.now());
  await page.waitForFunction((t, s) => performance.now() - t >= 1000 * s, {polling: 16}, start, seconds);
}

export const label = (page, name) =>
    page.evaluate((n) => Module.ccall('ft_web_label', 'string', ['string'], [n]), name);
export const pref = (page, key) =>
    page.evaluate((k) => Module.ccall('ft_web_pref', 'string', ['string'], [k]), key);
