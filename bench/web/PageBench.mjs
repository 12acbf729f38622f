// The browser version's page in headless Chromium with software GL, loaded from a real
// freetaker-server: bytes downloaded, time to the first drawn frame, and frames per second of the
// game scene at 540 x 960. Prints the median of RUNS fresh loads (cold cache, fresh profile).
//   node bench/web/PageBench.mjs SERVER_EXE WEB_DIR   (env RUNS, default 5; SECONDS, default 10)
import {label, launchPhone, startServer, waitForFrames} from '../../tests/web/support.mjs';

const [serverExe, webDir] = process.argv.slice(2);
const runs = Number(process.env.RUNS || 5);
const seconds = Number(process.env.SECONDS || 10);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await startServer(serverExe, webDir);
const results = [];
try {
  for (let run = 0; run < runs; ++run) {
    const phone = await launchPhone({width: 540, height: 960});
    const {page} = phone;
    let bytes = 0;
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    client.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(server.base + '/play/?mode=main&sport=hurling&seed=1', {waitUntil: 'load'});
    await waitForFrames(page, 1);
    const firstFrameMs = await page.evaluate(() => Module.ftFirstFrameMs);
    await waitForFrames(page, 60);  // past the first frames' shader and texture uploads
    if (!(await label(page, 'TextScore')).startsWith('SCORE')) throw new Error('not the game scene');
    const [f0, t0] = await page.evaluate(() => [Module.ftFrames, performance.now()]);
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const [f1, t1] = await page.evaluate(() => [Module.ftFrames, performance.now()]);
    results.push({bytes, firstFrameMs, fps: (f1 - f0) / ((t1 - t0) / 1000)});
    await phone.close();
  }
} finally {
  await server.stop();
}
for (const r of results)
  console.log(`run: ${(r.bytes / 1e6).toFixed(2)} MB, first frame ${r.firstFrameMs.toFixed(0)} ms, ${r.fps.toFixed(1)} fps`);
console.log(`browser page, median of ${runs}: download ${(median(results.map((r) => r.bytes)) / 1e6).toFixed(2)} MB, ` +
            `first frame ${median(results.map((r) => r.firstFrameMs)).toFixed(0)} ms, ` +
            `game scene ${median(results.map((r) => r.fps)).toFixed(1)} fps at 540 x 960`);
