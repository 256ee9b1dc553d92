// The README's pictures of the panel's studies: a funnel of 20 samples of
// 10^6 points of the worked example in AND, its chart and the start of its
// table, in headless Chromium or Firefox ESR.
//
//   scripts/web --studies-screenshot [FILE [BROWSER]]
//        (default docs/web-studies.png, in chromium; or firefox)
import path from 'node:path';

import {
  kRoot,
  kWorkedExample,
  LaunchBrowser,
  LoadForm1,
  OpenPage,
  ServeSite,
} from './support.mjs';

const file = path.resolve(process.argv[2] || path.join(kRoot, 'docs/web-studies.png'));
const served = await ServeSite();
const browser = await LaunchBrowser(process.argv[3] || 'chromium');
const { page, errors } = await OpenPage(browser, served.url);
await page.setViewport({ width: (await LoadForm1()).content.width, height: 1400 });
for (let k = 0; k < 9; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
await page.fill('#Edit10', '1000000');
await page.check('#RadioButton1');
await page.fill('#StudySamples', '20');
await page.click('#ConvergenceStudy');
await page.waitForFunction(() => !document.getElementById('StudyPng').hidden, null, {
  timeout: 120000,
});
await page.evaluate(() => document.fonts.ready);
await page.screenshot({ selector: '#Studies', path: file });
await browser.close();
served.server.close();
if (errors.length) throw new Error(errors.join('\n'));
console.log(file);
