// Runs the presses of Build off the page's thread, so that the page never
// freezes. The module, and with it the core's one point generator and the plot
// layer, lives as long as the worker: one worker is one run of the program.
'use strict';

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
  onFrame: (pixels) => postMessage({ frame: pixels }, [pixels.buffer]),
}).then((module) => {
  module.WarmUp(kWarmUp);
  return module;
});

onmessage = async (event) => {
  const module = await ready;
  postMessage({ answer: module.Press(event.data) });
};
