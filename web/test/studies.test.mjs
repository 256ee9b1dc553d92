// The studies beside the window: each gives mcarea-cli --study's table and
// CSV to the byte for the window's fields, mode and N and the panel's seed,
// shows mcarea-cli's messages for fields it cannot study, draws its chart and
// offers it as PNG and SVG, stops when told, and is reached and run by the
// keyboard alone; a press can be recorded as a video.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { after, before, describe, test } from 'node:test';

import {
  InEachBrowser,
  kBrowsers,
  kCli,
  kWorkedExample,
  LaunchBrowser,
  OpenPage,
  PressEnded,
  ServeSite,
} from './support.mjs';

let served;

before(async () => {
  served = await ServeSite();
});

after(() => served?.server.close());

const kFields = kWorkedExample.slice(0, 9);

// mcarea-cli's run of the study: its standard output as bytes, or, for a
// run that fails, its message without the program's name.
function CliStudy(study, fields, { mode = 'none', seed = '0', count, csv = false, env }) {
  const args = ['--study', study, '--seed', seed];
  if (mode !== 'none') args.push('--mode', mode);
  if (count !== undefined) args.push(study === 'spread' ? '--presses' : '--seeds', count);
  if (csv) args.push('--csv', '-');
  try {
    return {
      out: execFileSync(kCli, [...args, '--', ...fields], {
        stdio: 'pipe',
        env: { ...process.env, LC_ALL: '', LC_MESSAGES: '', LANG: 'C.UTF-8', ...env },
      }),
    };
  } catch (failure) {
    return {
      message: failure.stderr
        .toString()
        .split('\n')[0]
        .replace(/^mcarea-cli: /, ''),
    };
  }
}

// The first line that mcarea-cli writes on standard error for these
// arguments; the run is ended there, as a warning comes before the counting.
function FirstErrorLine(args) {
  return new Promise((resolve, reject) => {
    const child = spawn(kCli, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let text = '';
    child.stderr.on('data', (data) => {
      text += data;
      if (!text.includes('\n')) return;
      child.kill();
      resolve(text.split('\n')[0]);
    });
    child.on('error', reject);
  });
}

// Sets the window's fields and mode and the panel's fields as a user would.
async function Ask(page, fields, { mode = 'none', seed = '0', count, study }) {
  for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, fields[k]);
  if (mode !== 'none') await page.check(mode === 'and' ? '#RadioButton1' : '#RadioButton2');
  await page.fill('#StudySeed', seed);
  if (count !== undefined)
    await page.fill(study === 'spread' ? '#StudyPresses' : '#StudySamples', count);
}

async function StudyEnded(page) {
  await page.waitForFunction(
    () => document.getElementById('StopStudy').getAttribute('aria-disabled') === 'true',
    null,
    { timeout: 120000, polling: 50 },
  );
}

// A file that the panel offers for download, as bytes, and its file name;
// no name when none is offered.
async function Downloaded(page, id = 'StudyCsv') {
  const { name, base64 } = await page.evaluate(async (id) => {
    const link = document.getElementById(id);
    if (link.hidden) return { name: null, base64: '' };
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { name: link.download, base64: btoa(binary) };
  }, id);
  return { name, bytes: Buffer.from(base64, 'base64') };
}

// The panel's table as mcarea-cli prints it, each line's cells joined by a
// blank: the lines above it, the headings, the rows and the lines below.
function PanelTableLines(page) {
  return page.evaluate(() => {
    const lines = (selector) =>
      [...document.querySelectorAll(selector)].map((element) => element.textContent);
    const rows = [...document.querySelectorAll('#StudyTable tr')].map((row) =>
      [...row.cells].map((cell) => cell.textContent.trim()).join(' '),
    );
    return [...lines('#StudyHeading > div'), ...rows, ...lines('#StudySummary > div')];
  });
}

// mcarea-cli's text table with each run of blanks made one, as the panel's
// cells joined by a blank read (the interval's ' .. ' has single blanks).
function CliTableLines(out) {
  return out
    .toString()
    .trimEnd()
    .split('\n')
    .map((line) => line.trim().replace(/ {2,}/g, ' '));
}

