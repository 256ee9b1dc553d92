// The README's pictures of the lesson panel below the window: the worked
// example in AND with red points, a press of 10^6 points and then one of
// 10^7, whose running estimate lies over the first one's faint curve, in
// headless Chromium or Firefox ESR.
//
//   scripts/web --panel-screenshot [FILE [BROWSER]]
//        (default docs/web-panel.png, in chromium; or firefox)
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

const file = path.resolve(process.argv[2] || path.join(kRoot, 'docs/web-panel.png'));
const served = await ServeSite();
const browser = await LaunchBrowser(process.argv[3] || 'chromium');
const { page, errors } = await OpenPage(browser, served.url);
await page.setViewport({ width: (await LoadForm1()).content.width, height: 1400 });
for (let k = 0; k < 9; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
await page.check('#RadioButton1');
await page.fill('#ComboBox1', 'Red');
for (const points of ['1000000', '10000000']) {
  await page.fill('#Edit10', points);
  await page.click('#Button2');
  await PressEnded(page);
  await page.waitForFunction(
    (shown) =>
      document.getElementById('RunningPoints')?.textContent === shown &&
      document.getElementById('CountedLegend')?.textContent !== '' &&
      document.querySelector('#RunningChart svg'),
    `${points} of ${points}`,
    { polling: 20 },
  );
}
await page.evaluate(() => document.fonts.ready);
await new Promise((resolve) => setTimeout(resolve, 200)); // the last chart's frame
await page.screenshot({ selector: '#Panel', path: file });
await browser.close();
served.server.close();
if (errors.length) throw new Error(errors.join('\n'));
console.log(file);
