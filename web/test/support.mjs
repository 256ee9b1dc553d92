// What the page tests share: the built page served from a plain static
// server, the system's Chromium and Firefox ESR driven through one small
// layer over puppeteer-core (Browser, Page below), and mcarea-cli, whose
// results the page must give to the last character.
import { execFileSync } from 'node:child_process';
import {
  copyFileSync,
  createReadStream,
  existsSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  statSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe } from 'node:test';

import puppeteer from 'puppeteer-core';

export const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const kSite = process.env.MCAREA_WEB_SITE || path.join(kRoot, 'build/web');
export const kCli = process.env.MCAREA_CLI || path.join(kRoot, 'build/bin/mcarea-cli');

// The worked example: fields 1 to 9, then the number of points.
export const kWorkedExample = ['-4', '-4', '4', '0', '4', '-2', '-2', '6', '6', '1000'];

// The window's facts as the page has them: form1.js, the module that the
// page's build writes from the C++'s own tables.
export async function LoadForm1() {
  const text = readFileSync(path.join(kSite, 'form1.js'), 'utf8');
  return (await import(`data:text/javascript,${encodeURIComponent(text)}`)).default;
}

// The content types a static host sends for the page's files.
export const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
};

// Serves the built folder as any static host would, with nothing of its own.
// Every answer is logged in `sent` ({ path, bytes }), which is how the tests
// weigh a load in any browser.
export async function ServeSite() {
  const sent = [];
  if (!existsSync(path.join(kSite, 'index.html')))
    throw new Error(`no page in ${kSite}: run scripts/web --build first`);
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(kSite, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(kSite + path.sep) || !existsSync(file) || !statSync(file).isFile()) {
      sent.push({ path: name, bytes: 0 });
      response.writeHead(404).end();
      return;
    }
    sent.push({ path: name, bytes: statSync(file).size });
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': statSync(file).size,
    });
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, sent, url: `http://127.0.0.1:${server.address().port}/` };
}

// --- The browsers --------------------------------------------------------
//
// Every page test runs in Chromium and in Firefox ESR, both the system's own
// builds, through puppeteer-core: Chromium over the DevTools protocol and
// Firefox over WebDriver BiDi. One library for both keeps one code path for
// the tests; Playwright drives only its own patched Firefox, which this
// machine cannot download. The tests see only Browser and Page below, whose
// methods keep Playwright's names and meanings where they have one.
//
// MCAREA_BROWSERS=chromium or =firefox runs the tests in one of them;
// MCAREA_CHROMIUM and MCAREA_FIREFOX name the executables.

export const kBrowsers = (process.env.MCAREA_BROWSERS || 'chromium,firefox')
  .split(',')
  .filter(Boolean);

const kExecutables = {
  chromium: { variable: 'MCAREA_CHROMIUM', names: ['chromium', 'chromium-browser'] },
  firefox: { variable: 'MCAREA_FIREFOX', names: ['firefox-esr', 'firefox'] },
};

function FindExecutable(name) {
  const { variable, names } = kExecutables[name];
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const file of names) {
      const candidate = path.join(dir, file);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error(`no ${names[0]} on PATH (set ${variable} to its path)`);
}

// Headless, with a fresh profile in a temporary folder that puppeteer makes
// and removes, and with none of the browser's own network traffic, which
// this machine's closed network refuses. Chromium's sandbox stays on, except
// for root, as whom Chromium does not start with it; Firefox's starts as root.
// language: the browser's own (navigator.language), for the page's words in it.
export async function LaunchBrowser(name = 'chromium', { language } = {}) {
  const executablePath = FindExecutable(name);
  const raw =
    name === 'firefox'
      ? await puppeteer.launch({
          browser: 'firefox',
          executablePath,
          headless: true,
          extraPrefsFirefox: {
            'network.connectivity-service.enabled': false,
            'network.captive-portal-service.enabled': false,
            'network.dns.disablePrefetch': true,
            'network.http.speculative-parallel-limit': 0,
            'browser.safebrowsing.update.enabled': false,
            'extensions.getAddons.cache.enabled': false,
            ...(language
              ? { 'intl.accept_languages': language, 'intl.locale.requested': language }
              : {}),
          },
        })
      : await puppeteer.launch({
          browser: 'chrome',
          executablePath,
          headless: true,
          args: [
            ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            ...(language ? [`--lang=${language}`, `--accept-lang=${language}`] : []),
          ],
          // Headless Chromium takes its language from the environment.
          ...(language ? { env: { ...process.env, LANGUAGE: language.replace('-', '_') } } : {}),
        });
  return new Browser(name, raw);
}

