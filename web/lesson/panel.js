// The lesson panel below the window: the place of the running estimate, of
// what the press counted and of the studies. The window and its lesson lines
// stay as they are; the panel only listens to the presses the page makes.
// The charts' library is loaded the first time a chart is drawn (LoadCharts).
import { BuildStudies, EndStudies } from './studies.js';
import { Text } from './texts.js';

let charts = null;

// The charts module (charts.js and its library), loaded once.
export function LoadCharts() {
  charts ??= import('./charts.js');
  return charts;
}

function Element(tag, properties = {}, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(properties)) {
    if (name in element) element[name] = value;
    else element.setAttribute(name, value);
  }
  element.append(...children);
  return element;
}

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
