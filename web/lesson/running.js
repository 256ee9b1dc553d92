// The running estimate of a press, while its points fall: the points drawn
// so far, the count so far, the estimate and its 95% interval, as numbers
// and as a curve of the estimate against the points (a logarithmic axis),
// with the exact area and the grid expectation as lines. The count is the
// core's, kept by the counting worker at every frame the press shows; the
// curve also has the points of the 1-2-5 series between two frames, so that
// a short press has a curve too. The previous press's curve stays, faint.
import { kChartColours } from './colours.js';
import { Element, LoadCharts } from './shared.js';
import { Text } from './texts.js';

// A screen reader hears the running numbers at most this often.
const kAnnounceMilliseconds = 1000;

// The points of the 1-2-5 series (10, 20, 50, 100, …) above `from`, below
// `to`, and then `to`; none when `to` is not above `from`.
function Stops(from, to) {
  const stops = [];
  if (to <= from) return stops;
  for (let decade = 10; decade < to; decade *= 10) {
    for (const step of [1, 2, 5]) {
      const stop = decade * step;
      if (stop > from && stop < to) stops.push(stop);
    }
  }
  stops.push(to);
  return stops;
}

export class RunningEstimate {
  constructor(place) {
    this.counter = null;
    this.press = 0; // which press the answers belong to
    this.curve = null; // {begun, measures, ended}
    this.previous = null;
    this.drawPending = false;
    this.lastAnnounce = 0;

    this.numbers = {};
    const list = Element('dl', { className: 'numbers' });
    for (const [name, term] of [
      ['points', Text('Points drawn')],
      ['count', Text('Counted')],
      ['estimate', Text('Estimate')],
      ['interval', Text('95% interval')],
      ['exact', Text('Exact area')],
      ['grid', Text('Grid expectation')],
    ]) {
      const id = `Running${name[0].toUpperCase()}${name.slice(1)}`; // RunningPoints, …
      this.numbers[name] = Element('dd', { id }, '–');
      list.append(Element('div', {}, Element('dt', {}, term), this.numbers[name]));
    }
    this.chart = Element('div', {
      id: 'RunningChart',
      className: 'chart',
      role: 'img',
      'aria-label': Text('The estimate against the points drawn, on a logarithmic axis'),
    });
    const legend = Element('ul', { className: 'legend' });
    for (const [name, text, dash] of [
      ['estimate', Text('estimate and its 95% interval'), 'solid'],
      ['exact', Text('exact area'), 'dashed'],
      ['grid', Text('grid expectation'), 'dotted'],
      ['previous', Text('the previous press'), 'solid'],
    ]) {
      const swatch = Element('span', { className: 'swatch', 'aria-hidden': 'true' });
      swatch.style.borderTop = `2px ${dash} ${kChartColours[name]}`;
      legend.append(Element('li', {}, swatch, text));
    }
    this.table = Element('table', { id: 'RunningTable' });
    this.announcer = Element('div', {
      id: 'RunningAnnounce',
      className: 'unseen',
      'aria-live': 'polite',
    });
    place.append(
      list,
      this.chart,
      legend,
      Element(
        'details',
        {},
        Element('summary', { id: 'RunningTableSummary' }, Text('The curve as a table')),
        this.table,
      ),
      this.announcer,
    );
    this.ShowTable();
  }

  // A press begins, with its request to the press's worker and the seed it
  // begins at, counted by `counter`.
  // A press begins, with its request to the press's worker and the seed it
  // begins at, counted by `counter`. Gives what the counting worker answers
  // to RunningBegin: null for a press that samples no point, which leaves
  // the last press's numbers and curves as they are, as it leaves the
  // window's result fields.
  PressBegan(request, counter) {
    this.counter = counter;
    const press = ++this.press;
    const before = { curve: this.curve, previous: this.previous };
    if (this.curve?.ended && this.curve.measures.length > 0) this.previous = this.curve;
    const curve = { begun: undefined, measures: [], drawn: 0, ended: false, before };
    this.curve = curve;
    this.lastAnnounce = performance.now();
    const { fields, and, or, seed } = request;
    curve.begun = this.counter.Call('RunningBegin', { fields, and, or, seed }).then((begun) => {
      if (press !== this.press) return null;
      if (!begun) {
        this.Restore(curve);
        return null;
      }
      curve.figure = begun;
      for (const name of Object.keys(this.numbers)) this.numbers[name].textContent = '–';
      return begun;
    });
    LoadCharts(); // so that the first frame finds the charts there
    return curve.begun;
  }