export class Browser {
  constructor(name, raw) {
    this.name = name; // 'chromium' or 'firefox'
    this.raw = raw; // puppeteer's Browser, for what this layer lacks
  }

  // A page in a context of its own: no cache, storage or cookies of another.
  // viewport: { width, height, ratio (devicePixelRatio), mobile, touch }.
  async newPage(viewport = {}) {
    const context = await this.raw.createBrowserContext();
    const page = new Page(this.name, await context.newPage(), context);
    await page.setViewport({ width: 900, height: 700, ...viewport });
    return page;
  }

  close() {
    return this.raw.close();
  }
}

const kModifiers = new Set(['Shift', 'Control', 'Alt', 'Meta']);

export class Page {
  constructor(browser, raw, context) {
    this.browser = browser; // 'chromium' or 'firefox'
    this.raw = raw; // puppeteer's Page, for what this layer lacks
    this.context = context;
    const keyboard = raw.keyboard;
    // press('Shift+Tab'), type('text'), down(key), up(key), as Playwright's.
    this.keyboard = {
      async press(keys) {
        const parts = keys === '+' ? ['+'] : keys.split('+');
        const key = parts.pop();
        for (const modifier of parts) {
          if (!kModifiers.has(modifier)) throw new Error(`not a modifier: ${modifier}`);
          await keyboard.down(modifier);
        }
        await keyboard.press(key === 'Space' ? ' ' : key); // BiDi knows only ' '
        for (const modifier of parts.reverse()) await keyboard.up(modifier);
      },
      type: (text) => keyboard.type(text),
      down: (key) => keyboard.down(key),
      up: (key) => keyboard.up(key),
    };
    // move(x, y), down(), up(), click(x, y, { clickCount }) in CSS pixels.
    this.mouse = {
      move: (x, y) => raw.mouse.move(x, y),
      down: () => raw.mouse.down(),
      up: () => raw.mouse.up(),
      click: (x, y, { clickCount = 1 } = {}) => raw.mouse.click(x, y, { count: clickCount }),
    };
  }

  goto(url) {
    return this.raw.goto(url, { waitUntil: 'load' });
  }

  async setViewport({ width, height, ratio = 1, mobile = false, touch = false }) {
    await this.raw.setViewport({
      width,
      height,
      deviceScaleFactor: ratio,
      isMobile: mobile,
      hasTouch: touch,
    });
  }

  // fn runs in the page with the one argument arg, as in Playwright.
  evaluate(fn, arg) {
    return this.raw.evaluate(fn, arg);
  }

  // Waits until fn(arg) in the page is truthy; options { timeout, polling (ms) }.
  waitForFunction(fn, arg, { timeout = 30000, polling = 'raf' } = {}) {
    return this.raw.waitForFunction(fn, { timeout, polling }, arg);
  }

  // Waits until the selector's element is there and visible.
  waitForSelector(selector, { timeout = 30000 } = {}) {
    return this.raw.waitForSelector(selector, { visible: true, timeout });
  }

  // A real click of the mouse at the middle of the element, once it is there
  // and visible; clickCount 3 selects a field's text.
  click(selector, { clickCount = 1, timeout = 30000 } = {}) {
    return this.raw.locator(selector).setTimeout(timeout).click({ count: clickCount });
  }

  // Checks a check box or radio button by clicking it, unless it is checked.
  async check(selector) {
    if (!(await this.isChecked(selector))) await this.click(selector);
  }

