// The studies on the page against mcarea-cli's on as many threads as the
// browser offers the page workers (navigator.hardwareConcurrency): funnels
// of 20 samples of 10^7 and of 10^8 points, and spreads of 1000 and of 10000
// presses of 10^5 points,
// the worked example in AND, in Chromium and in Firefox, five rounds of each
// taken in turns with the native study. The page's study is timed from the
// click on its button to its end, the table, CSV and chart made (the chart's
// PNG follows); its first round starts the pool of workers. The native study is timed whole, less a
// study of one point's start.
//
//   scripts/web --bench        (MCAREA_BROWSERS=chromium or =firefox: one)
import { execFileSync } from 'node:child_process';

import { kBrowsers, kCli, kWorkedExample, LaunchBrowser, ServeSite } from './support.mjs';

const kRounds = 5;
const kStudies = [
  { study: 'convergence', points: 10_000_000, count: 20, button: '#ConvergenceStudy' },
  { study: 'convergence', points: 100_000_000, count: 20, button: '#ConvergenceStudy' },
  { study: 'spread', points: 100_000, count: 1000, button: '#SpreadStudy' },
  { study: 'spread', points: 100_000, count: 10000, button: '#SpreadStudy' },
];
const kFigure = kWorkedExample.slice(0, 9);

function NativeSeconds({ study, count }, points, jobs) {
  const start = process.hrtime.bigint();
  execFileSync(
    kCli,
    [
      '--study',
      study,
      study === 'spread' ? '--presses' : '--seeds',
      String(count),
      '--jobs',
      String(jobs),
      '--mode',
      'and',
      '--csv',
      '-',
      '--',
      ...kFigure,
      String(points),
    ],
    { stdio: ['ignore', 'ignore', 'inherit'] },
  );
  return Number(process.hrtime.bigint() - start) / 1e9;
}

async function PageSeconds(page, { study, points, count, button }) {
  return page.evaluate(
    async ({ fields, study, count, button }) => {
      for (let k = 0; k < 10; ++k) document.getElementById(`Edit${k + 1}`).value = fields[k];
      document.getElementById('RadioButton1').checked = true;
      document.getElementById(study === 'spread' ? 'StudyPresses' : 'StudySamples').value =
        String(count);
      const stop = document.getElementById('StopStudy');
      const ended = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (stop.getAttribute('aria-disabled') !== 'true') return;
          observer.disconnect();
          resolve(performance.now());
        });
        observer.observe(stop, { attributes: true });
      });
      const start = performance.now();
      document.querySelector(button).click();
      return ((await ended) - start) / 1000;
    },
    { fields: [...kFigure, String(points)], study, count, button },
  );
}

const kNames = { chromium: 'Chromium', firefox: 'Firefox' };
const best = (values) => Math.min(...values);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (seconds) => `${(seconds * 1000).toFixed(0)} ms`;

const served = await ServeSite();
try {
  for (const name of kBrowsers) {
    const browser = await LaunchBrowser(name);
    try {
      const page = await browser.newPage();
      await page.goto(served.url);
      await page.waitForFunction(() => document.getElementById('ConvergenceStudy'));
      const jobs = await page.evaluate(() => navigator.hardwareConcurrency);
      for (const study of kStudies) {
        const native = [];
        const web = [];
        for (let round = 0; round < kRounds; ++round) {
          native.push(NativeSeconds(study, study.points, jobs) - NativeSeconds(study, 1, jobs));
          web.push(await PageSeconds(page, study));
        }
        const what =
          study.study === 'spread'
            ? `spread of ${study.count} presses of ${study.points} points`
            : `convergence of ${study.count} samples of ${study.points} points`;
        console.log(`${what}, worked example, AND; ${kRounds} rounds, ${jobs} workers or threads`);
        console.log(
          `  native (mcarea-cli --jobs ${jobs}): best ${ms(best(native))}, median ${ms(median(native))}`,
        );
        console.log(
          `  page (${kNames[name]}):`.padEnd(30) +
            ` best ${ms(best(web))}, median ${ms(median(web))} (rounds: ${web.map(ms).join(', ')})`,
        );
        console.log(
          `  page / native: best ${(best(web) / best(native)).toFixed(2)}x, ` +
            `median ${(median(web) / median(native)).toFixed(2)}x`,
        );
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  served.server.close();
}
