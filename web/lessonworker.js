// The lesson panel's worker: the panel's core (mcarea-lesson.js), which
// counts a press while the press's worker draws it and draws the picture of
// what it counted. The panel starts it with the first press. It hears
// {call, argument}, a call of the panel's core (or PanelWords, the panel's
// texts in the browser's language), and answers {answer} with what the call
// gives, in the order of the calls; {failed} when the core did not load or
// stopped.
'use strict';

importScripts('mcarea-lesson.js');

const kCalls = ['RunningBegin', 'RunningCountTo', 'CountedPicture', 'LessonLinesOf'];

let language = 'en';
const ready = McareaLessonModule().then(async (module) => {
  language = await module.UseBrowserLanguage();
  return module;
});

// The panel's words in the module's language, by their English: every text
// of the panel, each named here as the catalogue's tools find it.
function PanelWords(module) {
  const words = {};
  const Translate = (context, source) => {
    words[source] = module.Translate(context, source);
  };
  Translate('panel', 'The running estimate');
  Translate('panel', 'What was counted');
  Translate('panel', 'Points drawn');
  Translate('panel', 'Counted');
  Translate('panel', 'Estimate');
  Translate('panel', '95% interval');
  Translate('panel', 'Exact area');
  Translate('panel', 'Grid expectation');
  Translate('panel', '%1 of %2');
  Translate('panel', '%1 to %2');
  Translate('panel', 'The estimate against the points drawn, on a logarithmic axis');
  Translate('panel', 'estimate and its 95% interval');
  Translate('panel', 'exact area');
  Translate('panel', 'grid expectation');
  Translate('panel', 'the previous press');
  Translate('panel', 'The curve as a table');
  Translate('panel', 'The running estimate of the last press');
  Translate('panel', 'Estimate %1 after %2 points, %3 counted; 95% interval %4 to %5');
  Translate('panel', 'No press yet.');
  Translate('panel', 'The press is running.');
  Translate('panel', 'The last press failed: nothing was counted.');
  Translate('panel', "The first %1 of the press's %2 points.");
  Translate('panel', 'All %1 points of the press.');
  return { language, words };
}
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
    if (call !== 'PanelWords' && !kCalls.includes(call)) throw new Error(`no call ${call}`);
    const answer = call === 'PanelWords' ? PanelWords(module) : module[call](argument);
    postMessage({ answer }, answer?.pixels ? [answer.pixels.buffer] : []);
  } catch {
    postMessage({ failed: 'core' });
  }
};
