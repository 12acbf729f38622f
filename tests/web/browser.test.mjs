// The browser game in Debian's Chromium as a phone, loaded from a real freetaker-server: the game
// scene draws, a tap and an upward swipe raise and strike the ball and the shot scores, the shot's
// report reaches the server's live board, the finished game posted from the game-over panel is on the
// server's board, and the preferences outlive a reload.
// Usage: node browser.test.mjs SERVER_EXE WEB_DIR OUT_DIR (run.mjs checks the parts are there first).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {label, launchPhone, pref, startServer, waitForFrames, waitGameSeconds} from './support.mjs';

const [serverExe, webDir, outDir] = process.argv.slice(2);
fs.mkdirSync(outDir, {recursive: true});

let server, phone;
before(async () => {
  server = await startServer(serverExe, webDir);
  phone = await launchPhone();
});
after(async () => {
  await phone?.close();
  await server?.stop();
});

// Fractions of the screenshot's pixels by kind, in bands of the screen (computed in the page).
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const {data, width, height} = g.getImageData(0, 0, img.width, img.height);
    const share = (x0, y0, x1, y1, kind) => {
      let n = 0, all = 0;
      for (let y = Math.floor(y0 * height); y < y1 * height; ++y)
        for (let x = Math.floor(x0 * width); x < x1 * width; ++x, ++all) {
          const i = 4 * (y * width + x);
          if (kind(data[i], data[i + 1], data[i + 2])) ++n;
        }
      return n / all;
    };
    const grass = (r, gr, b) => gr > r + 25 && gr > b + 25;
    const white = (r, gr, b) => r > 215 && gr > 215 && b > 215;
    return {
      width, height,
      grassBottom: share(0, 0.7, 1, 1, grass),
      whitePosts: share(0.25, 0.3, 0.75, 0.5, white),
      whiteHud: share(0, 0.04, 0.5, 0.13, white),
      grassTop: share(0, 0, 1, 0.2, grass),
    };
  }, png);
}

// A finger's swipe as a phone reports it: one touch event in each animation frame (press, `moves`
// moves, release), so that the game sees the finger in every frame however slow the machine.
async function swipe(page, from, to, moves) {
  await page.evaluate(async (from, to, moves) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const frame = () => new Promise((r) => requestAnimationFrame(r));
    const send = (type, [x, y]) => {
      const t = new Touch({identifier: 7, target: canvas, clientX: box.left + x, clientY: box.top + y,
                           pageX: box.left + x, pageY: box.top + y});
      const down = type === 'touchend' ? [] : [t];
      canvas.dispatchEvent(new TouchEvent(type, {touches: down, targetTouches: down, changedTouches: [t],
                                                 bubbles: true, cancelable: true}));
    };
    send('touchstart', from);
    for (let i = 1; i <= moves; ++i) {
      await frame();
      send('touchmove', [from[0] + (to[0] - from[0]) * i / moves, from[1] + (to[1] - from[1]) * i / moves]);
    }
    await frame();
    send('touchend', to);
  }, from, to, moves);
}

const rectOf = (page, name) => page.evaluate((n) => Module.ccall('ft_web_rect', 'string', ['string'], [n]), name);
const shown = async (page, name) => (await rectOf(page, name)) !== '';

// A finger's taps on the middle of the named interface object (its rectangle comes from the game, in
// the canvas's pixels from the bottom left) until the named result is shown: a button may be shown a
// moment before it takes taps.
async function tapUntil(page, name, result) {
  for (let tries = 0; tries < 20; ++tries) {
    if (await shown(page, result)) return;
    const rect = await rectOf(page, name);
    if (rect) {
      const [x, y, w, h] = rect.split(' ').map(Number);
      const [scale, height] = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return [canvas.getBoundingClientRect().width / canvas.width, canvas.height];
      });
      const at = [(x + w / 2) * scale, (height - y - h / 2) * scale];
      await swipe(page, at, at, 0);
    }
    await waitGameSeconds(page, 0.5);
  }
  assert.fail('tapping ' + name + ' did not show ' + result);
}

// Today's totals on the server's live board: games, shots, points.
async function liveBoard() {
  const text = await (await fetch(server.base + '/master/get_points_running.php')).text();
  return text.split('*').map(Number);
}

test('the game scene draws from the server at /play/: grass, posts and the score', async () => {
  const {page} = phone;
  await page.goto(server.base + '/play/?mode=main&sport=hurling&seed=' + (process.env.FREETAKER_SEED || '1'), {waitUntil: 'load'});
  await waitForFrames(page, 90);
  const png = await page.screenshot({path: path.join(outDir, 'browser-game.png'), encoding: 'base64'});
  const s = await pictureStats(page, png);
  assert.equal(s.width, 540);
  assert.equal(s.height, 960);
  assert.ok(s.grassBottom > 0.6, 'grass fills the bottom of the screen: ' + JSON.stringify(s));
  assert.ok(s.grassTop < 0.05, 'the sky, not grass, at the top: ' + JSON.stringify(s));
  assert.ok(s.whitePosts > 0.005, 'white posts in the middle: ' + JSON.stringify(s));
  assert.ok(s.whiteHud > 0.01, 'the score in white at the top left: ' + JSON.stringify(s));
  assert.match(await label(page, 'TextScore'), /^SCORE\n0-0 \(0\)$/);
  assert.deepEqual(phone.problems, []);
});

