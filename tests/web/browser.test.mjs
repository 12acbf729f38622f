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

// The touches of a finger's swipe as a phone reports them, a group for each animation frame (press,
// `moves` moves, release), so that the game sees the finger in every frame however slow the machine.
// With `rest`, a second finger lands there with the first move and lifts after the release; it has
// the lower identifier, as a phone may give a finger that lands again.
function swipeTouches(from, to, moves, rest = null) {
  const groups = [[['touchstart', 7, ...from]]];
  for (let i = 1; i <= moves; ++i) {
    const group = rest && i === 1 ? [['touchstart', 3, ...rest]] : [];
    group.push(['touchmove', 7, from[0] + (to[0] - from[0]) * i / moves, from[1] + (to[1] - from[1]) * i / moves]);
    groups.push(group);
  }
  groups.push([['touchend', 7, ...to], ...(rest ? [['touchend', 3, ...rest]] : [])]);
  return groups;
}

const swipe = (page, from, to, moves, rest = null) =>
    page.evaluate((groups) => ftTest.touch(groups), swipeTouches(from, to, moves, rest));

const rectOf = (page, name) => page.evaluate((n) => Module.ccall('ft_web_rect', 'string', ['string'], [n]), name);
const shown = async (page, name) => (await rectOf(page, name)) !== '';

// A finger's tap on the middle of the named interface object (its rectangle comes from the game, in
// the canvas's pixels from the bottom left); false when it is not shown.
async function tapObject(page, name) {
  const rect = await rectOf(page, name);
  if (!rect) return false;
  const [x, y, w, h] = rect.split(' ').map(Number);
  const [scale, height] = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.getBoundingClientRect().width / canvas.width, canvas.height];
  });
  const at = [(x + w / 2) * scale, (height - y - h / 2) * scale];
  await swipe(page, at, at, 0);
  return true;
}

