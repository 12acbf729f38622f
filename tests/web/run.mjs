// Runs browser.test.mjs when its parts are there; exits 77 (skipped) saying what is missing.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [, , serverExe, webDir] = process.argv;
const missing = [];
if (!fs.existsSync(path.join(webDir, 'freetaker.wasm'))) missing.push('the browser build (scripts/build-web.sh)');
if (!fs.existsSync(path.join(here, 'node_modules', 'puppeteer-core'))) missing.push('puppeteer-core (npm ci in tests/web)');
if (!fs.existsSync(process.env.FREETAKER_CHROMIUM || '/usr/bin/chromium')) missing.push('chromium');
if (missing.length) {
  console.log('skipped: no ' + missing.join(', no ') + '; scripts/test.sh installs and builds them');
  process.exit(77);
}
const run = spawnSync(process.execPath, ['--test-reporter=spec', path.join(here, 'browser.test.mjs'),
                                         ...process.argv.slice(2)], {stdio: 'inherit'});
process.exit(run.status ?? 1);
