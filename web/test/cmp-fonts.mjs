import { LaunchBrowser, OpenPage, ServeSite, kWorkedExample, PressEnded } from './support.mjs';
const shots = {};
for (const name of ['chromium', 'firefox']) {
  const b = await LaunchBrowser(name);
  for (const v of ['full', 'hint', 'nohint']) {
    process.env.MCAREA_WEB_SITE = `/tmp/br-site-${v}`;
    const { ServeSite: S } = await import(`./support.mjs?${v}`);
    const s = await S();
    for (const ratio of [1, 2]) {
      const { page } = await OpenPage(b, s.url, { viewport: { width: 900, height: 720, ratio } });
      for (let k = 0; k < 10; ++k) await page.fill(`#Edit${k + 1}`, kWorkedExample[k]);
      await page.check('#RadioButton1');
      await page.click('#Button2'); await PressEnded(page);
      await page.evaluate(() => document.fonts.ready);
      const png = await page.screenshot();
      const px = await page.pngPixels(png);
      shots[`${name}-${v}-${ratio}`] = px;
      await page.screenshot({ path: `/tmp/br-${name}-${v}-${ratio}.png` });
      await page.close();
    }
    s.server.close();
  }
  await b.close();
  for (const ratio of [1, 2]) {
    const a = shots[`${name}-full-${ratio}`];
    for (const v of ['hint', 'nohint']) {
      const c = shots[`${name}-${v}-${ratio}`];
      let diff = 0;
      for (let i = 0; i < a.data.length; i += 4) if (a.data.readUInt32LE(i) !== c.data.readUInt32LE(i)) ++diff;
      console.log(name, 'ratio', ratio, v, a.width, a.height, 'differing pixels', diff);
    }
  }
}
