// The lesson panel below the window: while a long press runs, its running
// estimate follows the frames with mcarea-cli's counts for the points shown
// and ends on the result fields; each press starts a new curve from where
// the generator stands; what was counted is mcarea-cli's lesson picture of
// the press's first points; the keyboard alone reaches all of it.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { execFileSync } from 'node:child_process';

import {
  CliExactLines,
  CliPresses,
  InEachBrowser,
  kBrowsers,
  kCli,
  kRoot,
  kWorkedExample,
  LaunchBrowser,
  OpenPage,
  PressEnded,
  ReadResults,
  ServeSite,
} from './support.mjs';

let served, scratch;

before(async () => {
  served = await ServeSite();
  scratch = mkdtempSync(path.join(tmpdir(), 'mcarea-panel-'));
});

after(() => {
  served?.server.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

const WithPoints = (points) => [...kWorkedExample.slice(0, 9), String(points)];

async function FillWindow(page, fields, mode, colour) {
  for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, fields[k]);
  await page.check(mode === 'and' ? '#RadioButton1' : '#RadioButton2');
  if (colour) await page.fill('#ComboBox1', colour);
}

// Notes the panel's running numbers each time they change: [points drawn,
// count, estimate]; the list is window.shownNumbers.
function WatchNumbers(page) {
  return page.evaluate(() => {
    window.shownNumbers = [];
    const text = (id) => document.getElementById(id).textContent;
    new MutationObserver(() => {
      const shown = [text('RunningPoints'), text('RunningCount'), text('RunningEstimate')];
      const last = window.shownNumbers[window.shownNumbers.length - 1];
      if (!last || last.join() !== shown.join()) window.shownNumbers.push(shown);
    }).observe(document.getElementById('PanelRunning'), {
      subtree: true,
      childList: true,
      characterData: true,
    });
  });
}

// The panel's numbers once its count has reached the press's N.
// Waits until fn(arg) holds in the page, asking it every 20 ms for up to two
// minutes (a press may take that long while the other test files load the
// machine); when it does not, the error says what the panel shows. Asked
// from here rather than by puppeteer's waitForFunction, whose poller in the
// page a busy headless Chromium sometimes left without a turn.
async function InPanel(page, fn, arg) {
  for (const end = Date.now() + 120000; Date.now() < end;) {
    // Until the panel's part that fn reads is there, fn may throw.
    if (await page.evaluate(fn, arg).catch(() => false)) return;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  const shown = await page.evaluate(() => document.getElementById('Panel').innerText);
  throw new Error(`waited two minutes; the panel shows: ${shown}`);
}

async function FinalNumbers(page, points) {
  await InPanel(
    page,
    (shown) => document.getElementById('RunningPoints').textContent === shown,
    `${points} of ${points}`,
  );
  return page.evaluate(() =>
    ['RunningPoints', 'RunningCount', 'RunningEstimate', 'RunningInterval'].map(
      (id) => document.getElementById(id).textContent,
    ),
  );
}

InEachBrowser('the lesson panel', (run) => {
  test('a long press: the running estimate follows the frames and ends on the result', async () => {
    const points = 100000000;
    const fields = WithPoints(points);
    const { page, errors } = await OpenPage(run.browser, served.url);
    await FillWindow(page, fields, 'and');
    await WatchNumbers(page);
    await page.click('#Button2');
    await PressEnded(page);
    const [, count, estimate, interval] = await FinalNumbers(page, points);
    const result = await ReadResults(page);
    assert.equal(count, result.count_text);
    assert.equal(estimate, result.area_text.trim());
    assert.equal(
      await page.textContent('#RunningAnnounce'),
      `Estimate ${estimate} after ${points} points, ${count} counted; 95% interval ${interval}`,
    );

    const shown = await page.evaluate(() => window.shownNumbers);
    const running = shown.filter(([drawn]) => / of /.test(drawn));
    const changes = running.filter(([, , value], i) => i > 0 && value !== running[i - 1][2]);
    assert.ok(changes.length >= 10, `the estimate changed ${changes.length} times`);
    // A frame in the middle of the press shows the count of a press of that
    // many points.
    const [drawn, middleCount] = running[Math.floor(running.length / 2)];
    const middle = Number(drawn.split(' of ')[0]);
    assert.ok(middle > 0 && middle < points, drawn);
    assert.equal(middleCount, CliPresses(WithPoints(middle), { mode: 'and' })[0].count_text);
    await page.close();
    assert.deepEqual(errors, []);
  });

  test('each press a new curve from where the generator stands, none for a failed one', async () => {
    const fields = WithPoints(30000);
    const cli = CliPresses(fields, { mode: 'or', presses: 2 });
    const { page, errors } = await OpenPage(run.browser, served.url);
    await FillWindow(page, fields, 'or');
    for (const press of cli) {
      await page.click('#Button2');
      await PressEnded(page);
      const [, count, estimate] = await FinalNumbers(page, 30000);
      assert.deepEqual([count, estimate], [press.count_text, press.area_text.trim()]);
      // The curve's table: the 1-2-5 sizes from 10, then the frames, up to N.
      const rows = await page.$$eval('#RunningTable tbody tr', (rows) =>
        rows.map((row) => Number(row.cells[0].textContent)),
      );
      assert.deepEqual(rows.slice(0, 3), [10, 20, 50]);
      assert.equal(rows[rows.length - 1], 30000);
      assert.deepEqual(
        rows,
        [...rows].sort((a, b) => a - b),
      );
    }
    // A press that fails, and one of no points, leave the last press's
    // numbers, curve and picture, as they leave the window's result fields.
    const shown = () =>
      page.evaluate(() => [
        document.getElementById('PanelRunning').textContent,
        document.getElementById('CountedLegend').textContent,
        document.querySelectorAll('#RunningChart svg').length,
      ]);
    const last = await shown();
    for (const points of ['1x', '0']) {
      await page.fill('#Edit10', points);
      await page.click('#Button2');
      await PressEnded(page);
      if (await page.isVisible('#ErrorBox')) await page.click('#ErrorBoxOk');
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.deepEqual(await shown(), last, points);
    }
    await page.close();
    assert.deepEqual(errors, []);
  });

  // The square of mcarea-cli's lesson picture (the plot's crop, without the
  // legend band under it) of a press of the canvas's points from seed 0.
  for (const { points, shown, mode, colour } of [
    { points: 1000, shown: 1000, mode: 'and', colour: 'Red' },
    { points: 250000, shown: 100000, mode: 'or', colour: 'Blue' },
  ]) {
    test(`what was counted: ${shown} of ${points} points in ${mode}, mcarea-cli's picture`, async () => {
      const png = path.join(scratch, `counted-${run.name}-${points}.png`);
      execFileSync(kCli, [
        ...['--mode', mode, '--colour', colour === 'Red' ? '0' : '2'],
        ...['--png', png, '--png-style', 'lesson', '--png-crop', 'plot'],
        ...['--', ...WithPoints(shown)],
      ]);
      const { page, errors } = await OpenPage(run.browser, served.url);
      await FillWindow(page, WithPoints(points), mode, colour);
      await page.click('#Button2');
      await PressEnded(page);
      await InPanel(page, () => document.getElementById('CountedLegend').textContent !== '');
      const canvas = await page.canvasPixels('#CountedCanvas');
      const expected = await page.pngPixels(readFileSync(png));
      let differing = 0;
      for (let i = 0; i < canvas.data.length; i += 4)
        for (let c = 0; c < 4; ++c) if (canvas.data[i + c] !== expected.data[i + c]) ++differing;
      assert.equal(canvas.width, expected.width);
      assert.equal(differing, 0);
      const legend = execFileSync(kCli, ['--mode', mode, '--json', '--', ...WithPoints(shown)], {
        encoding: 'utf8',
      });
      const { count_text } = JSON.parse(legend);
      assert.match(await page.textContent('#CountedLegend'), new RegExp(`${count_text} counted`));
      assert.match(
        await page.textContent('#CountedNote'),
        shown < points ? new RegExp(`first ${shown} of`) : /All 1000 points/,
      );
      await page.close();
      assert.deepEqual(errors, []);
    });
  }

  // Firefox for the desktop has no phone mode (see display.test.mjs).
  test(
    "on a phone the panel fits the window's width",
    { skip: run.name === 'firefox' },
    async () => {
      const phone = { width: 390, height: 844, ratio: 3, mobile: true, touch: true };
      const { page, errors } = await OpenPage(run.browser, served.url, { viewport: phone });
      await FillWindow(page, WithPoints(200000), 'and', 'Red');
      await page.click('#Button2');
      await PressEnded(page);
      await FinalNumbers(page, 200000);
      await InPanel(page, () => Boolean(document.querySelector('#RunningChart svg')));
      const { width, widest, panel } = await page.evaluate(() => ({
        width: document.documentElement.clientWidth,
        widest: document.documentElement.scrollWidth,
        panel: document.getElementById('Panel').getBoundingClientRect().right,
      }));
      assert.ok(widest <= width && panel <= width, `${widest} and ${panel} pixels in ${width}`);
      await page.close();
      assert.deepEqual(errors, []);
    },
  );

  test('by keyboard: the panel follows the window in tab order, its table opens', async () => {
    const { page, errors } = await OpenPage(run.browser, served.url);
    await FillWindow(page, kWorkedExample, 'and');
    await page.click('#Button2');
    await PressEnded(page);
    await FinalNumbers(page, 1000);
    await page.evaluate(() => document.getElementById('Edit12').focus());
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'RunningTableSummary');
    await page.keyboard.press('Enter');
    const rows = await page.$$eval('#RunningTable tbody tr', (rows) =>
      rows.map((row) => [...row.cells].map((cell) => cell.textContent)),
    );
    assert.deepEqual(rows[rows.length - 1].slice(0, 3), ['1000', '65', '16.640']);
    assert.equal(await page.isVisible('#RunningTable'), true);
    // Shift+Tab goes back to the window's last stop, Tab on from the panel's
    // last to the window's first.
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit12');
    await page.keyboard.press('Tab');
    const visited = [];
    for (let i = 0; i < 50; ++i) {
      const [id, inPanel] = await page.evaluate(() => [
        document.activeElement.id,
        !!document.activeElement.closest('#Panel'),
      ]);
      visited.push(id);
      if (!inPanel) break;
      await page.keyboard.press('Tab');
    }
    assert.equal(visited[0], 'RunningTableSummary');
    assert.equal(visited[visited.length - 1], 'Button1');
    await page.close();
    assert.deepEqual(errors, []);
  });
});

// The panel's words in Russian, from the catalogue's sources, by their
// English.
function RussianWords() {
  const ts = readFileSync(path.join(kRoot, 'i18n/mcarea_ru.ts'), 'utf8');
  const panel = ts.split('<name>panel</name>')[1].split('</context>')[0];
  const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
  const text = (xml) => xml.replace(/&(amp|lt|gt|quot|apos);/g, (all, e) => entities[e]);
  return Object.fromEntries(
    [...panel.matchAll(/<source>([^<]*)<\/source>\s*<translation>([^<]*)<\/translation>/g)].map(
      (m) => [text(m[1]), text(m[2])],
    ),
  );
}

describe('the lesson panel in a Russian browser', () => {
  for (const name of kBrowsers) {
    test(name, async () => {
      const words = RussianWords();
      const browser = await LaunchBrowser(name, { language: 'ru-RU' });
      try {
        const { page, errors } = await OpenPage(browser, served.url);
        await FillWindow(page, kWorkedExample, 'and');
        await page.click('#Button2');
        await PressEnded(page);
        await InPanel(
          page,
          (shown) => document.getElementById('RunningPoints')?.textContent === shown,
          words['%1 of %2'].replace('%1', '1000').replace('%2', '1000'),
        );
        assert.equal(await page.evaluate(() => document.getElementById('PanelRunning').lang), 'ru');
        const terms = await page.$$eval('#PanelRunning dt', (all) =>
          all.map((dt) => dt.textContent),
        );
        assert.deepEqual(
          terms,
          [
            'Points drawn',
            'Counted',
            'Estimate',
            '95% interval',
            'Exact area',
            'Grid expectation',
          ].map((english) => words[english]),
        );
        assert.equal(await page.textContent('#PanelRunningTitle'), words['The running estimate']);
        assert.equal(
          await page.textContent('#CountedNote'),
          words['All %1 points of the press.'].replace('%1', '1000'),
        );
        // The lines beside the window, as mcarea-cli --exact words them in a
        // Russian locale.
        const russian = CliExactLines(kWorkedExample, { mode: 'and', locale: 'ru_RU.UTF-8' });
        assert.notDeepEqual(russian, CliExactLines(kWorkedExample, { mode: 'and' }));
        await InPanel(
          page,
          (lines) =>
            JSON.stringify(
              [...document.querySelectorAll('#Lesson > div')].map((line) => line.textContent),
            ) === lines,
          JSON.stringify(russian),
        );
        assert.equal(await page.evaluate(() => document.getElementById('Lesson').lang), 'ru');
        await page.close();
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});
