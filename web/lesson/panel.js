// The lesson panel below the window: the place of the running estimate, of
// what the press counted and of the studies. The window and its lesson lines
// stay as they are; the panel only listens to the presses the page makes.
// The charts' library is loaded the first time a chart is drawn (LoadCharts).
import { Element, LoadCharts } from './shared.js';
import { BuildStudies, EndStudies } from './studies.js';
import { Text } from './texts.js';

export { LoadCharts, Element } from './shared.js';
export { Text } from './texts.js';

// The running estimate and what was counted (live.js), loaded with the first
// press; each call waits for it in turn, so they keep their order.
let live = null;
// In a language other than English, the panel's words and its worker
// (words.js), which the panel waits for before it is built.
let words = null;
let opened = 0; // the runs of the program the panel was opened for
let pressed = null; // the request of the last press begun

// The panel's parts, by name: running, counted and studies.
const places = {};

export function PanelPlace(name) {
  return places[name];
}

// Builds the panel's frame, empty until the first press. In a language
// other than English its titles take their words once they are at hand,
// and the running part, which comes with the first press, waits for them.
export function OpenPanel() {
  const run = ++opened;
  Build();
  if (/^en\b/i.test(navigator.language)) return;
  words = import('./words.js')
    .then(({ LoadWords }) => LoadWords())
    .catch(() => ({ counter: null, language: 'en' }));
  words.then(({ language }) => {
    if (run !== opened) return;
    for (const [place, title] of [
      [places.running, Text('The running estimate')],
      [places.counted, Text('What was counted')],
    ]) {
      place.lang = language;
      place.querySelector('h2').textContent = title;
    }
  });
}

function Build() {
  const panel = document.getElementById('Panel');
  places.running = Element(
    'section',
    { id: 'PanelRunning', className: 'part', 'aria-labelledby': 'PanelRunningTitle' },
    Element('h2', { id: 'PanelRunningTitle' }, Text('The running estimate')),
  );
  places.counted = Element(
    'section',
    { id: 'PanelCounted', className: 'part', 'aria-labelledby': 'PanelCountedTitle' },
    Element('h2', { id: 'PanelCountedTitle' }, Text('What was counted')),
  );
  places.studies = Element('div', { id: 'PanelStudies' });
  panel.replaceChildren(
    Element('div', { className: 'parts' }, places.running, places.counted),
    places.studies,
  );
  BuildStudies(places.studies, LoadCharts);
  panel.hidden = false;
}

// Ends the panel with the run of the program (Exit).
export function ClosePanel() {
  ++opened;
  EndStudies();
  const panel = document.getElementById('Panel');
  panel.hidden = true;
  panel.replaceChildren();
  for (const name of Object.keys(places)) delete places[name];
  const ending = live;
  live = null;
  const worded = words;
  words = null;
  // The worker goes with the live panel, or alone where none had started.
  if (ending) ending.then((panel) => panel?.End());
  else worded?.then(({ counter }) => counter?.End());
}

// A press of Build has begun: its request and the seed it begins at.
export function PanelPressBegan(request) {
  pressed = request;
  if (!live) {
    live = Promise.all([import('./live.js'), words]).then(
      // After the panel's frame is built, which waits for the same words.
      ([{ LivePanel }, worded]) =>
        places.running ? new LivePanel({ ...places }, worded?.counter) : null,
      () => null, // a panel without its running part; the window goes on
    );
  }
  live.then((panel) => panel?.PressBegan(request));
}

// A frame of the press shows its first `points` points (-1: the press has
// ended).
export function PanelFrame(points) {
  if (points >= 0) live?.then((panel) => panel?.Frame(points));
}

export function PanelPressEnded(answer) {
  live?.then((panel) => panel?.PressEnded(answer));
}

// The lines beside the window after a press, `english` as the press's own
// core words them, in the panel's language where that is not English:
// {language, lines}, or null where the English ones stand (an English
// page, no lines, or no worker to word them).
export async function PanelLessonLines(answer, english) {
  const request = pressed;
  if (!words || !english || !request) return null;
  const { counter, language } = await words;
  if (!counter || language === 'en') return null;
  const lines = await counter.Call('LessonLinesOf', { ...request, countText: answer.countText });
  return lines ? { language, lines } : null;
}

// The panel's controls that take the focus, in the order Tab visits them
// after the window's own.
export function PanelTabStops() {
  const panel = document.getElementById('Panel');
  if (!panel || panel.hidden) return [];
  const focusable = 'a[href], button, input, select, textarea, summary, [tabindex]';
  // What is not rendered (hidden, or in a closed <details>) has no boxes.
  return [...panel.querySelectorAll(focusable)].filter(
    (element) => !element.disabled && element.tabIndex >= 0 && element.getClientRects().length > 0,
  );
}
