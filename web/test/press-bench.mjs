// The cost of a press in the page, per point, against the native press of
// mcarea-cli in the same run: the worked example in AND, red points, 5·10^7
// points, in Chromium and in Firefox, five rounds in each taken in turns with
// the native press, the first of them a fresh browser's first press.
//
// The page draws every point, so its peer is a native press that draws every
// point too: mcarea-cli on one thread (--jobs 1; on more it splits a long
// press, which the page does not) saving its drawing with --png. The picture
// is a BMP, whose writing costs the same for any drawing, so that a press of
// one point, whose wall time is taken off, takes off the writing as well as
// the start. Without --png, mcarea-cli does not draw the points at all.
//
// The page's press is timed from the message that starts it in a fresh worker
// (after a press of one point, which waits for the module) to the answer,
// the worker's pictures of the layer included.
//
//   scripts/web --bench        (MCAREA_BROWSERS=chromium or =firefox: one)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { kBrowsers, kCli, kWorkedExample, LaunchBrowser, ServeSite } from './support.mjs';

const kPoints = 50_000_000;
const kRounds = 5;
const fields = [...kWorkedExample.slice(0, 9), String(kPoints)];
const folder = mkdtempSync(path.join(tmpdir(), 'mcarea-press-bench-'));
const picture = path.join(folder, 'press.bmp');

function NativeSeconds(points) {
  const start = process.hrtime.bigint();
  execFileSync(kCli, [
    '--jobs',
    '1',
    '--mode',
    'and',
    '--colour',
    'red',
    '--png',
    picture,
    '--',
    ...kWorkedExample.slice(0, 9),
    String(points),
  ]);
  return Number(process.hrtime.bigint() - start) / 1e9;
}

async function PageSeconds(page) {
  return page.evaluate(
    async (request) => {
      const worker = new Worker('worker.js');
      const press = (message) =>
        new Promise((resolve) => {
          const listen = (event) => {
            if (!event.data.answer) return;
            worker.removeEventListener('message', listen);
            resolve(event.data.answer);
          };
          worker.addEventListener('message', listen);
          worker.postMessage(message);
        });
      await press({ ...request, fields: [...request.fields.slice(0, 9), '1'] });
      const start = performance.now();
      await press(request);
      const seconds = (performance.now() - start) / 1000;
      worker.terminate();
      return seconds;
    },
    { fields, and: true, or: false, colourIndex: 0 },
  );
}

const kNames = { chromium: 'Chromium', firefox: 'Firefox' };
const best = (values) => Math.min(...values);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ns = (seconds) => ((seconds * 1e9) / kPoints).toFixed(1);

const served = await ServeSite();
console.log(`press of ${kPoints} points, worked example, AND, red; ${kRounds} rounds`);
try {
  for (const name of kBrowsers) {
    const browser = await LaunchBrowser(name);
    const native = [];
    const web = [];
    try {
      const page = await browser.newPage();
      await page.goto(served.url);
      for (let round = 0; round < kRounds; ++round) {
        native.push(Math.max(NativeSeconds(kPoints) - NativeSeconds(1), 1e-9));
        web.push(await PageSeconds(page));
      }
    } finally {
      await browser.close();
    }
    // Best against best and median against median: a round of either that
    // the shared machine slowed shows in the rounds, not in the two ratios.
    const ratios = web.map((w, i) => w / native[i]);
    const label = `page (${kNames[name]}):`.padEnd(20);
    console.log(
      `native (mcarea-cli --jobs 1 --png): best ${ns(best(native))} ns/point, median ${ns(median(native))}`,
    );
    console.log(`${label} best ${ns(best(web))} ns/point, median ${ns(median(web))}`);
    console.log(
      `page / native:       best ${(best(web) / best(native)).toFixed(2)}x, ` +
        `median ${(median(web) / median(native)).toFixed(2)}x, goal 1.25x ` +
        `(per round: ${ratios.map((r) => r.toFixed(2)).join(', ')})`,
    );
  }
} finally {
  served.server.close();
  rmSync(folder, { recursive: true, force: true });
}