  // The last press's numbers and curves back, in place of `curve`'s.
  Restore(curve) {
    if (this.curve !== curve) return;
    this.curve = curve.before.curve;
    this.previous = curve.before.previous;
    if (this.curve) this.ShowNumbers(this.curve);
    this.Draw();
  }

  // A frame of the press that shows its first `points` points.
  Frame(points) {
    const curve = this.curve;
    if (!curve || curve.ended || points <= curve.drawn) return;
    const stops = Stops(curve.drawn, points);
    curve.drawn = points;
    this.CountTo(curve, stops);
  }

  PressEnded(answer) {
    const curve = this.curve;
    if (!curve || curve.ended) return;
    curve.ended = true;
    curve.begun.then((begun) => {
      if (!begun) return;
      if (answer.failure !== null) this.Restore(curve);
      else this.CountTo(curve, Stops(curve.drawn, begun.points), true);
    });
  }

  CountTo(curve, stops, last = false) {
    const press = this.press;
    curve.begun
      .then((begun) => (begun ? this.counter.Call('RunningCountTo', stops) : null))
      .then((measures) => {
        if (press !== this.press || !measures) return;
        curve.measures.push(...measures);
        this.ShowNumbers(curve);
        this.Announce(curve, last);
        this.ScheduleDraw();
      });
  }

  ShowNumbers(curve) {
    const at = curve.measures[curve.measures.length - 1];
    if (!at) return;
    this.numbers.points.textContent = Text('%1 of %2', at.points, curve.figure.points);
    this.numbers.count.textContent = at.countText;
    this.numbers.estimate.textContent = at.areaText.trim();
    this.numbers.interval.textContent = Text('%1 to %2', at.lowText, at.highText);
    this.numbers.exact.textContent = curve.figure.exactText;
    this.numbers.grid.textContent = curve.figure.gridText;
  }

  // The live region: at the end of the press, and at most once a second
  // while it runs.
  Announce(curve, last) {
    const now = performance.now();
    if (!last && now - this.lastAnnounce < kAnnounceMilliseconds) return;
    this.lastAnnounce = now;
    const at = curve.measures[curve.measures.length - 1];
    this.announcer.textContent = Text(
      'Estimate %1 after %2 points, %3 counted; 95% interval %4 to %5',
      at.areaText.trim(),
      at.points,
      at.countText,
      at.lowText,
      at.highText,
    );
  }

  // One drawing for the answers that come together; by a timer rather than
  // at the next animation frame, which a page that is not shown never gets,
  // so that the chart is there when it is shown again.
  ScheduleDraw() {
    if (this.drawPending) return;
    this.drawPending = true;
    setTimeout(() => {
      this.drawPending = false;
      this.Draw();
    });
  }

  async Draw() {
    const charts = await LoadCharts();
    const curve = this.curve;
    if (!curve?.figure) {
      this.chart.replaceChildren();
      this.ShowTable();
      return;
    }
    this.chart.replaceChildren(
      charts.RunningChart({
        measures: curve.measures,
        previous: this.previous?.measures ?? [],
        points: Math.max(curve.figure.points, this.previous?.figure.points ?? 1),
        exact: curve.figure.exactArea,
        grid: curve.figure.gridExpectation,
        texts: { x: Text('Points drawn'), y: Text('Estimate') },
      }),
    );
    this.ShowTable();
  }

  ShowTable() {
    const head = Element(
      'tr',
      {},
      ...[Text('Points drawn'), Text('Counted'), Text('Estimate'), Text('95% interval')].map(
        (text) => Element('th', { scope: 'col' }, text),
      ),
    );
    const rows = (this.curve?.measures ?? []).map((at) =>
      Element(
        'tr',
        {},
        Element('td', {}, String(at.points)),
        Element('td', {}, at.countText),
        Element('td', {}, at.areaText.trim()),
        Element('td', {}, Text('%1 to %2', at.lowText, at.highText)),
      ),
    );
    this.table.replaceChildren(
      Element('caption', {}, Text('The running estimate of the last press')),
      Element('thead', {}, head),
      Element('tbody', {}, ...rows),
    );
  }

  End() {
    ++this.press;
    this.curve = null;
    this.previous = null;
  }
}