  // Sets a field's text as one edit, as pasting it would: focus, then the
  // value and one input event (a deleting one when the text is empty).
  fill(selector, text) {
    return this.evaluate(
      ({ selector, text }) => {
        const field = document.querySelector(selector);
        if (!field) throw new Error(`no ${selector}`);
        field.focus();
        field.value = text;
        field.dispatchEvent(
          new InputEvent('input', {
            bubbles: true,
            inputType: text === '' ? 'deleteContentBackward' : 'insertText',
            data: text === '' ? null : text,
          }),
        );
      },
      { selector, text },
    );
  }

  // Whether the element is there with a box and not hidden, as Playwright's.
  isVisible(selector) {
    return this.evaluate((selector) => {
      const element = document.querySelector(selector);
      if (!element) return false;
      const box = element.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
    }, selector);
  }

  isChecked(selector) {
    return this.evaluate((selector) => document.querySelector(selector).checked, selector);
  }

  inputValue(selector) {
    return this.evaluate((selector) => document.querySelector(selector).value, selector);
  }

  textContent(selector) {
    return this.evaluate((selector) => document.querySelector(selector)?.textContent, selector);
  }

  count(selector) {
    return this.evaluate((selector) => document.querySelectorAll(selector).length, selector);
  }

  // fn(elements, arg) in the page over every element that matches.
  $$eval(selector, fn, arg) {
    return this.raw.$$eval(selector, fn, arg);
  }

  // The focused element's id.
  focused() {
    return this.evaluate(() => document.activeElement?.id);
  }

  // A canvas's pixels as it holds them: { width, height, data } with data
  // RGBA bytes, row after row (a Buffer).
  async canvasPixels(selector) {
    const { width, height, base64 } = await this.evaluate((selector) => {
      const canvas = document.querySelector(selector);
      const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      let binary = '';
      for (let i = 0; i < data.length; i += 0x8000)
        binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
    }, selector);
    return { width, height, data: Buffer.from(base64, 'base64') };
  }

  // A PNG's pixels decoded by the browser itself, in the same shape.
  async pngPixels(png) {
    const { width, height, base64 } = await this.evaluate(async (png) => {
      const blob = await (await fetch(`data:image/png;base64,${png}`)).blob();
      const bitmap = await createImageBitmap(blob, {
        colorSpaceConversion: 'none',
        premultiplyAlpha: 'none',
      });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
      let binary = '';
      for (let i = 0; i < data.length; i += 0x8000)
        binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return { width: bitmap.width, height: bitmap.height, base64: btoa(binary) };
    }, Buffer.from(png).toString('base64'));
    return { width, height, data: Buffer.from(base64, 'base64') };
  }

  // A PNG of the viewport, of an element (selector) or of a clip { x, y,
  // width, height } in CSS pixels, at the device-pixel ratio; path also
  // writes it there.
  async screenshot({ selector, clip, path: file } = {}) {
    if (selector) {
      const element = await this.raw.$(selector);
      if (!element) throw new Error(`no ${selector}`);
      return Buffer.from(await element.screenshot({ path: file }));
    }
    return Buffer.from(await this.raw.screenshot({ path: file, clip }));
  }

  // Calls back with the address of every request the page makes.
  onRequest(callback) {
    this.raw.on('request', (request) => callback(request.url()));
  }

  async close() {
    await this.raw.close();
    await this.context.close();
  }
}

// A fresh page at url, that is a fresh run of the program; every console
// error and uncaught exception is collected in errors. viewport as newPage's.
// The tab has been somewhere before, as a tab that a user opened: a tab whose
// history is the page alone is one that the page's window.close() closes
// (Firefox does so on Exit), which would end the test's page with it.
export async function OpenPage(browser, url, { viewport, beforeLoad } = {}) {
  const page = await browser.newPage(viewport);
  const errors = [];
  page.raw.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.raw.on('pageerror', (error) => errors.push(String(error)));
  await page.goto('data:text/html,');
  await beforeLoad?.(page);
  await page.goto(url);
  await page.waitForFunction(() => document.activeElement?.id === 'Button1');
  return { page, errors };
}

// Declares the suite once for each browser in kBrowsers, the browsers side
// by side and the tests of each one after the other: body(run) declares its
// tests, and in them run.browser is that
// browser (launched before its first test, closed after its last) and
// run.name its name.
export function InEachBrowser(title, body) {
  describe(title, { concurrency: true }, () => {
    for (const name of kBrowsers) {
      describe(name, { concurrency: 1 }, () => {
        const run = { name, browser: null };
        before(async () => {
          run.browser = await LaunchBrowser(name);
        });
        after(() => run.browser?.close());
        body(run);
      });
    }
  });
}