InEachBrowser('the studies', (run) => {
  describe('give the table and the CSV of mcarea-cli --study', () => {
    const cases = [
      [
        'a funnel of 3 samples in AND',
        'convergence',
        kFields,
        '100000',
        { mode: 'and', count: '3' },
      ],
      [
        'a spread in OR from a seed',
        'spread',
        kFields,
        '10000',
        { mode: 'or', seed: '12345', count: '40' },
      ],
      [
        'one sample with no mode, a hex seed',
        'convergence',
        kFields,
        '5000',
        { seed: '0x7fffffff' },
      ],
      ['the spread of 1-point presses', 'spread', kFields, '1', { mode: 'and', count: '300' }],
    ];
    for (const [title, study, fields, points, options] of cases) {
      test(title, async () => {
        const { page, errors } = await OpenPage(run.browser, served.url);
        const all = [...fields, points];
        await Ask(page, all, { ...options, study });
        await page.click(study === 'spread' ? '#SpreadStudy' : '#ConvergenceStudy');
        await StudyEnded(page);
        const csv = await Downloaded(page);
        const expected = CliStudy(study, all, { ...options, csv: true }).out;
        assert.equal(csv.name, `mcarea-${study}-seed${Number(options.seed ?? 0)}.csv`);
        assert.ok(
          csv.bytes.equals(expected),
          `${csv.bytes.length} bytes against ${expected.length}`,
        );
        assert.deepEqual(
          await PanelTableLines(page),
          CliTableLines(CliStudy(study, all, options).out),
        );
        await page.close();
        assert.deepEqual(errors, []);
      });
    }
  });

  test("fields that give no study show mcarea-cli's message", async () => {
    const { page, errors } = await OpenPage(run.browser, served.url);
    const cases = [
      ['convergence', [...kFields.slice(0, 4), '4.5', ...kFields.slice(5), '100'], {}],
      ['spread', [...kFields, '0'], {}],
      ['convergence', [...kFields, ''], {}],
    ];
    for (const [study, fields, options] of cases) {
      await Ask(page, fields, { ...options, study });
      await page.click(study === 'spread' ? '#SpreadStudy' : '#ConvergenceStudy');
      await StudyEnded(page);
      assert.equal(
        await page.textContent('#StudyStatus'),
        CliStudy(study, fields, options).message,
      );
      assert.equal((await Downloaded(page)).name, null);
    }
    await page.close();
    assert.deepEqual(errors, []);
  });

  test('the chart is drawn, and offered as PNG and SVG', async () => {
    const { page, errors } = await OpenPage(run.browser, served.url);
    for (const [study, button] of [
      ['convergence', '#ConvergenceStudy'],
      ['spread', '#SpreadStudy'],
    ]) {
      await Ask(page, [...kFields, '20000'], { mode: 'or', seed: '7', study });
      await page.click(button);
      await StudyEnded(page);
      // Named, and described by the table that is its text.
      assert.equal(
        await page.evaluate(() =>
          document.querySelector('#StudyChart svg').getAttribute('aria-describedby'),
        ),
        'StudyTable',
      );
      assert.ok((await page.count('#StudyChart svg path')) > 0);
      const svg = await Downloaded(page, 'StudySvg');
      assert.equal(svg.name, `mcarea-${study}-seed7.svg`);
      assert.match(svg.bytes.toString(), /^<svg [^>]*xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
      await page.waitForFunction(() => !document.getElementById('StudyPng').hidden);
      const png = await Downloaded(page, 'StudyPng');
      assert.equal(png.name, `mcarea-${study}-seed7.png`);
      const { width, height } = await page.pngPixels(png.bytes);
      const shown = await page.evaluate(() => {
        const chart = document.querySelector('#StudyChart svg');
        return { width: chart.width.baseVal.value, height: chart.height.baseVal.value };
      });
      assert.deepEqual({ width, height }, { width: 2 * shown.width, height: 2 * shown.height });
    }
    await page.close();
    assert.deepEqual(errors, []);
  });

  test("the errors' chart and its table follow the rows of mcarea-cli's CSV", async () => {
    const { page, errors } = await OpenPage(run.browser, served.url);
    const all = [...kFields, '100000'];
    const options = { mode: 'and', count: '3' };
    await Ask(page, all, { ...options, study: 'convergence' });
    await page.click('#ConvergenceStudy');
    await StudyEnded(page);
    assert.ok((await page.count('#StudyErrorChart svg path')) > 0);
    const shown = await page.$$eval('#StudyErrorTable tbody tr', (rows) =>
      rows.map((row) => [...row.cells].map((cell) => Number(cell.textContent))),
    );
    // For each N, over the three samples: the root mean squares of the
    // errors from the grid expectation and the exact area, and the mean
    // half-width of the intervals.
    const [head, ...lines] = CliStudy('convergence', all, { ...options, csv: true })
      .out.toString()
      .trim()
      .split('\r\n');
    const column = Object.fromEntries(head.split(',').map((name, k) => [name, k]));
    const bySize = new Map();
    for (const line of lines) {
      const cells = line.split(',');
      const value = (name) => Number(cells[column[name]]);
      const sums = bySize.get(value('n')) ?? { k: 0, grid: 0, exact: 0, half: 0 };
      sums.k += 1;
      sums.grid += value('error_grid') ** 2;
      sums.exact += value('error_exact') ** 2;
      sums.half += (value('interval_high') - value('interval_low')) / 2;
      bySize.set(value('n'), sums);
    }
    const expected = [...bySize].map(([n, { k, grid, exact, half }]) => [
      n,
      Math.sqrt(grid / k),
      Math.sqrt(exact / k),
      half / k,
    ]);
    assert.equal(shown.length, expected.length);
    shown.forEach((row, i) => {
      assert.equal(row[0], expected[i][0]);
      for (let c = 1; c < 4; ++c)
        assert.ok(
          Math.abs(row[c] - expected[i][c]) <= 1e-5 * expected[i][c],
          `N = ${row[0]}, column ${c}: ${row[c]} against ${expected[i][c]}`,
        );
      // The law's line has slope -1/2: its value times the root of N stays.
      assert.ok(
        Math.abs(row[4] * Math.sqrt(row[0]) - shown[0][4] * Math.sqrt(shown[0][0])) <
          1e-4 * shown[0][4] * Math.sqrt(shown[0][0]),
      );
    });
    await page.close();
    assert.deepEqual(errors, []);
  });

  test('a study stops at once, and the next one runs', async () => {
    const { page, errors } = await OpenPage(run.browser, served.url);
    // A funnel of 10^11 points, which no test waits for.
    await Ask(page, [...kFields, '10000000'], {
      mode: 'and',
      count: '10000',
      study: 'convergence',
    });
    await page.click('#ConvergenceStudy');
    await page.waitForFunction(
      () => document.getElementById('StopStudy').getAttribute('aria-disabled') === 'false',
    );
    await page.click('#StopStudy');
    await StudyEnded(page);
    assert.equal(await page.textContent('#StudyStatus'), 'The study was stopped.');
    assert.equal((await Downloaded(page)).name, null);
    const fields = [...kFields, '3000'];
    await Ask(page, fields, { mode: 'and', count: '2', study: 'convergence' });
    await page.click('#ConvergenceStudy');
    await StudyEnded(page);
    const expected = CliStudy('convergence', fields, { mode: 'and', count: '2', csv: true }).out;
    assert.ok((await Downloaded(page)).bytes.equals(expected));
    await page.close();
    assert.deepEqual(errors, []);
  });

  test('presses that come round to earlier points are warned of as mcarea-cli does', async () => {
    const { page, errors } = await OpenPage(run.browser, served.url);
    // 2049 presses of 2^20 points take 2^32 + 2^21 steps of the generator.
    const fields = [...kFields, String(2 ** 20)];
    await Ask(page, fields, { mode: 'or', count: '2049', study: 'spread' });
    await page.click('#SpreadStudy');
    await page.waitForFunction(() => document.getElementById('StudyWarning').textContent);
    await page.click('#StopStudy');
    await StudyEnded(page);
    const cli = await FirstErrorLine([
      '--study',
      'spread',
      '--presses',
      '2049',
      '--mode',
      'or',
      '--',
      ...fields,
    ]);
    assert.match(cli, /^mcarea-cli: warning: .*press 2049 on/);
    assert.equal(
      await page.textContent('#StudyWarning'),
      `Warning: ${cli.replace(/^mcarea-cli: warning: /, '')}`,
    );
    await page.close();
    assert.deepEqual(errors, []);
  });

  test('the keyboard alone reaches the studies after the window and runs one', async () => {
    const { page, errors } = await OpenPage(run.browser, served.url);
    const fields = [...kFields, '2000'];
    for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, fields[k]);
    await page.check('#RadioButton2');
    await page.evaluate(() => document.getElementById('Button1').focus());
    const visited = [];
    for (let k = 0; k < 80 && (await page.focused()) !== 'StudySeed'; ++k) {
      await page.keyboard.press('Tab');
      visited.push(await page.focused());
    }
    assert.equal(await page.focused(), 'StudySeed');
    // The window's own controls come first.
    assert.ok(visited.indexOf('Button2') < visited.indexOf('StudySeed'), visited.join(' '));
    await page.keyboard.type('99');
    const order = [];
    for (let k = 0; k < 6; ++k) {
      await page.keyboard.press('Tab');
      order.push(await page.focused());
    }
    assert.deepEqual(order, [
      'NewSeed',
      'StudySamples',
      'ConvergenceStudy',
      'StudyPresses',
      'SpreadStudy',
      'StopStudy',
    ]);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Enter'); // the spread study
    await StudyEnded(page);
    const expected = CliStudy('spread', fields, {
      mode: 'or',
      seed: '99',
      count: '100',
      csv: true,
    });
    assert.ok((await Downloaded(page)).bytes.equals(expected.out));
    // Then the downloads, and the CSV link is a real one.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await page.focused(), 'StudyCsv');
    await page.close();
    assert.deepEqual(errors, []);
  });

  test('the next press is recorded as a WebM video', async () => {
    const { page, errors } = await OpenPage(run.browser, served.url);
    await page.click('#RecordPress');
    await page.fill('#Edit10', '20000000');
    await page.check('#RadioButton1');
    await page.click('#Button2');
    await PressEnded(page);
    await page.waitForFunction(() => !document.getElementById('PressVideo').hidden, null, {
      timeout: 30000,
    });
    const video = await Downloaded(page, 'PressVideo');
    assert.equal(video.name, 'mcarea-press.webm');
    // A WebM file is an EBML document.
    assert.deepEqual([...video.bytes.subarray(0, 4)], [0x1a, 0x45, 0xdf, 0xa3]);
    await page.close();
    assert.deepEqual(errors, []);
  });

  // Firefox for the desktop has no phone mode (see display.test.mjs).
  test(
    "on a phone the studies fit the window's width",
    { skip: run.name === 'firefox' },
    async () => {
      const phone = { width: 390, height: 844, ratio: 3, mobile: true, touch: true };
      const { page, errors } = await OpenPage(run.browser, served.url, { viewport: phone });
      await Ask(page, [...kFields, '100000'], { mode: 'and', count: '5', study: 'convergence' });
      await page.click('#ConvergenceStudy');
      await StudyEnded(page);
      const { width, widest } = await page.evaluate(() => ({
        width: document.documentElement.clientWidth,
        widest: document.documentElement.scrollWidth,
      }));
      assert.ok(widest <= width, `${widest} pixels wide in ${width}`);
      await page.close();
      assert.deepEqual(errors, []);
    },
  );
});