// Taps the named object until `done()` holds (at most every second, and ten frames): a button may be
// shown a moment before it takes taps.
async function tapUntil(page, name, done, what) {
  const frames = () => page.evaluate(() => Module.ftFrames);
  for (let tries = 0; tries < 10; ++tries) {
    if (await done()) return;
    const tappedAt = await frames();
    await tapObject(page, name);
    // What a tap brings shows within a few frames, which on a slow machine take more than a second.
    const start = Date.now();
    while (!(await done()) && (Date.now() - start < 1000 || (await frames()) - tappedAt < 10))
      await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail('tapping ' + name + ' did not bring ' + what);
}

const tapUntilShown = (page, name, result) => tapUntil(page, name, () => shown(page, result), result);

const scoreTotal = async (page) => Number((await label(page, 'TextScore')).match(/\((\d+)\)$/)[1]);

// The desktop script's shot in this screen's CSS pixels (y from the top): wait for the ball, tap
// right of the meter to raise it, then swipe up the middle while it is in the air (with `rest`, a
// second finger held meanwhile). The shot is played inside the page, timed by the game's own clock,
// so neither a slow machine's frames nor the test's messages to the page move the swipe out of the
// shot window; a ball still missed is followed by the next, up to three. Gives the number of balls tried.
async function shootUntilScored(page, rest = null) {
  const tap = swipeTouches([400, 660], [400, 660], 0);  // down in one frame, up in the next
  const strike = swipeTouches([270, 760], [270, 410], 2, rest);
  const before = await scoreTotal(page);
  let shots = 0;
  while (shots < 3) {
    ++shots;
    const scored = await page.evaluate(async (tap, strike, before) => {
      const total = () => Number(Module.ccall('ft_web_label', 'string', ['string'], ['TextScore']).match(/\((\d+)\)$/)[1]);
      await ftTest.untilGameSeconds(2.5);
      await ftTest.touch(tap);
      // The shot window opens half a second after the tap, while the ball is up; at a software-drawn
      // page's ten frames a second the swipe's four frames must fit in it.
      await ftTest.untilGameSeconds(0.55);
      await ftTest.touch(strike);
      return ftTest.untilGameSeconds(8, () => total() > before);
    }, tap, strike, before);
    if (scored) break;
  }
  return shots;
}

// A main game of hurling straight from the page's address, `frames` frames in.
async function openGame(page, frames = 30) {
  await page.goto(server.base + '/play/?mode=main&sport=hurling&seed=' + (process.env.FREETAKER_SEED || '1'),
                  {waitUntil: 'load'});
  await waitForFrames(page, frames);
}

// Today's totals on the server's live board: games, shots, points.
async function liveBoard() {
  const text = await (await fetch(server.base + '/master/get_points_running.php')).text();
  return text.split('*').map(Number);
}

test('the game scene draws from the server at /play/: grass, posts and the score', async () => {
  const {page} = phone;
  // The game's code comes compressed (the browser takes gzip), its type still WebAssembly's.
  const wasm = page.waitForResponse((r) => r.url().endsWith('/freetaker.wasm'));
  await openGame(page, 90);
  const headers = (await wasm).headers();
  assert.equal(headers['content-encoding'], 'gzip');
  assert.equal(headers['content-type'], 'application/wasm');
  const png = await page.screenshot({encoding: 'base64'});
  fs.writeFileSync(path.join(outDir, 'browser-game.png'), Buffer.from(png, 'base64'));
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
  const shots = await shootUntilScored(page);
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
  await tapUntilShown(page, 'ButtonAdDecline', 'PanelGameOver');
  await tapUntilShown(page, 'ButtonPostScore', 'PanelLeaderboard');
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

test('a preference changed just before the page is hidden is in the browser\'s storage at once', async () => {
  const {page, browser} = phone;
  await openGame(page);
  const muted = await pref(page, 'game is muted');
  await tapUntilShown(page, 'ButtonPause', 'PanelPause');
  await tapUntil(page, 'ButtonMute', async () => (await pref(page, 'game is muted')) !== muted, 'a change of sound');
  const changed = await pref(page, 'game is muted');
  // Another tab in front hides the page: it draws no more frames, so only the hidden page's own
  // flush can write the change (the write-behind runs in frames). The page is left while still
  // hidden, once the browser's storage has taken what was sent to it (a copy may have been under way).
  await page.evaluate(() => {
    document.addEventListener('visibilitychange', () => { window.framesWhenHidden = Module.ftFrames; }, {once: true});
  });
  const other = await browser.newPage();
  try {
    await other.bringToFront();
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    await page.waitForFunction(() => !Module.ftSaving, {timeout: 10000, polling: 20});
    assert.equal(await page.evaluate(() => Module.ftFrames - window.framesWhenHidden), 0, 'no frame ran while hidden');
    await page.goto('about:blank');
  } finally {
    await other.close();
    await page.bringToFront();
  }
  await openGame(page);
  assert.equal(await pref(page, 'game is muted'), changed);
  assert.notEqual(changed, muted);
  assert.deepEqual(phone.problems, []);
});

// Touch events sent one step a frame; after each frame, the touches the game read ("finger phase x y",
// phases 0 began, 1 moved, 2 stationary, 3 ended, pixels from the bottom left).
const touchSteps = (page, steps) => page.evaluate((groups) => ftTest.touch(groups, true), steps.map((s) => [s]));

test('every finger is its own touch, the first down is touch 0, and a second finger leaves the swipe to it', async () => {
  const {page} = phone;
  await openGame(page);
  // Fingers in the screen's left sixth, below the meter, where touches do nothing in the game. The
  // browser's identifiers are not the game's numbers: a finger takes the lowest number free.
  const seen = await touchSteps(page, [
    ['touchstart', 7, 40, 820],
    ['touchstart', 3, 70, 880],
    ['touchmove', 7, 40, 800],
    ['touchend', 7, 40, 800],
    ['touchstart', 5, 20, 900],
    ['touchend', 3, 70, 880],
    ['touchend', 5, 20, 900],
  ]);
  assert.deepEqual(seen, [
    '0 0 40 140',
    '0 2 40 140;1 0 70 80',
    '0 1 40 160;1 2 70 80',
    '0 3 40 160;1 2 70 80',
    '0 0 20 60;1 2 70 80',
    '0 2 20 60;1 3 70 80',
    '0 3 20 60',
  ]);
  // In play: a thumb resting on the left edge (below the meter) while the first finger swipes.
  const before = await scoreTotal(page);
  const shots = await shootUntilScored(page, [30, 850]);
  assert.ok(await scoreTotal(page) > before, 'no score after ' + shots + ' balls');
  assert.deepEqual(phone.problems, []);
});

test('the canvas follows a turn to landscape and a sharper screen, the picture stays portrait', async () => {
  const {page} = phone;
  await openGame(page);
  const canvasSize = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    return {buffer: [c.width, c.height], box: [box.left, box.top, box.width, box.height]};
  });
  const cases = [
    // Landscape: a portrait column in the middle, as tall as the screen.
    {viewport: {width: 960, height: 540, deviceScaleFactor: 1, isLandscape: true}, buffer: [304, 540]},
    // Back to portrait on a screen of two pixels to the CSS pixel.
    {viewport: {width: 540, height: 960, deviceScaleFactor: 2}, buffer: [1080, 1920]},
  ];
  for (const c of cases) {
    await page.setViewport({...c.viewport, isMobile: true, hasTouch: true});
    await page.waitForFunction((w, h) => {
      const canvas = document.getElementById('canvas');
      return canvas.width === w && canvas.height === h;
    }, {timeout: 10000, polling: 50}, ...c.buffer);
    const frames = await page.evaluate(() => Module.ftFrames);
    await waitForFrames(page, frames + 10);
    const {box} = await canvasSize();
    const png = await page.screenshot({encoding: 'base64', clip: {x: box[0], y: box[1], width: box[2], height: box[3]}});
    const s = await pictureStats(page, png);
    const at = JSON.stringify(c.viewport) + ': ' + JSON.stringify(s);
    assert.ok(Math.abs(box[0] + box[2] / 2 - c.viewport.width / 2) < 1, 'centred: ' + box);
    assert.ok(s.grassBottom > 0.6 && s.grassTop < 0.05, at);
    assert.ok(s.whitePosts > 0.005 && s.whiteHud > 0.01, at);
    // The interface is laid out for the new size: the score stays at the top left of the canvas.
    const [x, y, w, h] = (await rectOf(page, 'TextScore')).split(' ').map(Number);
    assert.ok(x >= 0 && x + w <= c.buffer[0] / 2 && y + h <= c.buffer[1] && y >= c.buffer[1] * 0.8,
              'the score label at ' + [x, y, w, h]);
  }
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  assert.deepEqual(phone.problems, []);
});

test('the main menu shows the house banner along the bottom, drawn by the game with no network', async () => {
  const {page} = phone;
  await page.goto(server.base + '/play/?scene=' + encodeURIComponent('scene main menu'), {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.ftFrames > 0 &&
                                   Module.ccall('ft_web_rect', 'string', ['string'], ['HouseAdBanner']) !== '',
                             {timeout: 30000, polling: 100});
  await waitForFrames(page, (await page.evaluate(() => Module.ftFrames)) + 5);
  await page.screenshot({path: path.join(outDir, 'browser-banner.png')});
  // Its strip spans the canvas at the bottom edge (canvas pixels from the bottom left).
  const [x, y, w, h] = (await rectOf(page, 'HouseAdStrip')).split(' ').map(Number);
  const width = await page.evaluate(() => document.getElementById('canvas').width);
  assert.ok(x === 0 && y === 0 && w === width && h > 20 && h < 120, 'the banner\'s strip at ' + [x, y, w, h]);
  assert.deepEqual(phone.problems, []);
});
