// The README's pictures of the page: the worked example in AND with red
// points, pressed in headless Chromium or Firefox ESR: the whole window and,
// beneath it, the exact area and the interval.
//
//   scripts/web --screenshot [FILE [BROWSER]]
//        (default docs/web-page.png, in chromium; or firefox)
import path from 'node:path';

import {
  kRoot,
  kWorkedExample,
  LaunchBrowser,
  LoadForm1,
  OpenPage,
  PressEnded,
  ServeSite,
} from './support.mjs';

const file = path.resolve(process.argv[2] || path.join(kRoot, 'docs/web-page.png'));
const served = await ServeSite();
const browser = await LaunchBrowser(process.argv[3] || 'chromium');
const { page, errors } = await OpenPage(browser, served.url);
await page.setViewport({ width: (await LoadForm1()).content.width, height: 710 });
for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
await page.check('#RadioButton1');
await page.fill('#ComboBox1', 'Red');
await page.click('#Button2');
await PressEnded(page);
await page.evaluate(() => document.fonts.ready);
await page.screenshot({ path: file });
await browser.close();
served.server.close();
if (errors.length) throw new Error(errors.join('\n'));
console.log(file);
