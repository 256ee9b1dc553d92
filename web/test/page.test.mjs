// The page in a real browser: it loads cleanly and small, it is laid out as the
// desktop window, its presses give mcarea-cli's results to the last character
// and its picture mcarea-cli's picture to the last pixel, the keyboard alone
// can use it, errors show in a modal box, a long press shows its points while
// it runs, and Exit ends the program.
import assert from 'node:assert/strict';
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  CliExactLines,
  CliPresses,
  FontCharacters,
  FontNames,
  InEachBrowser,
  kWorkedExample,
  kSite,
  LoadForm1,
  OpenPage,
  PressEnded,
  ReadResults,
  ServeSite,
} from './support.mjs';

let served, scratch, form1;

before(async () => {
  form1 = await LoadForm1();
  served = await ServeSite();
  scratch = mkdtempSync(path.join(tmpdir(), 'mcarea-web-'));
});

after(async () => {
  served?.server.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// Fills the fields, mode and colour as a user would leave them, presses
// Build `presses` times (closing any error box in between) and returns what
// the window shows after each press.
async function PressInPage(browser, fields, { mode = 'none', colour = 'none', presses = 1 } = {}) {
  const { page, errors } = await OpenPage(browser, served.url);
  for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, fields[k]);
  if (mode !== 'none') await page.check(mode === 'and' ? '#RadioButton1' : '#RadioButton2');
  if (colour !== 'none') await page.fill('#ComboBox1', form1.colourItems[colour]);
  const results = [];
  for (let p = 0; p < presses; ++p) {
    if (await page.isVisible('#ErrorBox')) await page.click('#ErrorBoxOk');
    await page.click('#Button2');
    await PressEnded(page);
    results.push(await ReadResults(page));
  }
  await page.close();
  assert.deepEqual(errors, []);
  return results;
}

// The focused control and those that Tab visits after it, until the focus
// is on Exit again: each as its id and whether it lies in the lesson panel.
async function TabRound(page) {
  const Focused = () =>
    page.evaluate(() => ({
      id: document.activeElement.id,
      inPanel: Boolean(document.activeElement.closest('#Panel')),
    }));
  const visited = [await Focused()];
  for (let k = 0; k < 100; ++k) {
    await page.keyboard.press('Tab');
    const now = await Focused();
    if (now.id === 'Button1') return visited;
    visited.push(now);
  }
  throw new Error(`Tab never came back to Exit: ${visited.map(({ id }) => id).join(' ')}`);
}

InEachBrowser('the page', (run) => {
  describe('presses give exactly the results of mcarea-cli', () => {
    const wrapped = '122713352'; // × 35 leaves the 32-bit range
    const cases = [
      ['the worked example in AND, twice', kWorkedExample, { mode: 'and', colour: 0, presses: 2 }],
      ['the worked example in OR', kWorkedExample, { mode: 'or', colour: 2 }],
      ['no mode: nothing counted', kWorkedExample, { colour: 4 }],
      ['no colour: counted all the same', kWorkedExample, { mode: 'and' }],
      [
        'the fields as the window opens',
        ['вводить сюда', '', '', '', '', '', '', '', '', ''],
        { mode: 'and' },
      ],
      ['an empty field after valid ones', ['1', '', '', '', '', '', '', '', '', ''], {}],
      [
        'a blank after the number',
        ['-4', '-4', '4', '0', '4', '-2', '-2', '6', '6 ', '10'],
        { mode: 'or' },
      ],
      [
        'a percent sign in a bad text',
        ['-4', '-4', '4', '0', '4', '-2', '-2', '6', '6', '1%s0'],
        {},
      ],
      ['N = 0 twice', [...kWorkedExample.slice(0, 9), '0'], { mode: 'and', presses: 2 }],
      [
        'N = 1, three presses',
        [...kWorkedExample.slice(0, 9), '1'],
        { mode: 'or', colour: 0, presses: 3 },
      ],
      ['N < 0', [...kWorkedExample.slice(0, 9), '-5'], { mode: 'and', colour: 0 }],
      ['N out of range', [...kWorkedExample.slice(0, 9), '2147483648'], { mode: 'and' }],
      [
        'hexadecimal fields',
        ['$FFFFFFFC', '-$4', '0x4', 'X0', ' x4', '-0X2', '-$2', '+$6', '$6', '$3E8'],
        { mode: 'or', colour: 3 },
      ],
      [
        'fields that wrap when scaled',
        [wrapped, '-4', '4', '0', '4', '-2', wrapped, '6', '-6', '2000'],
        { mode: 'or', colour: 1, presses: 2 },
      ],
    ];
    for (const [name, fields, options] of cases) {
      test(name, async () => {
        assert.deepEqual(
          await PressInPage(run.browser, fields, options),
          CliPresses(fields, options),
        );
      });
    }

    test('the worked example gives the texts the desktop program shows', async () => {
      assert.deepEqual(CliPresses(kWorkedExample, { mode: 'and' })[0], {
        count_text: '65',
        area_text: '  16.640',
        error: null,
      });
      assert.deepEqual(CliPresses(kWorkedExample, { mode: 'or' })[0], {
        count_text: '145',
        area_text: '  37.120',
        error: null,
      });
    });
  });

  test('beside the window, the lines of mcarea-cli --exact', async () => {
    // A flat triangle so wide that its edge values wrap: the lines end in the note.
    const wraps = ['-142857', '0', '142857', '0', '0', '-8', '-8', '16', '16', '100'];
    for (const [fields, mode, radio] of [
      [kWorkedExample, 'and', '#RadioButton1'],
      [kWorkedExample, 'or', '#RadioButton2'],
      [wraps, 'and', '#RadioButton1'],
    ]) {
      const { page, errors } = await OpenPage(run.browser, served.url);
      for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, fields[k]);
      await page.check(radio);
      const shown = [];
      for (let p = 0; p < 2; ++p) {
        await page.click('#Button2');
        await PressEnded(page);
        shown.push(
          ...(await page.$$eval('#Lesson > div', (lines) => lines.map((line) => line.textContent))),
        );
      }
      assert.deepEqual(shown, CliExactLines(fields, { mode, presses: 2 }));
      // A press that fails leaves nothing there.
      await page.fill('#Edit10', '');
      await page.click('#Button2');
      await PressEnded(page);
      assert.equal(await page.$$eval('#Lesson > div', (lines) => lines.length), 0);
      await page.close();
      assert.deepEqual(errors, []);
    }
  });

  // The canvas as the window shows it: the layer over the button face, one
  // 0xRRGGBB a pixel.
  async function CanvasOverBackground(page) {
    const face = parseInt(form1.content.background.slice(1), 16);
    const { width, height, data } = await page.canvasPixels('#PlotLayer');
    const pixels = [];
    for (let i = 0; i < data.length; i += 4)
      pixels.push(data[i + 3] === 0 ? face : (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return { width, height, pixels };
  }

  // A PNG file's pixels, decoded by the browser itself.
  async function PngPixels(page, file) {
    const { width, height, data } = await page.pngPixels(readFileSync(file));
    const pixels = [];
    for (let i = 0; i < data.length; i += 4)
      pixels.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return { width, height, pixels };
  }

  test("the picture of the worked example is mcarea-cli's, pixel for pixel", async () => {
    const png = path.join(scratch, 'worked-example.png');
    const options = { mode: 'and', colour: 0, presses: 2 };
    CliPresses(kWorkedExample, { ...options, png });
    const { page, errors } = await OpenPage(run.browser, served.url);
    for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
    await page.check('#RadioButton1');
    await page.fill('#ComboBox1', 'Red');
    for (let p = 0; p < options.presses; ++p) {
      await page.click('#Button2');
      await PressEnded(page);
    }
    const shown = await CanvasOverBackground(page);
    const expected = await PngPixels(page, png);
    assert.equal(shown.width, expected.width);
    assert.equal(shown.height, expected.height);
    let differing = 0,
      first = null;
    for (let i = 0; i < shown.pixels.length; ++i) {
      if (shown.pixels[i] !== expected.pixels[i]) {
        ++differing;
        first ??= { x: i % shown.width, y: Math.floor(i / shown.width) };
      }
    }
    assert.equal(differing, 0, `${differing} pixels differ, the first at ${JSON.stringify(first)}`);
    // And the press drew something: its points are there in red.
    assert.ok(shown.pixels.filter((p) => p === 0xff0000).length > 900);
    await page.close();
    assert.deepEqual(errors, []);
  });

  // The page lays out what form1.js gives, the module that its build writes
  // from the C++'s tables (a native test checks that the module is the window).
  describe('the page is the desktop window', () => {
    test('the 37 controls at their places, with their captions, fonts and tab places', async () => {
      assert.equal(form1.controls.length, 37);
      const { page, errors } = await OpenPage(run.browser, served.url);
      const shown = await page.evaluate(() => {
        const form = document.getElementById('Form1').getBoundingClientRect();
        return [...document.querySelectorAll('#Form1 > [data-name]')].map((element) => {
          const box = element.getBoundingClientRect();
          const name = element.dataset.name;
          const text = element.matches('input')
            ? element.value
            : element.matches('.combo')
              ? element.querySelector('input').value
              : element.textContent;
          // The element whose text shows the font (a radio button's is its
          // caption, the colour box's its text field).
          const styled = getComputedStyle(
            element.matches('.radio')
              ? element.querySelector('span')
              : element.matches('.combo')
                ? element.querySelector('input')
                : element,
          );
          return {
            name,
            left: box.left - form.left,
            top: box.top - form.top,
            width: box.width,
            height: box.height,
            caption: text,
            font: [...element.classList].find((c) => /^F\d$/.test(c)) || '',
            style: {
              family: styled.fontFamily,
              size: styled.fontSize,
              weight: styled.fontWeight,
              colour: styled.color,
            },
            wraps: getComputedStyle(element).whiteSpace === 'pre-wrap',
          };
        });
      });
      assert.deepEqual(
        shown.map(({ name, left, top, width, height, caption, font }) => ({
          name,
          left,
          top,
          width,
          height,
          caption,
          font,
        })),
        form1.controls.map(({ name, left, top, width, height, caption, font }) => ({
          name,
          left,
          top,
          width,
          height,
          caption,
          font,
        })),
      );
      const rgb = (hex) =>
        `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
      for (const { name, font, style, wraps } of shown) {
        assert.match(style.family, /mcarea Sans/, name);
        const { height, bold, colour } = form1.fonts[font || form1.windowFont];
        assert.deepEqual(
          { size: style.size, weight: style.weight, colour: style.colour },
          {
            size: `${height}px`,
            weight: bold ? '700' : '400',
            colour: colour ? rgb(colour) : 'rgb(0, 0, 0)',
          },
          name,
        );
        assert.equal(wraps, name === form1.wrappedLabel, name);
      }
      assert.ok(
        await page.evaluate(async () => {
          await document.fonts.ready;
          return (
            document.fonts.check('bold 11px "mcarea Sans"') &&
            document.fonts.check('11px "mcarea Sans"')
          );
        }),
      );

      // The content, its background and the plot layer over the whole of it.
      assert.deepEqual(
        await page.evaluate(() => {
          const form = document.getElementById('Form1');
          const layer = document.getElementById('PlotLayer');
          return {
            width: form.clientWidth,
            height: form.clientHeight,
            background: getComputedStyle(document.body).backgroundColor,
            layer: [layer.width, layer.height, layer.clientWidth, layer.clientHeight],
          };
        }),
        {
          width: form1.content.width,
          height: form1.content.height,
          background: rgb(form1.content.background),
          layer: [
            form1.content.width,
            form1.content.height,
            form1.content.width,
            form1.content.height,
          ],
        },
      );

      // Each field is named by its captions, and the colour selector lists the items.
      const named = await page.evaluate(() =>
        Object.fromEntries(
          [...document.querySelectorAll('[aria-labelledby]')]
            .filter((element) => element.closest('#Form1') && element.matches('input'))
            .map((element) => [element.id, element.getAttribute('aria-labelledby')]),
        ),
      );
      assert.deepEqual(
        named,
        Object.fromEntries(
          form1.fieldCaptions.map(({ field, caption, vertex }) => [
            field,
            vertex ? `${vertex} ${caption}` : caption,
          ]),
        ),
      );
      assert.deepEqual(
        await page.$$eval('#Form1 .combo li', (items) => items.map((item) => item.textContent)),
        form1.colourItems,
      );

      // Tab from Exit visits every control in the desktop's tab order, then
      // the lesson panel's below the window, and comes back; AND is a stop
      // while no mode is checked, OR is not.
      const order = form1.controls
        .filter((c) => c.tab >= 0 && c.name !== 'RadioButton2')
        .sort((a, b) => a.tab - b.tab)
        .map((c) => c.name);
      const visited = await TabRound(page);
      assert.deepEqual(
        visited.slice(0, order.length).map(({ id }) => id),
        order,
      );
      assert.ok(visited.slice(order.length).every(({ inPanel }) => inPanel));
      await page.close();
      assert.deepEqual(errors, []);
    });

    test('the first load is at most 200 kB', async () => {
      // Weighed at a server of its own, once the page has opened, its fonts
      // are in and nothing more has been asked for a while.
      const alone = await ServeSite();
      const { page, errors } = await OpenPage(run.browser, alone.url);
      await page.evaluate(() => document.fonts.ready);
      for (let seen = -1; seen !== alone.sent.length;) {
        seen = alone.sent.length;
        await new Promise((resolve) => setTimeout(resolve, 300));
      }
      await page.close();
      alone.server.close();
      const bytes = alone.sent.reduce((sum, { bytes }) => sum + bytes, 0);
      const paths = alone.sent.map(({ path }) => path);
      for (const file of [
        '/mcarea.wasm',
        '/fonts/mcareaSans-Regular.woff2',
        '/fonts/mcareaSans-Bold.woff2',
      ])
        assert.ok(paths.includes(file), `${file} not in ${paths.join(' ')}`);
      assert.ok(bytes <= 200000, `${bytes} bytes: ${paths.join(' ')}`);
      assert.deepEqual(errors, []);
    });

    // What the page shows of its own: its texts after a press of the worked
    // example, the window's captions and items, lesson lines that end in the
    // note on wrapped values, and the messages of failed presses. What the
    // user types is the user's.
    async function ShownTexts() {
      const { page, errors } = await OpenPage(run.browser, served.url);
      for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
      await page.check('#RadioButton1');
      await page.click('#Button2');
      await PressEnded(page);
      const texts = await page.evaluate(() => {
        const out = [document.title];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        while (walker.nextNode()) out.push(walker.currentNode.data);
        for (const element of document.querySelectorAll('*')) {
          if (element.matches('input')) out.push(element.value, element.placeholder);
          for (const pseudo of ['::before', '::after']) {
            const content = getComputedStyle(element, pseudo).content;
            if (content.startsWith('"')) out.push(content.slice(1, -1));
          }
        }
        return out;
      });
      await page.close();
      assert.deepEqual(errors, []);
      texts.push(...form1.controls.map(({ caption }) => caption), ...form1.colourItems);
      const wraps = ['-142857', '0', '142857', '0', '0', '-8', '-8', '16', '16', '100'];
      texts.push(...CliExactLines(wraps, { mode: 'and' }));
      for (const last of ['1x', '-5', '2147483648', '0', ''])
        texts.push(
          CliPresses([...kWorkedExample.slice(0, 9), last], { mode: 'or' })[0].error ?? '',
        );
      const lines = texts.flatMap((text) => text.split('\n')).map((text) => text.trim());
      return [...new Set(lines)].filter((text) => text !== '');
    }

    test('every character the page shows is in both of its fonts', async () => {
      // The fonts hold only the characters of the window and the lesson: a
      // caption, item, message or lesson line with another one would show in
      // some other font.
      const needed = new Set([...(await ShownTexts()).join('')]);
      for (const face of ['Regular', 'Bold']) {
        const has = FontCharacters(`fonts/mcareaSans-${face}.woff2`);
        const missing = [...needed].filter((c) => !has.has(c.codePointAt(0)));
        assert.deepEqual(
          missing.map(
            (c) => `U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')} ${c}`,
          ),
          [],
          face,
        );
      }
    });

    test('the cut fonts carry a name of their own, and the licence and credits', () => {
      // A cut is a Modified Version under the SIL Open Font License 1.1, which
      // may not use the Reserved Font Names: none of the names that name the
      // font (family, style, unique ID, full and PostScript names, typographic
      // and WWS families) holds one. The copyright, the licence and its
      // address stay.
      const kNaming = new Set([1, 2, 3, 4, 6, 16, 17, 18, 20, 21, 22, 25]);
      for (const face of ['Regular', 'Bold']) {
        const names = FontNames(`fonts/mcareaSans-${face}.woff2`);
        const reserved = names.filter(
          ({ id, text }) => kNaming.has(id) && /liberation|arimo|tinos|cousine/i.test(text),
        );
        assert.deepEqual(reserved, [], face);
        const texts = (id) => [...new Set(names.filter((r) => r.id === id).map((r) => r.text))];
        assert.deepEqual(texts(1), ['mcarea Sans'], face);
        assert.deepEqual(texts(2), [face], face);
        assert.deepEqual(texts(6), [`mcareaSans-${face}`], face);
        assert.match(texts(0).join(), /Red Hat, Inc\./, face);
        assert.match(texts(0).join(), /Google Corporation/, face);
        assert.deepEqual(
          texts(13),
          ['Licensed under the SIL Open Font License, Version 1.1'],
          face,
        );
        assert.equal(texts(14).length, 1, face);
      }
      const licence = readFileSync(path.join(kSite, 'fonts/LICENSE'), 'utf8');
      assert.match(licence, /Modified Version of Liberation Sans/);
      assert.match(licence, /SIL OPEN FONT LICENSE Version 1\.1/);
    });

    test('the cut fonts draw what the page shows as the whole fonts do, pixel for pixel', async () => {
      // The whole faces are Debian's Liberation Sans, which the page's build
      // cuts down and renames, loaded here under a family of the test's own. (Not
      // every glyph of the cut draws the same: the browsers' light hinting
      // fits ª º ¹ ² ³ to zones that it measures on superscript letters that
      // the cut leaves out; the page shows none of them.)
      const dir = process.env.MCAREA_FONT_DIR || '/usr/share/fonts/truetype/liberation2';
      const whole = Object.fromEntries(
        ['Regular', 'Bold'].map((face) => [
          face,
          readFileSync(path.join(dir, `LiberationSans-${face}.ttf`)).toString('base64'),
        ]),
      );
      const sizes = [...new Set(Object.values(form1.fonts).map(({ height }) => height))];
      const texts = await ShownTexts();
      const { page, errors } = await OpenPage(run.browser, served.url);
      const differing = await page.evaluate(
        async ({ whole, sizes, texts }) => {
          const bytes = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
          for (const [face, weight] of [
            ['Regular', 'normal'],
            ['Bold', 'bold'],
          ]) {
            const font = new FontFace('Whole Debian Font', bytes(whole[face]), { weight });
            document.fonts.add(await font.load());
          }
          await document.fonts.ready;
          const canvas = new OffscreenCanvas(1200, 24);
          const context = canvas.getContext('2d', { willReadFrequently: true });
          const draw = (font, text) => {
            context.fillStyle = '#fff';
            context.fillRect(0, 0, canvas.width, canvas.height);
            context.fillStyle = '#000';
            context.font = font;
            context.fillText(text, 2, 18);
            return context.getImageData(0, 0, canvas.width, canvas.height).data;
          };
          const out = [];
          for (const weight of ['normal', 'bold']) {
            for (const size of sizes) {
              for (const text of texts) {
                const cut = draw(`${weight} ${size}px "mcarea Sans"`, text);
                const all = draw(`${weight} ${size}px "Whole Debian Font"`, text);
                if (cut.some((value, i) => value !== all[i]))
                  out.push(`${weight} ${size}px ${text}`);
              }
            }
          }
          return out;
        },
        { whole, sizes, texts },
      );
      await page.close();
      assert.ok(texts.length > 50, texts.join('\n'));
      assert.deepEqual(differing, []);
      assert.deepEqual(errors, []);
    });
  });

  describe('in a real browser', () => {
    test('the worked example typed with key events and pressed with a click', async () => {
      const { page, errors } = await OpenPage(run.browser, served.url);
      for (let k = 0; k < 10; ++k) {
        await page.click(`#Edit${k + 1}`, { clickCount: 3 }); // selects the text to replace
        await page.keyboard.type(kWorkedExample[k]);
      }
      await page.click('#RadioButton1');
      await page.click('#ComboBox1');
      await page.keyboard.type('r');
      assert.equal(await page.inputValue('#ComboBox1'), 'Red');
      await page.click('#Button2');
      await PressEnded(page);
      assert.deepEqual(await ReadResults(page), {
        count_text: '65',
        area_text: '  16.640',
        error: null,
      });
      await page.close();
      assert.deepEqual(errors, []);
    });

    test('the keyboard alone: Tab, Space, the arrows and typing', async () => {
      const { page, errors } = await OpenPage(run.browser, served.url);
      const focused = () => page.evaluate(() => document.activeElement.id);
      await page.keyboard.press('Tab'); // Build
      for (let k = 0; k < 9; ++k) {
        await page.keyboard.press('Tab');
        assert.equal(await focused(), `Edit${k + 1}`);
        await page.keyboard.type(kWorkedExample[k]); // replaces the selected text
      }
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'RadioButton1');
      await page.keyboard.press('Space');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'ComboBox1');
      await page.keyboard.type('b');
      assert.equal(await page.inputValue('#ComboBox1'), 'Blue'); // Blue comes before Black
      await page.keyboard.press('Tab');
      await page.keyboard.type('1000');
      for (const name of ['Edit11', 'Edit12']) {
        await page.keyboard.press('Tab');
        assert.equal(await focused(), name);
      }
      // Past the lesson panel's stops to Exit, then Build.
      assert.ok((await TabRound(page)).slice(1).every(({ inPanel }) => inPanel));
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'Button2');
      await page.keyboard.press('Enter');
      await PressEnded(page);
      assert.deepEqual(await ReadResults(page), {
        count_text: '65',
        area_text: '  16.640',
        error: null,
      });

      // Back to AND (Shift+Tab skips the unchecked OR), Down to OR, Space checks
      // it, and on to Build with the arrows of the push buttons' neighbours.
      // The lesson panel's stops lie between Exit and Edit12.
      const back = [];
      for (let i = 0; i < 100 && back.at(-1) !== 'RadioButton1'; ++i) {
        await page.keyboard.press('Shift+Tab');
        if (!(await page.evaluate(() => Boolean(document.activeElement.closest('#Panel')))))
          back.push(await focused());
      }
      assert.deepEqual(back, [
        'Button1',
        'Edit12',
        'Edit11',
        'Edit10',
        'ComboBox1',
        'RadioButton1',
      ]);
      await page.keyboard.press('ArrowDown');
      assert.equal(await focused(), 'RadioButton2');
      assert.equal(await page.isChecked('#RadioButton1'), true);
      await page.keyboard.press('Space');
      assert.equal(await page.isChecked('#RadioButton2'), true);
      await page.keyboard.press('ArrowUp');
      assert.equal(await focused(), 'RadioButton1');
      assert.equal(await page.isChecked('#RadioButton2'), true); // the arrows only move
      // OR is now the stop, and past the window the panel's stops.
      const round = await TabRound(page);
      assert.deepEqual(
        round.filter(({ inPanel }) => !inPanel).map(({ id }) => id),
        ['RadioButton1', 'RadioButton2', 'ComboBox1', 'Edit10', 'Edit11', 'Edit12'],
      );
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'Button2');
      await page.keyboard.press('Space');
      await PressEnded(page);
      const cli = CliPresses([...kWorkedExample], { mode: 'or', presses: 2 });
      assert.deepEqual(await ReadResults(page), cli[1]);

      // Arrows in a push button move along the tab stops.
      await page.keyboard.press('ArrowLeft');
      assert.equal(await focused(), 'Button1');
      await page.keyboard.press('ArrowRight');
      assert.equal(await focused(), 'Button2');
      await page.keyboard.press('Escape'); // nothing
      assert.equal(await focused(), 'Button2');
      await page.close();
      assert.deepEqual(errors, []);
    });

    test('the error box: modal, titled mcarea, with the message; OK gives the focus back', async () => {
      const { page, errors } = await OpenPage(run.browser, served.url);
      await page.click('#Button2');
      await PressEnded(page);
      await page.waitForSelector('#ErrorBox[open]');
      assert.equal(await page.textContent('#ErrorBoxTitle'), 'mcarea');
      assert.equal(
        await page.textContent('#ErrorBoxText'),
        "'вводить сюда' is not a valid integer value.",
      );
      assert.equal(
        await page.evaluate(() => document.getElementById('ErrorBox').matches(':modal')),
        true,
      );
      assert.equal(await page.evaluate(() => document.activeElement.id), 'ErrorBoxOk');
      await page.keyboard.press('Enter');
      assert.equal(await page.isVisible('#ErrorBox'), false);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Button2');
      // The plot background that the press drew before it failed stays.
      const { pixels, width } = await CanvasOverBackground(page);
      assert.equal(pixels[20 * width + 20], 0x000000);

      // A field of any length is quoted whole, and the box stays on the screen.
      const long = `${'7'.repeat(40000)}x`;
      await page.fill('#Edit1', long);
      await page.click('#Button2');
      await PressEnded(page);
      assert.equal(
        await page.textContent('#ErrorBoxText'),
        `'${long}' is not a valid integer value.`,
      );
      assert.ok(
        await page.evaluate(
          () => document.getElementById('ErrorBox').getBoundingClientRect().bottom <= innerHeight,
        ),
      );
      await page.click('#ErrorBoxOk');
      await page.close();
      assert.deepEqual(errors, []);
    });

    test('a press of 10^8 points shows points while it runs, and the page answers', async () => {
      const { page, errors } = await OpenPage(run.browser, served.url);
      for (let k = 0; k < 9; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
      await page.fill('#Edit10', '100000000');
      await page.check('#RadioButton1');
      await page.fill('#ComboBox1', 'Red');
      await page.click('#Button2');
      const redWhileBusy = await page.evaluate(
        () =>
          new Promise((resolve) => {
            const layer = document.getElementById('PlotLayer').getContext('2d');
            const look = () => {
              if (document.getElementById('Busy').hidden) return resolve(-1);
              const { data } = layer.getImageData(20, 20, 560, 560);
              let red = 0;
              for (let i = 0; i < data.length; i += 4)
                red += data[i] === 255 && data[i + 1] === 0 ? 1 : 0;
              return red > 0 ? resolve(red) : setTimeout(look, 5);
            };
            look();
          }),
      );
      assert.ok(redWhileBusy > 0, 'no point was shown before the press ended');
      assert.equal(await page.evaluate(() => document.getElementById('Busy').hidden), false);
      // A second press is not taken while the first runs.
      await page.keyboard.press('Enter');
      await PressEnded(page);
      const cli = CliPresses([...kWorkedExample.slice(0, 9), '100000000'], { mode: 'and' });
      assert.deepEqual(await ReadResults(page), cli[0]);
      await page.close();
      assert.deepEqual(errors, []);
    });

    test('Exit ends the program and offers to start again', async () => {
      const { page, errors } = await OpenPage(run.browser, served.url);
      await page.fill('#Edit2', 'kept?');
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1');
      await page.keyboard.press('Enter');
      assert.equal(await page.isVisible('#Ended'), true);
      assert.equal(await page.count('#Form1 [data-name]'), 0);
      await page.click('#StartAgain');
      await page.waitForFunction(() => document.activeElement?.id === 'Button1');
      assert.equal(await page.inputValue('#Edit2'), '');
      assert.equal(await page.inputValue('#Edit1'), 'вводить сюда');

      // During a long press Exit is the one control that still answers, and it
      // ends the program at once.
      for (let k = 0; k < 9; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
      await page.fill('#Edit10', '2000000000');
      await page.click('#Button2');
      assert.equal(await page.isVisible('#Busy'), true);
      await page.click('#Button1', { timeout: 5000 });
      assert.equal(await page.isVisible('#Ended'), true);
      assert.equal(await page.isVisible('#Busy'), false);
      await page.close();
      assert.deepEqual(errors, []);
    });
  });
});
