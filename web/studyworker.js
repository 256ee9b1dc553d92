// A worker of the page's study pool: it loads the studies' module and
// answers the pool's questions about one study at a time (see studies.cpp),
// in the order they come. The pool hears {failed} when the module does not
// load or stops, and {study} with each answer.
'use strict';

importScripts('mcarea-studies.js');

const ready = McareaStudies();

onmessage = async (event) => {
  let module;
  try {
    module = await ready;
  } catch {
    postMessage({ failed: 'wasm' });
    return;
  }
  try {
    postMessage({ study: module.Study(event.data.study) });
  } catch {
    postMessage({ failed: 'core' });
  }
};
