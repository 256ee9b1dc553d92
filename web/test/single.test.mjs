// The page as one file (web/single.mjs), alone in a folder and opened from
// the disk as a teacher would open a download: it fetches nothing, starts its
// workers, the worked example gives the desktop program's texts, the lesson
// panel follows the press and a study draws its chart.
//
//   MCAREA_SINGLE_PAGE=path/to/mcarea.html [MCAREA_VERSION=1.0] node --test single.test.mjs
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import {
  InEachBrowser,
  kRoot,
  kWorkedExample,
  OpenPage,
  PressEnded,
  ReadResults,
} from './support.mjs';

const kSingle = process.env.MCAREA_SINGLE_PAGE || path.join(kRoot, 'build/mcarea.html');

let scratch, url;

before(() => {
  scratch = mkdtempSync(path.join(tmpdir(), 'mcarea-single-'));
  copyFileSync(kSingle, path.join(scratch, 'mcarea.html'));
  url = pathToFileURL(path.join(scratch, 'mcarea.html')).href;
});

after(() => {
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

InEachBrowser('the single file', (run) => {
  test('opened from file://, the worked example gives 65 and "  16.640", fetching nothing', async () => {
    // Every request of the page, from the first on. Its worker, from a blob,
    // has no file beside it to load: without the module it would give no
    // results.
    const fetched = [];
    const { page, errors } = await OpenPage(run.browser, url, {
      beforeLoad: (page) =>
        page.onRequest((address) => {
          if (!/^(data|blob):/.test(address) && address !== url) fetched.push(address);
        }),
    });
    for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
    await page.check('#RadioButton1');
    await page.fill('#ComboBox1', 'Red');
    const results = [];
    for (let p = 0; p < 2; ++p) {
      await page.click('#Button2');
      await PressEnded(page);
      results.push(await ReadResults(page));
    }
    // The second press goes on with the same generator, as in the window.
    assert.deepEqual(results[0], { count_text: '65', area_text: '  16.640', error: null });
    assert.notDeepEqual(results[1], results[0]);
    // The lesson panel's running part, its worker and its chart, all from
    // the file too, followed the press.
    await page.waitForFunction(
      (count) =>
        document.getElementById('RunningCount')?.textContent === count &&
        document.querySelector('#RunningChart svg') &&
        document.getElementById('CountedLegend')?.textContent !== '',
      results[1].count_text,
      { polling: 20 },
    );
    // The lesson's lines come from the analysis compiled with the core.
    assert.match(await page.textContent('#Lesson'), /exact area: /);
    const about = await page.textContent('#About');
    assert.match(
      about,
      new RegExp(`mcarea ${(process.env.MCAREA_VERSION || '[0-9.]+').replace(/\./g, '\\.')},`),
    );
    assert.match(about, /MIT licence/);
    assert.match(about, /SIL Open Font License 1\.1/);
    // The fonts are the page's own, not the system's.
    assert.equal(await page.evaluate(() => document.fonts.check('11px "mcarea Sans"')), true);
    assert.equal(
      await page.evaluate(
        () => [...document.fonts].filter((face) => face.status === 'loaded').length,
      ),
      2,
    );
    // A study runs on the studies' own workers and draws its chart, all of
    // them from the file too.
    await page.click('#ConvergenceStudy');
    await page.waitForFunction(
      () => document.getElementById('StopStudy').getAttribute('aria-disabled') === 'true',
      null,
      { timeout: 60000 },
    );
    assert.equal(await page.textContent('#StudyStatus'), 'The study is done.');
    assert.equal(await page.count('#StudyChart svg'), 1);
    await page.close();
    assert.deepEqual(errors, []);
    assert.deepEqual(fetched, []);
  });
});
