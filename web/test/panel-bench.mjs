// The cost of the lesson panel to a press: the page's own press of Build,
// timed from the click to the answer, with the panel counting and drawing
// (as the page runs) and without (the panel's worker never answers, so the
// panel counts nothing and draws no chart). The worked example in AND, red
// points, 10^8 points, in Chromium and in Firefox, seven rounds of each taken
// in turns in one page, after a first press that loads everything.
//
//   scripts/web --bench        (MCAREA_BROWSERS=chromium or =firefox: one)
import { kBrowsers, kWorkedExample, LaunchBrowser, ServeSite } from './support.mjs';

const kPoints = 100_000_000;
const kRounds = 7;

// Before the page loads: a switch by which the bench takes the panel's
// worker away, in its place a worker that answers nothing.
function InstallSwitch() {
  const PageWorker = Worker;
  window.benchPanelOff = false;
  window.Worker = class extends PageWorker {
    constructor(name, options) {
      super(
        window.benchPanelOff && name === 'lessonworker.js' ? 'data:text/javascript,' : name,
        options,
      );
    }
  };
}

// Seconds from the click on Build to the end of the press.
function PressSeconds(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const busy = document.getElementById('Busy');
        const start = performance.now();
        const observer = new MutationObserver(() => {
          if (!busy.hidden) return;
          observer.disconnect();
          resolve((performance.now() - start) / 1000);
        });
        observer.observe(busy, { attributes: true });
        document.getElementById('Button2').click();
      }),
  );
}

// A fresh run of the program (Exit, Start again), so that the next press
// starts the panel's worker anew, with the panel on or off.
async function Restart(page, panelOff) {
  await page.evaluate((off) => {
    window.benchPanelOff = off;
    document.getElementById('Button1').click();
    document.getElementById('StartAgain').click();
  }, panelOff);
  await page.waitForFunction(() => document.activeElement?.id === 'Button1');
  await page.evaluate(
    (fields) => {
      fields.forEach((text, k) => {
        document.getElementById(`Edit${k + 1}`).value = text;
      });
      document.getElementById('RadioButton1').checked = true;
    },
    [...kWorkedExample.slice(0, 9), String(kPoints)],
  );
  await page.fill('#ComboBox1', 'Red');
  await page.waitForFunction(() => document.getElementById('Busy').hidden);
}

const kNames = { chromium: 'Chromium', firefox: 'Firefox' };
const best = (values) => Math.min(...values);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ns = (seconds) => ((seconds * 1e9) / kPoints).toFixed(2);

const served = await ServeSite();
console.log(`press of ${kPoints} points, worked example, AND, red; ${kRounds} rounds`);
try {
  for (const name of kBrowsers) {
    const browser = await LaunchBrowser(name);
    const on = [];
    const off = [];
    try {
      const page = await browser.newPage();
      await page.goto('data:text/html,');
      await page.raw.evaluateOnNewDocument?.(InstallSwitch);
      if (!page.raw.evaluateOnNewDocument) throw new Error('no way to install the switch');
      await page.goto(served.url);
      await page.waitForFunction(() => document.activeElement?.id === 'Button1');
      // The first press of each kind loads the modules and the chart library.
      for (const panelOff of [false, true]) {
        await Restart(page, panelOff);
        await PressSeconds(page);
      }
      for (let round = 0; round < kRounds; ++round) {
        for (const panelOff of [false, true]) {
          // A press of its own after each restart, so that both kinds start
          // with a warm worker and the panel's worker already there.
          await Restart(page, panelOff);
          await page.evaluate(() => {
            document.getElementById('Edit10').value = '1000';
          });
          await PressSeconds(page);
          await page.evaluate((points) => {
            document.getElementById('Edit10').value = String(points);
          }, kPoints);
          (panelOff ? off : on).push(await PressSeconds(page));
        }
      }
    } finally {
      await browser.close();
    }
    const label = `${kNames[name]}:`.padEnd(10);
    console.log(
      `${label} with the panel    best ${ns(best(on))} ns/point, median ${ns(median(on))}`,
    );
    console.log(
      `${label} without the panel best ${ns(best(off))} ns/point, median ${ns(median(off))}`,
    );
    console.log(
      `${label} with / without    best ${(best(on) / best(off)).toFixed(3)}x, ` +
        `median ${(median(on) / median(off)).toFixed(3)}x, goal 1.10x`,
    );
  }
} finally {
  served.server.close();
}