// The options of a test that fails in some browser because of a known fault
// of the page: KnownFault(run.name, { firefox: 'why' }) marks it to do there,
// so that its failure is reported and does not fail the run; elsewhere the
// test counts as usual. Remove the entry with the fault.
export function KnownFault(name, reasons) {
  return reasons[name] ? { todo: `fails in ${name}: ${reasons[name]}` } : {};
}

// Waits until the press that was started has ended.
export async function PressEnded(page) {
  await page.waitForFunction(() => document.getElementById('Busy').hidden, null, {
    timeout: 120000,
    polling: 20,
  });
}

// One table of a WOFF2 font of the site as fontTools' ttx writes it in XML:
// woff2_decompress and ttx work in a temporary folder of the call's own.
function FontTable(name, table) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'mcarea-font-'));
  try {
    const woff2 = path.join(scratch, 'font.woff2');
    copyFileSync(path.join(kSite, name), woff2);
    execFileSync('woff2_decompress', [woff2], { stdio: 'ignore' });
    return execFileSync('ttx', ['-q', '-t', table, '-o', '-', path.join(scratch, 'font.ttf')], {
      encoding: 'utf8',
      maxBuffer: 1 << 26,
    });
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// The characters that a WOFF2 font of the site has glyphs for, as a Set of
// code points, from its cmap.
export function FontCharacters(name) {
  const xml = FontTable(name, 'cmap');
  return new Set([...xml.matchAll(/<map code="0x([0-9a-f]+)"/g)].map((m) => parseInt(m[1], 16)));
}

// The records of a WOFF2 font's name table, as { id, text }.
export function FontNames(name) {
  const xml = FontTable(name, 'name');
  const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
  return [...xml.matchAll(/<namerecord nameID="(\d+)"[^>]*>([^<]*)<\/namerecord>/g)].map((m) => ({
    id: Number(m[1]),
    text: m[2].trim().replace(/&(amp|lt|gt|quot|apos);/g, (_, e) => entities[e]),
  }));
}

// The two result fields and the error box as they stand, in the form that
// mcarea-cli --json prints them.
export function ReadResults(page) {
  return page.evaluate(() => {
    const box = document.getElementById('ErrorBox');
    return {
      count_text: document.getElementById('Edit11').value,
      area_text: document.getElementById('Edit12').value,
      error: box.open ? document.getElementById('ErrorBoxText').textContent : null,
    };
  });
}

// The presses of mcarea-cli with the same texts, mode and colour.
export function CliPresses(fields, { mode = 'none', colour = 'none', presses = 1, png } = {}) {
  const args = ['--json', '--mode', mode, '--colour', String(colour), '--presses', String(presses)];
  if (png) args.push('--png', png);
  let out;
  try {
    out = execFileSync(kCli, [...args, '--', ...fields], { encoding: 'utf8' });
  } catch (failure) {
    if (failure.status !== 1) throw failure; // 1: a press failed, as expected
    out = failure.stdout;
  }
  return out
    .trim()
    .split('\n')
    .map((line) => {
      const { count_text, area_text, error } = JSON.parse(line);
      return { count_text, area_text, error };
    });
}

// The lines of mcarea-cli --exact below each press, as it prints them but for
// the indent that sets them under their press's line; in English, or in the
// language of the locale `locale` (LANG, with no LC_ALL or LC_MESSAGES).
export function CliExactLines(fields, { mode, presses = 1, locale = 'C.UTF-8' }) {
  const env = { ...process.env, LANG: locale };
  delete env.LC_ALL;
  delete env.LC_MESSAGES;
  const out = execFileSync(
    kCli,
    ['--exact', '--mode', mode, '--presses', String(presses), '--', ...fields],
    { encoding: 'utf8', env },
  );
  return out
    .split('\n')
    .filter((line) => line.startsWith('  '))
    .map((line) => line.slice(2));
}
