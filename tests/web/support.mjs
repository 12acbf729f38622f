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
  await page.evaluateOnNewDocument(installPageHelpers);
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

// Put into every page before its own scripts run (as window.ftTest): the touches a finger makes and
// the game's clock, both counted in animation frames, so that a test's timing inside the page does not
// depend on how quickly the test's messages reach it.
function installPageHelpers() {
  const frame = () => new Promise((r) => requestAnimationFrame(r));
  window.ftTest = {
    // Runs until `done()` holds or `seconds` of the game's clock have passed; whether it held. The page
    // steps the game once a frame by the time since the last one, at most 0.1 s (so on a machine too
    // slow for ten frames a second the game's clock runs behind the wall clock): counted the same way.
    async untilGameSeconds(seconds, done = () => false) {
      let last = await frame();
      for (let passed = 0; passed < seconds;) {
        if (done()) return true;
        const now = await frame();
        passed += Math.min(0.1, (now - last) / 1000);
        last = now;
      }
      return done();
    },
    // Sends touch events on the canvas, one group of [type, identifier, x, y] (CSS pixels from the
    // canvas's top left) a frame, as a phone reports a finger: every event lists all fingers down.
    // With `observe`, waits a frame after each group and gives the touches the game read then
    // (ft_web_touches); otherwise the last group is sent and it returns at once.
    async touch(groups, observe = false) {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const fingers = new Map();  // the fingers down, by identifier
      const seen = [];
      for (let g = 0; g < groups.length; ++g) {
        if (g > 0 && !observe) await frame();
        for (const [type, identifier, x, y] of groups[g]) {
          const t = new Touch({identifier, target: canvas, clientX: box.left + x, clientY: box.top + y,
                               pageX: box.left + x, pageY: box.top + y});
          if (type === 'touchend') fingers.delete(identifier);
          else fingers.set(identifier, t);
          const down = [...fingers.values()];
          canvas.dispatchEvent(new TouchEvent(type, {touches: down, targetTouches: down, changedTouches: [t],
                                                     bubbles: true, cancelable: true}));
        }
        if (observe) {
          await frame();
          seen.push(Module.ccall('ft_web_touches', 'string', [], []));
        }
      }
      return seen;
    },
  };
}

// Waits until the game has drawn `frames` frames since the page loaded.
export async function waitForFrames(page, frames, timeout = 60000) {
  await page.waitForFunction((n) => window.Module && Module.ftFrames >= n, {timeout, polling: 50}, frames);
}

// Waits `seconds` of the game's own clock.
export async function waitGameSeconds(page, seconds) {
  await page.evaluate((s) => ftTest.untilGameSeconds(s), seconds);
}

export const label = (page, name) =>
    page.evaluate((n) => Module.ccall('ft_web_label', 'string', ['string'], [n]), name);
export const pref = (page, key) =>
    page.evaluate((k) => Module.ccall('ft_web_pref', 'string', ['string'], [k]), key);
