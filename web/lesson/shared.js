// What the panel's modules share: building an element, and the charts
// module (charts.js and its library), which is loaded once, when it is first
// needed, so that the page's first load does not carry it.
let charts = null;

export function LoadCharts() {
  charts ??= import('./charts.js');
  return charts;
}

// An element with its properties (or attributes, for names that are not
// properties, such as aria-*) and its children.
export function Element(tag, properties = {}, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(properties)) {
    if (name in element) element[name] = value;
    else element.setAttribute(name, value);
  }
  element.append(...children);
  return element;
}
