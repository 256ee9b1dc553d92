// Runs the presses of Build off the page's thread, so that the page never
// freezes. The module, and with it the core's one point generator and the plot
// layer, lives as long as the worker: one worker is one run of the program.
'use strict';

importScripts('mcarea.js');

const ready = McareaModule({
  // While a press runs, the core hands over copies of the plot layer.
  onFrame: (pixels) => postMessage({ frame: pixels }, [pixels.buffer]),
});

onmessage = async (event) => {
  const module = await ready;
  postMessage({ answer: module.Press(event.data) });
};
