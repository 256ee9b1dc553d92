// The page on other screens than the desktop's: at device-pixel ratio 2 the
// plot is mcarea-cli's picture at scale 2, pixel for pixel; a phone shows the
// whole window across its width, its plot still of whole pixels; and a
// browser's minimum font size leaves the window's fixed pixel fonts as they
// are.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import puppeteer from 'puppeteer-core';

import {
  Browser,
  InEachBrowser,
  OpenPage,
  kCli,
  kWorkedExample,
  LoadForm1,
  PressEnded,
  ServeSite,
} from './support.mjs';

let served, scratch, form1;

before(async () => {
  form1 = await LoadForm1();
  served = await ServeSite();
  scratch = mkdtempSync(path.join(tmpdir(), 'mcarea-display-'));
});

after(() => {
  served?.server.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

const kOptions = { mode: 'and', colour: 0, presses: 2 };

// The worked example, pressed twice in AND with red points, in a page of
// the given context; mcarea-cli's picture of the same presses at scale.
// On a phone the fields are set from the page's script: a phone zooms into
// a focused field, and the test looks at the page as it opens.
async function PressedPage(page, { phone = false } = {}) {
  await page.goto(served.url);
  await page.waitForFunction(() => document.activeElement?.id === 'Button1');
  if (phone) {
    await page.evaluate((fields) => {
      fields.forEach((text, k) => {
        document.getElementById(`Edit${k + 1}`).value = text;
      });
      document.getElementById('RadioButton1').checked = true;
      // As typed, so that the box completes the text and selects the item.
      const colour = document.getElementById('ComboBox1');
      colour.value = 'Red';
      colour.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: 'Red' }));
    }, kWorkedExample);
  } else {
    for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
    await page.check('#RadioButton1');
    await page.fill('#ComboBox1', 'Red');
  }
  for (let p = 0; p < kOptions.presses; ++p) {
    if (phone) {
      await page.evaluate(() => document.getElementById('Button2').click());
    } else {
      await page.click('#Button2');
    }
    await PressEnded(page);
  }
  return page;
}

function CliPicture(scale) {
  const png = path.join(scratch, `worked-example-${scale}.png`);
  const { mode, colour, presses } = kOptions;
  execFileSync(kCli, [
    ...['--mode', mode, '--colour', String(colour), '--presses', String(presses)],
    ...['--png', png, '--png-scale', String(scale), '--', ...kWorkedExample],
  ]);
  return png;
}

// Compares two PNG pictures, decoded by the browser, each cut to the
// rectangle [x, y, width, height] where one is given: the sizes, how many
// pixels of the shown differ from the expected (exactly, or as the expected's
// colours when asPalette), the first of them, and the shown's red pixels.
function Compare(page, shown, expected, { asPalette = false } = {}) {
  const encoded = [shown, expected].map(({ png, cut }) => ({ data: png.toString('base64'), cut }));
  return page.evaluate(
    async ({ pictures, palette }) => {
      const decoded = [];
      for (const { data, cut } of pictures) {
        const blob = await (await fetch(`data:image/png;base64,${data}`)).blob();
        const bitmap = await createImageBitmap(blob);
        const [x, y, width, height] = cut || [0, 0, bitmap.width, bitmap.height];
        const canvas = new OffscreenCanvas(width, height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, -x, -y);
        const { data: rgba } = context.getImageData(0, 0, width, height);
        const pixels = new Uint32Array(width * height);
        for (let i = 0; i < pixels.length; ++i)
          pixels[i] = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
        decoded.push({ width, height, pixels });
      }
      const [a, b] = decoded;
      const colours = new Set(b.pixels);
      let differing = 0,
        first = null,
        red = 0;
      for (let i = 0; i < a.pixels.length; ++i) {
        if (a.pixels[i] === 0xff0000) ++red;
        if (palette ? !colours.has(a.pixels[i]) : a.pixels[i] !== b.pixels[i]) {
          ++differing;
          first ??= { x: i % a.width, y: Math.floor(i / a.width), colour: a.pixels[i] };
        }
      }
      return { sizes: [a.width, a.height, b.width, b.height], differing, first, red };
    },
    { pictures: encoded, palette: asPalette },
  );
}

// The plot square: the part of the content that only the plot covers.
function PlotSquare() {
  const { left, top, width, height } = form1.controls.find((c) => c.kind === 'image');
  return { x: left, y: top, width, height };
}

