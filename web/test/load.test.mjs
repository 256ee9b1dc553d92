// The page when a part of it does not load: a file missing from the folder,
// a host that sends .js as no JavaScript type, the folder opened from the
// disk. Whatever is missing, the error box says so in plain words and how the
// page is to be opened, keeps the focus, and the page is never left busy.
import assert from 'node:assert/strict';
import { cpSync, createReadStream, existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import {
  InEachBrowser,
  kSite,
  kTypes,
  kWorkedExample,
  PressEnded,
  ReadResults,
} from './support.mjs';

// The built folder as a host with faults of its own would serve it: the
// files named in missing answer 404, and .js is sent as jsType.
async function ServeFaulty({ missing = [], jsType = kTypes['.js'] }) {
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(kSite, name.endsWith('/') ? `${name}index.html` : name);
    if (
      !file.startsWith(kSite + path.sep) ||
      missing.includes(path.relative(kSite, file)) ||
      !existsSync(file) ||
      !statSync(file).isFile()
    ) {
      response.writeHead(404).end();
      return;
    }
    const type = path.extname(file) === '.js' ? jsType : kTypes[path.extname(file)];
    response.writeHead(200, { 'Content-Type': type || 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

let scratch;

before(() => {
  scratch = mkdtempSync(path.join(tmpdir(), 'mcarea-load-'));
});

after(() => {
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

const kHow = 'the folder or the single file mcarea.html';

// The box as it stands, once the page has had time to find out.
async function ErrorBoxShown(page) {
  await page.waitForSelector('#ErrorBox[open]', { timeout: 10000 });
  return page.evaluate(() => ({
    text: document.getElementById('ErrorBoxText').textContent,
    focused: document.activeElement?.id,
    modal: document.getElementById('ErrorBox').matches(':modal'),
  }));
}

// The box keeps the focus; OK closes it; the page is not busy.
async function CheckBoxAndClose(page) {
  for (const key of ['Tab', 'Shift+Tab']) {
    await page.keyboard.press(key);
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'ErrorBoxOk', key);
  }
  await page.keyboard.press('Enter');
  assert.equal(await page.isVisible('#ErrorBox'), false);
  assert.equal(await page.isVisible('#Busy'), false);
}

InEachBrowser('a part of the page that does not load is said in the error box', (run) => {
  const cases = [
    // [name, host's faults, the file the box names, whether the window is built]
    ['mcarea.wasm missing', { missing: ['mcarea.wasm'] }, 'mcarea.wasm', true],
    ['mcarea.js missing', { missing: ['mcarea.js'] }, 'mcarea.js', true],
    ['worker.js missing', { missing: ['worker.js'] }, 'worker.js', true],
    ['form1.js missing', { missing: ['form1.js'] }, 'form1.js', false],
    ['page.js missing', { missing: ['page.js'] }, 'page.js', false],
    [
      '.js sent as application/octet-stream',
      { jsType: 'application/octet-stream' },
      'page.js',
      false,
    ],
  ];
  for (const [name, faults, named, built] of cases) {
    test(name, async () => {
      const served = await ServeFaulty(faults);
      const page = await run.browser.newPage();
      try {
        await page.goto(served.url);
        const box = await ErrorBoxShown(page);
        assert.ok(box.text.includes(named), box.text);
        assert.ok(box.text.includes(kHow), box.text);
        assert.deepEqual([box.focused, box.modal], ['ErrorBoxOk', true]);
        await CheckBoxAndClose(page);
        assert.equal((await page.count('#Form1 [data-name]')) > 0, built);
        if (built) {
          // The window is there and takes keys; Build says it again, and
          // leaves the page free.
          assert.equal(await page.evaluate(() => document.activeElement?.id), 'Button1');
          await page.keyboard.press('Tab');
          assert.equal(await page.evaluate(() => document.activeElement?.id), 'Button2');
          await page.keyboard.press('Enter');
          assert.equal((await ErrorBoxShown(page)).text, box.text);
          await CheckBoxAndClose(page);
          assert.equal(await page.evaluate(() => document.activeElement?.id), 'Button2');
        }
      } finally {
        await page.close();
        served.server.close();
      }
    });
  }

  test('the folder opened from the disk works, or says how to open it', async () => {
    // Some browsers run the folder from file://, others refuse its scripts.
    const folder = path.join(scratch, 'mcarea');
    cpSync(kSite, folder, { recursive: true });
    const page = await run.browser.newPage();
    await page.goto(pathToFileURL(path.join(folder, 'index.html')).href);
    await page.waitForFunction(
      () => document.getElementById('ErrorBox').open || document.activeElement?.id === 'Button1',
    );
    if (await page.isVisible('#ErrorBox')) {
      const box = await ErrorBoxShown(page);
      assert.ok(box.text.includes(kHow), box.text);
      await CheckBoxAndClose(page);
    } else {
      for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
      await page.check('#RadioButton1');
      await page.click('#Button2');
      await PressEnded(page);
      assert.deepEqual(await ReadResults(page), {
        count_text: '65',
        area_text: '  16.640',
        error: null,
      });
    }
    await page.close();
  });
});
