// Runs the presses of Build off the page's thread, so that the page never
// freezes. The module, and with it the core's one point generator and the plot
// layer, lives as long as the worker: one worker is one run of the program.
// The page hears {ready} once the core is loaded, {failed} with what did not
// load, and then {pressBegan} (the request and the seed the press begins
// at), {frame} (with how many points it shows) and {answer} for its presses.

'use strict';

// A missing or wrongly served mcarea.js throws here, before anything else:
// the page sees it as the worker's error event.
importScripts('mcarea.js');

// A press of the worked example in OR, with points drawn, on a scratch layer
// and generator: it only gets the press's code optimised (see WarmUp).
const kWarmUp = {
  fields: ['-4', '-4', '4', '0', '4', '-2', '-2', '6', '6', '1000000'],
  and: false,
  or: true,
  colourIndex: 0,
};

const ready = McareaModule({
  // While a press runs, the core hands over copies of the plot layer.
  onFrame: (pixels, points) => postMessage({ frame: pixels, points }, [pixels.buffer]),
}).then((module) => {
  module.WarmUp(kWarmUp);
  return module;
});
// The module fails to start when mcarea.wasm does not load (missing, not
// served, or not WebAssembly); then no press can be made in this run.
ready.then(
  () => postMessage({ ready: true }),
  () => postMessage({ failed: 'wasm' }),
);

onmessage = async (event) => {
  let module;
  try {
    module = await ready;
  } catch {
    return; // the page knows already
  }
  const request = event.data;
  try {
    postMessage({ pressBegan: { ...request, seed: module.ProgramSeed() } });
    postMessage({ answer: module.Press(request) });
  } catch {
    // The core itself stopped (it ran out of memory, say): the page must
    // not wait for an answer that never comes.
    postMessage({ failed: 'core' });
  }
};
