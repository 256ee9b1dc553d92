// The window's controls as the desktop window has them, for the mouse, the
// keyboard and a screen reader: every item of the open colour list takes its
// click, the error box keeps the focus, the keyboard ends a long press, Exit
// always ends the program and Start again opens it afresh, and what is shown
// is named and in its language.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  CliPresses,
  InEachBrowser,
  kWorkedExample,
  LoadForm1,
  OpenPage,
  PressEnded,
  ReadResults,
  ServeSite,
} from './support.mjs';

let served, form1;

before(async () => {
  form1 = await LoadForm1();
  served = await ServeSite();
});

after(() => served?.server.close());

async function Fill(page, fields, { mode, colour } = {}) {
  for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, fields[k]);
  if (mode) await page.check(mode === 'and' ? '#RadioButton1' : '#RadioButton2');
  if (colour !== undefined) await page.fill('#ComboBox1', form1.colourItems[colour]);
}

const Focused = (page) => page.focused();

// An attribute of the element, null where it has none.
const Attribute = (page, selector, name) =>
  page.evaluate(({ selector, name }) => document.querySelector(selector).getAttribute(name), {
    selector,
    name,
  });

InEachBrowser('the controls', (run) => {
  describe('the colour box', () => {
    test('every item of the open list takes its click, and the list says which is selected', async () => {
      const { page, errors } = await OpenPage(run.browser, served.url);
      const items = await page.$$eval('#Form1 [role="option"]', (options) =>
        options.map((option) => option.id),
      );
      assert.equal(items.length, form1.colourItems.length);
      for (const [i, item] of form1.colourItems.entries()) {
        await page.click('#Form1 .combo .drop');
        assert.equal(await Attribute(page, '#ComboBox1', 'aria-expanded'), 'true');
        // A real click at the item's middle: what lies there takes it.
        await page.click(`#${items[i]}`, { timeout: 2000 });
        assert.equal(await page.inputValue('#ComboBox1'), item);
        assert.equal(await page.isVisible('#Form1 .combo ul'), false);
        assert.equal(await Focused(page), 'ComboBox1');
        // Opened again with the keyboard, the selected item is the active one.
        await page.keyboard.press('Alt+ArrowDown');
        assert.deepEqual(
          await page.$$eval('#Form1 [role="option"][aria-selected="true"]', (options) =>
            options.map((option) => option.textContent),
          ),
          [item],
        );
        assert.equal(await Attribute(page, '#ComboBox1', 'aria-activedescendant'), items[i]);
        await page.keyboard.press('Escape');
        assert.equal(await Attribute(page, '#ComboBox1', 'aria-activedescendant'), null);
      }
      await page.close();
      assert.deepEqual(errors, []);
    });

    test("the box's text is in the fields' font", async () => {
      const { page } = await OpenPage(run.browser, served.url);
      const style = (selector) =>
        page.evaluate((selector) => {
          const { fontFamily, fontSize, fontWeight } = getComputedStyle(
            document.querySelector(selector),
          );
          return { fontFamily, fontSize, fontWeight };
        }, selector);
      const combo = form1.controls.find((control) => control.kind === 'combo');
      const { height, bold } = form1.fonts[combo.font || form1.windowFont];
      const shown = await style('#ComboBox1');
      assert.match(shown.fontFamily, /^"?mcarea Sans"?/);
      assert.deepEqual(
        { fontSize: shown.fontSize, fontWeight: shown.fontWeight },
        { fontSize: `${height}px`, fontWeight: bold ? '700' : '400' },
      );
      assert.deepEqual(shown, await style('#Edit10'));
      await page.close();
    });
  });

  test('the error box keeps the focus on OK: Tab and Shift+Tab stay there', async () => {
    const { page } = await OpenPage(run.browser, served.url);
    await page.click('#Button2');
    await PressEnded(page);
    await page.waitForSelector('#ErrorBox[open]');
    for (const key of ['Tab', 'Shift+Tab', 'Tab', 'Tab']) {
      await page.keyboard.press(key);
      assert.equal(await Focused(page), 'ErrorBoxOk', key);
    }
    await page.keyboard.press('Enter');
    assert.equal(await page.isVisible('#ErrorBox'), false);
    assert.equal(await Focused(page), 'Button2');
    await page.close();
  });

  describe('Exit', () => {
    // 2·10^9 points take half a minute: each case ends its press long before.
    const kLong = [...kWorkedExample.slice(0, 9), '2000000000'];
    for (const [name, key, focus] of [
      ['Esc during a long press ends the program', 'Escape', 'Button2'],
      ['Enter on Exit during a long press ends the program', 'Enter', 'Button1'],
      ['Space on Exit during a long press ends the program', 'Space', 'Button1'],
    ]) {
      test(name, async () => {
        const { page, errors } = await OpenPage(run.browser, served.url);
        await Fill(page, kLong, { mode: 'and', colour: 0 });
        await page.click('#Button2');
        assert.equal(await page.isVisible('#Busy'), true);
        await page.evaluate((id) => document.getElementById(id).focus(), focus);
        // Any other key is still swallowed while the press runs.
        await page.keyboard.press('Tab');
        assert.equal(await Focused(page), focus);
        await page.keyboard.press(key);
        assert.equal(await page.isVisible('#Ended'), true);
        assert.equal(await page.isVisible('#Busy'), false);
        assert.equal(await Focused(page), 'StartAgain');
        assert.equal(await page.count('#Form1 [data-name]'), 0);
        await page.close();
        assert.deepEqual(errors, []);
      });
    }

    test('Exit always ends on the ended screen; Start again opens the window afresh, in place', async () => {
      const { page, errors } = await OpenPage(run.browser, served.url);
      // A mark that a reload would lose: Start again stays on the same page.
      await page.evaluate(() => {
        window.notReloaded = true;
      });
      const opening = await page.$$eval('#Form1 input[type=text]', (fields) =>
        fields.map((field) => [field.id, field.value]),
      );
      await Fill(page, kWorkedExample, { mode: 'or', colour: 1 });
      await page.click('#Button2');
      await PressEnded(page);
      assert.ok((await page.count('#Lesson > div')) > 0);
      await page.click('#Button1');
      assert.equal(await page.isVisible('#Ended'), true);
      // Nothing of the last press is left: no lesson, no announced results.
      assert.equal(await page.isVisible('#Lesson'), false);
      assert.equal(await page.textContent('#Lesson'), '');
      assert.equal(await page.textContent('#Results'), '');
      assert.equal(
        (await page.evaluate(() => document.body.innerText)).includes('exact area'),
        false,
      );

      await page.click('#StartAgain');
      assert.equal(await page.evaluate(() => window.notReloaded), true);
      assert.equal(await Focused(page), 'Button1');
      assert.equal(await page.isVisible('#Ended'), false);
      assert.deepEqual(
        await page.$$eval('#Form1 input[type=text]', (fields) =>
          fields.map((field) => [field.id, field.value]),
        ),
        opening,
      );
      assert.equal(await page.isChecked('#RadioButton1'), false);
      assert.equal(await page.isChecked('#RadioButton2'), false);
      // A clear plot, and a fresh generator: the first press is a first press.
      assert.equal(
        (await page.canvasPixels('#PlotLayer')).data.every((byte) => byte === 0),
        true,
      );
      await Fill(page, kWorkedExample, { mode: 'or', colour: 1 });
      await page.click('#Button2');
      await PressEnded(page);
      assert.deepEqual(await ReadResults(page), CliPresses(kWorkedExample, { mode: 'or' })[0]);
      await page.close();
      assert.deepEqual(errors, []);
    });
  });

  describe('for a screen reader', () => {
    test('the results are announced after a press, the plot is named', async () => {
      const { page, errors } = await OpenPage(run.browser, served.url);
      // A status region is a polite live region of itself.
      assert.equal(await page.count('#Results[role="status"]'), 1);
      await Fill(page, kWorkedExample, { mode: 'and', colour: 0 });
      await page.click('#Button2');
      await PressEnded(page);
      const caption = (field) =>
        page.textContent(`#${form1.fieldCaptions.find((c) => c.field === field).caption}`);
      assert.deepEqual(
        await page.$$eval('[role="status"] > div', (lines) =>
          lines.map((line) => line.textContent),
        ),
        [`${await caption('Edit11')} 65`, `${await caption('Edit12')} 16.640`],
      );
      // The canvas is an image, named by a text that says what it shows.
      assert.equal(await Attribute(page, '#PlotLayer', 'role'), 'img');
      const name = await page.evaluate(
        () =>
          document.getElementById(
            document.getElementById('PlotLayer').getAttribute('aria-labelledby'),
          ).textContent,
      );
      assert.match(name, /^The plot: .*points/);
      await page.close();
      assert.deepEqual(errors, []);
    });

    test('the page is Russian, and every English text says it is English', async () => {
      const { page, errors } = await OpenPage(run.browser, served.url);
      assert.equal(await Attribute(page, 'html', 'lang'), 'ru');
      // Texts that an English screen reader voice must read: the lesson's lines,
      // the error box, the colour items, the notes, the ended screen.
      const English = () =>
        page.evaluate(() => {
          const wrong = [];
          const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
          for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            if (node.parentElement.closest('script, style, noscript')) continue;
            if (!/[A-Za-z]{3,}/.test(node.data)) continue;
            if (node.parentElement.closest('[lang]').lang !== 'en') wrong.push(node.data.trim());
          }
          return wrong;
        });
      await Fill(page, kWorkedExample, { mode: 'and', colour: 0 });
      await page.click('#Button2');
      await PressEnded(page);
      await page.fill('#Edit10', 'x');
      await page.click('#Button2');
      await PressEnded(page);
      await page.waitForSelector('#ErrorBox[open]');
      assert.equal(await page.count('#Lesson > div'), 0);
      assert.deepEqual(await English(), []);
      await page.click('#ErrorBoxOk');
      await page.fill('#Edit10', '1000');
      await page.click('#Button2');
      await PressEnded(page);
      assert.ok((await page.count('#Lesson > div')) > 0);
      assert.deepEqual(await English(), []);
      await page.click('#Button1');
      assert.deepEqual(await English(), []);
      await page.close();
      assert.deepEqual(errors, []);
    });
  });
});