test('a tap and an upward swipe raise and strike the ball, the shot scores and reaches the board', async () => {
  const {page} = phone;
  const [games] = await liveBoard();
  assert.ok(games >= 1, 'the game start was reported from the browser');
  // The desktop script's shot in this screen's CSS pixels (y from the top): wait for the ball, tap
  // right of the meter to raise it, then swipe up the middle while it is in the air. The page runs in
  // real time, so a slow machine may swipe too late: then the next ball is tried, up to three.
  const scored = () => !/\(0\)$/.test(Module.ccall('ft_web_label', 'string', ['string'], ['TextScore']));
  let shots = 0;
  while (shots < 3) {
    ++shots;
    await waitGameSeconds(page, 2.5);
    await swipe(page, [400, 660], [400, 660], 0);  // a tap: down in one frame, up in the next
    // The shot window opens half a second after the tap, while the ball is up; at a software-drawn
    // page's ten frames a second the swipe's four frames must fit in it.
    await waitGameSeconds(page, 0.55);
    await swipe(page, [270, 760], [270, 410], 2);
    if (await page.waitForFunction(scored, {timeout: 8000, polling: 100}).then(() => true, () => false)) break;
  }
  const score = await label(page, 'TextScore');
  const points = Number(score.match(/\((\d+)\)$/)[1]);
  assert.ok(points > 0, score + ' after ' + shots + ' balls');
  // The page's sound runs (a phone starts it at the first touch) and the game's sounds reached it.
  assert.equal(await page.evaluate(() => Module.ftAudio.context.state), 'running');
  assert.ok(await page.evaluate(() => Module.ftAudio.peak) > 0.01, 'the game was heard');
  // The shot's report comes after the score is shown.
  let board = [];
  for (let i = 0; i < 100 && !(board[2] >= points); ++i) {
    await new Promise((r) => setTimeout(r, 100));
    board = await liveBoard();
  }
  // Every ball struck counts as a shot (a ball the swipe missed is not struck).
  assert.equal(board[0], games);
  assert.ok(board[1] >= 1 && board[1] <= shots, board + ' after ' + shots + ' balls');
  assert.equal(board[2], points);
  assert.deepEqual(phone.problems, []);
});

test('the finished game, posted with POST SCORE on the game-over panel, is on the server\'s board', async () => {
  const {page} = phone;
  const score = (await label(page, 'TextScore')).split('\n')[1];  // "0-2 (2)"
  // The balls left are raised with a tap and let fall: each costs a life, the last brings the offer
  // of one more, which the player declines.
  for (let ball = 0; ball < 6 && !(await shown(page, 'PanelAds')); ++ball) {
    await waitGameSeconds(page, 2.5);
    if (!(await shown(page, 'PanelAds'))) await swipe(page, [400, 660], [400, 660], 0);
  }
  await tapUntil(page, 'ButtonAdDecline', 'PanelGameOver');
  await tapUntil(page, 'ButtonPostScore', 'PanelLeaderboard');
  const [, goalsPoints, total] = score.match(/^(\d+-\d+) \((\d+)\)$/);
  // The board's rows as the server gives them to anyone: the post is there once, from a Linux browser.
  let rows = [];
  for (let i = 0; i < 100 && rows.length === 0; ++i) {
    await new Promise((r) => setTimeout(r, 100));
    const text = await (await fetch(server.base + '/master/get_score_master(1).php?mode=main_game_free&version=0&timespan=today')).text();
    rows = text.split('\n').filter((line) => line.length > 0).map((line) => line.split('*'.repeat(25)));
  }
  // A player who never opened the profile posts under the default name and the first county.
  assert.ok(Number(total) > 0, 'POST SCORE takes a score: ' + score);
  assert.deepEqual(rows, [['1', 'Player1', 'Antrim', goalsPoints, '6']]);
  assert.deepEqual(phone.problems, []);
});

test('the preferences outlive a reload (written behind within a second, kept in the browser)', async () => {
  const {page} = phone;
  const choice = async () => [await pref(page, 'HurlingOrFootball'), await pref(page, 'selectedGameMode')];
  const chosen = await choice();
  assert.deepEqual(chosen, ['HurlingOrFootball = H (text)', 'selectedGameMode = main_game (text)']);
  // At most a second for the store, then the copy into the browser's storage.
  await waitGameSeconds(page, 1.5);
  await page.waitForFunction(() => Module.ftSaves >= 1 && !Module.ftSaving, {timeout: 10000, polling: 50});
  // The page alone this time: the choice comes from the browser's storage, not from the address.
  await page.goto(server.base + '/play/', {waitUntil: 'load'});
  await waitForFrames(page, 30);
  assert.deepEqual(await choice(), chosen);
  assert.deepEqual(phone.problems, []);
});
