// The lesson panel below the window: the place of the running estimate, of
// what the press counted and of the studies. The window and its lesson lines
// stay as they are; the panel only listens to the presses the page makes.
// The charts' library is loaded the first time a chart is drawn (LoadCharts).
import { CountedPicture, kCountedLimit } from './counted.js';
import { Counter } from './counter.js';
import { RunningEstimate } from './running.js';
import { Element, LoadCharts } from './shared.js';
import { BuildStudies, EndStudies } from './studies.js';
import { Text } from './texts.js';

export { LoadCharts, Element } from './shared.js';
export { Text } from './texts.js';

// The counting worker, started with the first press (so that the first load
// of the page does not carry a second core), and the panel's parts.
let counter = null;
let running = null;
let counted = null;
// The press being shown: its colour, and whether its picture is drawn.
let press = null;

// The panel's parts, by name: running, counted and studies.
const places = {};

export function PanelPlace(name) {
  return places[name];
}

// Builds the panel's frame, empty until the first press.
export function OpenPanel() {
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
  running = new RunningEstimate(places.running);
  counted = new CountedPicture(places.counted);
  panel.replaceChildren(
    Element('div', { className: 'parts' }, places.running, places.counted),
    places.studies,
  );
  BuildStudies(places.studies, LoadCharts);
  panel.hidden = false;
}

// Ends the panel with the run of the program (Exit).
export function ClosePanel() {
  EndStudies();
  const panel = document.getElementById('Panel');
  panel.hidden = true;
  panel.replaceChildren();
  for (const name of Object.keys(places)) delete places[name];
  running?.End();
  running = null;
  counted = null;
  press = null;
  counter?.End();
  counter = null;
}

// A press of Build has begun: its request and the seed it begins at.
export function PanelPressBegan(request) {
  counter ??= new Counter();
  running?.PressBegan(request, counter);
  press = { colourIndex: request.colourIndex, pictured: false };
  counted?.Clear(Text('The press is running.'));
}

// The picture of what the press counted, once it has drawn the points the
// picture shows (or has ended).
function ShowCounted() {
  if (!press || press.pictured || !counted) return;
  press.pictured = true;
  const shown = counted;
  const { colourIndex } = press;
  running.Begun().then((begun) => shown.Show(counter, begun, colourIndex));
}

// A frame of the press shows its first `points` points (-1: the press has
// ended).
export function PanelFrame(points) {
  if (points < 0) return;
  running?.Frame(points);
  if (points >= kCountedLimit) ShowCounted();
}

export function PanelPressEnded(answer) {
  running?.PressEnded(answer);
  if (answer.failure === null) ShowCounted();
  else counted?.Clear(Text('The last press failed: nothing was counted.'));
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
