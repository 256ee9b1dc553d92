// What the page tests share: the built page served from a plain static
// server, the system's Chromium driven through playwright-core, and
// mcarea-cli, whose results the page must give to the last character.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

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

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
};

// Serves the built folder as any static host would, with nothing of its own.
export async function ServeSite() {
  if (!existsSync(path.join(kSite, 'index.html')))
    throw new Error(`no page in ${kSite}: run scripts/web --build first`);
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(kSite, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(kSite + path.sep) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': statSync(file).size,
    });
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

function FindChromium() {
  if (process.env.MCAREA_CHROMIUM) return process.env.MCAREA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set MCAREA_CHROMIUM to its path)');
}

// Headless, with none of the browser's own network traffic, which this
// machine's closed network refuses. Chromium's sandbox stays on, except for
// root, as whom Chromium does not start with it.
export function LaunchBrowser() {
  return chromium.launch({
    executablePath: FindChromium(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// A fresh page, that is a fresh run of the program; every console error and
// uncaught exception is collected in errors.
export async function OpenPage(browser, url) {
  const page = await browser.newPage({ viewport: { width: 900, height: 700 } });
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await page.waitForFunction(() => document.activeElement?.id === 'Button1');
  return { page, errors };
}

// Waits until the press that was started has ended.
export async function PressEnded(page) {
  await page.waitForFunction(() => document.getElementById('Busy').hidden, null, {
    timeout: 120000,
    polling: 20,
  });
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
// the indent that sets them under their press's line.
export function CliExactLines(fields, { mode, presses = 1 }) {
  const out = execFileSync(
    kCli,
    ['--exact', '--mode', mode, '--presses', String(presses), '--', ...fields],
    { encoding: 'utf8' },
  );
  return out
    .split('\n')
    .filter((line) => line.startsWith('  '))
    .map((line) => line.slice(2));
}
