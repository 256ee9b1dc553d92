// The cost of a press in the page, per point, against the native press of
// mcarea-cli in the same run: the worked example in AND, red points, 5·10^7
// points, five rounds taken in turns, the first of them a fresh browser's
// first press. The page's press is timed from the message that starts it in a
// fresh worker (after a press of one point, which waits for the module) to
// the answer, pictures of the layer included; the native one is mcarea-cli's
// wall time less that of a press of one point.
//
//   scripts/web --bench
import { execFileSync } from 'node:child_process';

import { kCli, kWorkedExample, LaunchBrowser, ServeSite } from './support.mjs';

const kPoints = 50_000_000;
const kRounds = 5;
const fields = [...kWorkedExample.slice(0, 9), String(kPoints)];

function NativeSeconds(points) {
  const start = process.hrtime.bigint();
  execFileSync(kCli, [
    '--mode',
    'and',
    '--colour',
    'red',
    '--',
    ...kWorkedExample.slice(0, 9),
    String(points),
  ]);
  return Number(process.hrtime.bigint() - start) / 1e9;
}

const served = await ServeSite();
const browser = await LaunchBrowser('chromium');
const page = await browser.newPage();
await page.goto(served.url);

async function PageSeconds() {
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

const native = [];
const web = [];
for (let round = 0; round < kRounds; ++round) {
  native.push(Math.max(NativeSeconds(kPoints) - NativeSeconds(1), 1e-9));
  web.push(await PageSeconds());
}
await browser.close();
served.server.close();

const best = (values) => Math.min(...values);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ns = (seconds) => ((seconds * 1e9) / kPoints).toFixed(1);
const ratios = web.map((w, i) => w / native[i]);
console.log(`press of ${kPoints} points, worked example, AND, red; ${kRounds} rounds`);
console.log(`native (mcarea-cli): best ${ns(best(native))} ns/point, median ${ns(median(native))}`);
console.log(`page (Chromium):     best ${ns(best(web))} ns/point, median ${ns(median(web))}`);
console.log(
  `page / native:       best ${best(ratios).toFixed(2)}x, median ${median(ratios).toFixed(2)}x ` +
    `(per round: ${ratios.map((r) => r.toFixed(2)).join(', ')})`,
);
