// The page's modules word the lesson in the browser's language: the studies'
// and the lesson panel's, each from the site's catalogue, which they load
// only for a language that has one, or from the single file's own copy.
// Run in Node on the built modules, with the browser's navigator and fetch
// stood in for.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { afterEach, test } from 'node:test';

import { kSite } from './support.mjs';

const require = createRequire(import.meta.url);
// Emscripten's glue for Node adds a listener to the process for each module
// it starts, and these tests start a dozen.
process.setMaxListeners(32);
const kModules = ['mcarea-studies', 'mcarea-lesson'];
const kCatalogue = readFileSync(path.join(kSite, 'mcarea_ru.qm'));
const kWilson = [
  'lesson',
  '%1 to %2 (Wilson, %3 of %n points), %4',
  '%1 to %2 (Wilson, %3 of %n point), %4',
];

const original = { fetch: globalThis.fetch, navigator: globalThis.navigator };
afterEach(() => {
  globalThis.fetch = original.fetch;
  Object.defineProperty(globalThis, 'navigator', { value: original.navigator, configurable: true });
});

// A browser of that language whose fetch answers with `answer` and keeps
// the names asked for.
function Browser(language, answer) {
  Object.defineProperty(globalThis, 'navigator', { value: { language }, configurable: true });
  const asked = [];
  globalThis.fetch = async (name) => {
    asked.push(name);
    return answer();
  };
  return asked;
}

function Load(name, settings = {}) {
  const factory = require(path.join(kSite, `${name}.js`));
  return factory({ ...settings, wasmBinary: readFileSync(path.join(kSite, `${name}.wasm`)) });
}

test('a Russian browser loads the catalogue once, an English one none', async () => {
  for (const name of kModules) {
    for (const language of ['ru-RU', 'ru']) {
      const asked = Browser(language, () => new Response(kCatalogue));
      const module = await Load(name);
      assert.equal(await module.UseBrowserLanguage(), 'ru', name);
      assert.deepEqual(asked, ['mcarea_ru.qm'], name);
      assert.equal(module.Translate('lesson', 'exact area:'), 'точная площадь:');
      assert.equal(
        module.TranslatePlural(...kWilson, 21),
        'от %1 до %2 (по Уилсону, %3 из 21 точки), %4',
      );
    }
    for (const language of ['en-US', 'de-DE', 'rus']) {
      const asked = Browser(language, () => new Response(kCatalogue));
      const module = await Load(name);
      assert.equal(await module.UseBrowserLanguage(), 'en', `${name} ${language}`);
      assert.deepEqual(asked, [], `${name} ${language}`);
      assert.equal(module.Translate('lesson', 'exact area:'), 'exact area:');
      assert.equal(module.TranslatePlural(...kWilson, 1), '%1 to %2 (Wilson, %3 of 1 point), %4');
    }
  }
});

test("the single file's own catalogue, and one that is missing or broken", async () => {
  const name = kModules[0];
  let asked = Browser('ru-RU', () => new Response(kCatalogue));
  let module = await Load(name, { catalogues: { 'mcarea_ru.qm': new Uint8Array(kCatalogue) } });
  assert.equal(await module.UseBrowserLanguage(), 'ru');
  assert.deepEqual(asked, []);

  const failures = [
    () => new Response('', { status: 404 }),
    () => Promise.reject(new TypeError('offline')),
    () => new Response(kCatalogue.subarray(0, kCatalogue.length / 2)),
    () => new Response('not a catalogue'),
  ];
  for (const failure of failures) {
    asked = Browser('ru-RU', failure);
    module = await Load(name);
    assert.equal(await module.UseBrowserLanguage(), 'en');
    assert.deepEqual(asked, ['mcarea_ru.qm']);
    assert.equal(module.Translate('lesson', 'exact area:'), 'exact area:');
  }
});
