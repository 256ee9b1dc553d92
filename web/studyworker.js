// A worker of the page's study pool: it loads the studies' module and
// answers the pool's questions about one study at a time (see studies.cpp),
// in the order they come, or translates the panel's words. The pool hears
// {failed} when the module does not load or stops, and {study} or {words}
// with each answer.
'use strict';

importScripts('mcarea-studies.js');

// A spread of presses of the worked example in AND: counting some of them
// as the module loads gets the counting's code optimised before the first
// study (see the press's WarmUp in glue.cpp), and leaves no study behind.
const kWarmUp = {
  fields: ['-4', '-4', '4', '0', '4', '-2', '-2', '6', '6', '65536'],
  and: true,
  or: false,
  study: 'spread',
  seed: '0',
  samples: '1',
  presses: '16',
  jobs: 1,
};

// The language that the module speaks: "en", or the catalogue's.
let language = 'en';

const ready = McareaStudies().then(async (module) => {
  language = await module.UseBrowserLanguage();
  module.Study({ begin: kWarmUp });
  for (let k = 0; k < 16; ++k) module.Study({ count: [k, k + 1] });
  module.Study({ end: true });
  return module;
});

onmessage = async (event) => {
  let module;
  try {
    module = await ready;
  } catch {
    postMessage({ failed: 'wasm' });
    return;
  }
  try {
    // The panel's words in the module's language: {words: [[context, source], …]}.
    const { words } = event.data;
    if (words)
      postMessage({
        words: {
          language,
          texts: words.map(([context, source]) => module.Translate(context, source)),
        },
      });
    else postMessage({ study: module.Study(event.data.study) });
  } catch {
    postMessage({ failed: 'core' });
  }
};