// A browser whose language is Russian: the panel's words from the catalogue,
// the table's lines as mcarea-cli writes them in a Russian locale, and the
// CSV, which no language changes, mcarea-cli's still.
describe('the studies in a Russian browser', { concurrency: true }, () => {
  for (const name of kBrowsers) {
    test(name, async () => {
      const browser = await LaunchBrowser(name, { language: 'ru-RU' });
      try {
        const { page, errors } = await OpenPage(browser, served.url);
        await page.waitForFunction(() => document.getElementById('Studies').lang === 'ru');
        assert.equal(await page.textContent('#StudiesTitle'), 'Исследования');
        assert.equal(await page.textContent('#SpreadStudy'), 'Исследование разброса');
        const fields = [...kFields, '5000'];
        const options = { mode: 'or', seed: '3', count: '20' };
        await Ask(page, fields, { ...options, study: 'spread' });
        await page.click('#SpreadStudy');
        await StudyEnded(page);
        assert.equal(await page.textContent('#StudyStatus'), 'Исследование завершено.');
        const russian = { LANG: 'ru_RU.UTF-8' };
        assert.deepEqual(
          await PanelTableLines(page),
          CliTableLines(CliStudy('spread', fields, { ...options, env: russian }).out),
        );
        const expected = CliStudy('spread', fields, { ...options, csv: true }).out;
        assert.ok((await Downloaded(page)).bytes.equals(expected));
        await page.close();
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});
