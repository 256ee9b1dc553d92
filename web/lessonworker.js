// The lesson panel's worker: the panel's core (mcarea-lesson.js), which
// counts a press while the press's worker draws it and draws the picture of
// what it counted. The panel starts it with the first press. It hears
// {call, argument}, a call of the panel's core, and answers {answer} with
// what the call gives, in the order of the calls; {failed} when the core
// did not load or stopped.
'use strict';

importScripts('mcarea-lesson.js');

const kCalls = ['RunningBegin', 'RunningCountTo', 'CountedPicture'];

const ready = McareaLessonModule().then(async (module) => {
  await module.UseBrowserLanguage();
  return module;
});
ready.catch(() => postMessage({ failed: 'wasm' }));

onmessage = async (event) => {
  let module;
  try {
    module = await ready;
  } catch {
    return; // the panel knows already
  }
  const { call, argument } = event.data;
  try {
    if (!kCalls.includes(call)) throw new Error(`no call ${call}`);
    const answer = module[call](argument);
    postMessage({ answer }, answer?.pixels ? [answer.pixels.buffer] : []);
  } catch {
    postMessage({ failed: 'core' });
  }
};