InEachBrowser('other screens', (run) => {
  test('at device-pixel ratio 2 the plot is mcarea-cli --png-scale 2, pixel for pixel', async () => {
    const page = await PressedPage(await run.browser.newPage({ ratio: 2 }));
    const square = PlotSquare();
    // The whole screen, cut here: not every browser's clip is in whole pixels.
    await page.evaluate(() => scrollTo(0, 0));
    const shot = await page.screenshot();
    const cut = [square.x * 2, square.y * 2, square.width * 2, square.height * 2];
    const { sizes, differing, first, red } = await Compare(
      page,
      { png: shot, cut },
      { png: readFileSync(CliPicture(2)), cut },
    );
    assert.deepEqual(sizes.slice(0, 2), sizes.slice(2));
    assert.equal(differing, 0, `${differing} pixels differ, the first at ${JSON.stringify(first)}`);
    assert.ok(red > 4 * 900, `${red} red pixels`);
    await page.close();
  });

  // Firefox for the desktop has no phone mode: there the declaration only is
  // checked.
  test('a phone shows the whole window across its width, the plot of pure colours', async () => {
    const phone = { width: 390, height: 844, ratio: 3, mobile: true, touch: true };
    const page = await PressedPage(await run.browser.newPage(phone), { phone: true });
    const { width } = form1.content;
    // Laid out at the window's width, shown at the phone's, and zoomable.
    const viewport = await page.evaluate(() => ({
      layout: document.documentElement.clientWidth,
      scale: visualViewport.scale,
      content: document.querySelector('meta[name="viewport"]').content,
    }));
    assert.equal(viewport.content, `width=${width}`);
    if (run.name === 'firefox') {
      await page.close();
      return;
    }
    assert.equal(viewport.layout, width);
    assert.ok(Math.abs(viewport.scale - 390 / width) < 0.01, `scale ${viewport.scale}`);
    assert.doesNotMatch(viewport.content, /user-scalable|maximum-scale/);
    // At 390/825 of 3 device pixels a window pixel has no whole size; the plot
    // still shows none but the picture's own colours, never a blend of them.
    // The screen as the phone has it, cut to the plot square inside its edges.
    const square = PlotSquare();
    const device = 3 * viewport.scale;
    const inside = [
      Math.ceil((square.x + 1) * device),
      Math.ceil((square.y + 1) * device),
      Math.floor((square.width - 2) * device),
      Math.floor((square.height - 2) * device),
    ];
    const shot = await page.screenshot();
    const { differing, first, red } = await Compare(
      page,
      { png: shot, cut: inside },
      {
        png: readFileSync(CliPicture(1)),
        cut: [square.x, square.y, square.width, square.height],
      },
      { asPalette: true },
    );
    assert.equal(
      differing,
      0,
      `${differing} pixels of no colour of the picture: ${JSON.stringify(first)}`,
    );
    assert.ok(red > 900, `${red} red pixels`);
    await page.close();
  });
});

// A browser of the given name whose minimum font size is `size` pixels, as a
// user sets it for readability: for Chromium a profile that says so, for
// Firefox the preferences of its Fonts dialog, for Latin and Cyrillic text.
async function LaunchWithMinimumFont(name, size) {
  const names = name === 'firefox' ? ['firefox-esr', 'firefox'] : ['chromium', 'chromium-browser'];
  const variable = name === 'firefox' ? 'MCAREA_FIREFOX' : 'MCAREA_CHROMIUM';
  const executablePath =
    process.env[variable] ||
    (process.env.PATH || '')
      .split(path.delimiter)
      .flatMap((dir) => names.map((file) => path.join(dir, file)))
      .find((candidate) => existsSync(candidate));
  if (name === 'firefox') {
    const raw = await puppeteer.launch({
      browser: 'firefox',
      executablePath,
      headless: true,
      extraPrefsFirefox: {
        'font.minimum-size.x-western': size,
        'font.minimum-size.x-cyrillic': size,
        'network.connectivity-service.enabled': false,
        'network.captive-portal-service.enabled': false,
      },
    });
    return new Browser(name, raw);
  }
  const profile = mkdtempSync(path.join(scratch, 'chromium-'));
  mkdirSync(path.join(profile, 'Default'));
  writeFileSync(
    path.join(profile, 'Default', 'Preferences'),
    JSON.stringify({ webkit: { webprefs: { minimum_font_size: size } } }),
  );
  const raw = await puppeteer.launch({
    browser: 'chrome',
    executablePath,
    headless: true,
    userDataDir: profile,
    args: [
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
    ],
  });
  return new Browser(name, raw);
}

// Each control's box and the width of its caption's text, as shown.
function Shown(page) {
  return page.evaluate(() => {
    const form = document.getElementById('Form1').getBoundingClientRect();
    return [...document.querySelectorAll('#Form1 > [data-name]')].map((element) => {
      const box = element.getBoundingClientRect();
      const range = document.createRange();
      range.selectNodeContents(element);
      const text = range.getBoundingClientRect();
      return {
        name: element.dataset.name,
        box: [box.left - form.left, box.top - form.top, box.width, box.height],
        text: Math.round(text.width * 4) / 4,
        cut: text.width > box.width + 0.5,
      };
    });
  });
}

InEachBrowser('a minimum font size', (run) => {
  test("leaves the window's fixed fonts and places as they are", async () => {
    const { page: plain } = await OpenPage(run.browser, served.url);
    const expected = await Shown(plain);
    await plain.close();
    for (const size of [16, 24]) {
      const browser = await LaunchWithMinimumFont(run.name, size);
      try {
        const { page, errors } = await OpenPage(browser, served.url);
        // The setting is in force: text outside the window is enlarged.
        assert.equal(
          await page.evaluate(() => {
            const about = document.getElementById('About');
            return parseFloat(getComputedStyle(about).fontSize) >= 16 || about.scrollHeight > 40;
          }),
          true,
        );
        // The same boxes, and texts of the same widths (laid out at another
        // size, a glyph's advance may round a quarter pixel otherwise).
        const shown = await Shown(page);
        assert.deepEqual(
          shown.map(({ name, box }) => ({ name, box })),
          expected.map(({ name, box }) => ({ name, box })),
          `minimum ${size}px`,
        );
        const wider = shown.filter(({ text }, i) => Math.abs(text - expected[i].text) > 1);
        assert.deepEqual(wider, [], `minimum ${size}px`);
        assert.deepEqual(
          shown.filter((control) => control.cut).map((control) => control.name),
          [],
        );
        // And the window still works: a press gives the worked example.
        for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
        await page.check('#RadioButton1');
        await page.click('#Button2');
        await PressEnded(page);
        assert.equal(await page.inputValue('#Edit11'), '65');
        await page.close();
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
      }
    }
  });
});
