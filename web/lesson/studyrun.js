// What runs the studies of the panel's studies part (studies.js), loaded
// with its first study or recording so that the page's first load does not
// carry it: the pool of workers, one for each processor the browser offers,
// each counting batches of the study by the generator's jump-ahead
// (studyworker.js), the first adding the counts up in order; the study's
// table and chart as they come; the downloads (the CSV, the chart as PNG and
// SVG, a press as a video). Every number, text and CSV byte of a study comes
// from the C++; this module hands batches out and shows what comes back.
import { kChartColours } from './colours.js';
import { Element } from './shared.js';
import { Say } from './studywords.js';

// Batches each worker has in hand, so that none waits for its next.
const kInHand = 2;

// The chart's size in CSS pixels: the panel's width inside its padding.
const kChartWidth = 777;
const kChartHeight = 380;

// The colours of the marks, the running chart's: the estimates, the exact
// area and the grid expectation (and its funnel).
const kColours = kChartColours;

// The histogram's bars, about this many across the presses' range.
const kBars = 24;

// --- The pool of workers ---------------------------------------------------

class PoolWorker {
  constructor() {
    this.waiting = []; // { resolve, reject } of the questions asked, in order
    this.failed = null;
    this.worker = new Worker('studyworker.js');
    this.worker.addEventListener('message', (event) => {
      const message = event.data;
      if (message.failed) this.Fail(new Error(message.failed));
      else if ('study' in message) this.waiting.shift()?.resolve(message.study);
    });
    this.worker.addEventListener('error', (event) => {
      event.preventDefault();
      this.Fail(new Error('worker'));
    });
  }

  // The worker answers its questions in the order they were asked.
  Ask(question) {
    if (this.failed) return Promise.reject(this.failed);
    return new Promise((resolve, reject) => {
      this.waiting.push({ resolve, reject });
      this.worker.postMessage({ study: question });
    });
  }

  Fail(error) {
    this.failed = error;
    for (const { reject } of this.waiting.splice(0)) reject(error);
  }

  Terminate() {
    this.worker.terminate();
    this.Fail(new Error('stopped'));
  }
}

let pool = [];

// The pool, started when a study is first asked for and kept for the next.
function Pool() {
  if (pool.length === 0 || pool.some((worker) => worker.failed)) {
    EndPool();
    const size = Math.max(1, navigator.hardwareConcurrency || 1);
    pool = Array.from({ length: size }, () => new PoolWorker());
  }
  return pool;
}

// Ends the pool and the study it counts, at once.
export function EndPool() {
  for (const worker of pool) worker.Terminate();
  pool = [];
}

// Counts the study's batches on every worker of the pool and adds them up in
// order on the first; show(rows) gets the rows in order, as each batch's
// counting or adding up writes them (csv, cells and rows, each if any), and
// progress(share) the share added so far. Resolves to the study's end;
// rejects when the pool is ended (Stop) or a worker fails.
async function Count(workers, plan, show, progress) {
  const { bounds } = plan;
  const batches = bounds.length - 1;
  const counted = new Map();
  let next = 0;
  let nextTake = 0;
  const takes = [];
  const TakeCounted = () => {
    while (counted.has(nextTake)) {
      const batch = counted.get(nextTake);
      counted.delete(nextTake);
      const take = workers[0].Ask({ take: [bounds[nextTake], batch.counts] }).then((taken) => {
        show(batch);
        show(taken);
      });
      // Awaited below unless a worker fails first: a study that stops then
      // leaves no rejection unheard.
      take.catch(() => {});
      takes.push(take);
      ++nextTake;
    }
    progress(nextTake / batches);
  };
  const CountOn = async (worker) => {
    while (next < batches) {
      const b = next++;
      counted.set(b, await worker.Ask({ count: [bounds[b], bounds[b + 1]] }));
      TakeCounted();
    }
  };
  const hands = [];
  for (let k = 0; k < kInHand; ++k) for (const worker of workers) hands.push(CountOn(worker));
  await Promise.all(hands);
  await Promise.all(takes);
  return workers[0].Ask({ finish: true });
}

// --- The charts --------------------------------------------------------------

// Names the lines in the chart's top right corner, each in its colour.
function Legend(Plot, entries) {
  return entries.map(([text, colour], k) =>
    Plot.text([text], {
      frameAnchor: 'top-right',
      dx: -6,
      dy: 6 + 14 * k,
      fill: colour,
      fontSize: 12,
      textAnchor: 'end',
    }),
  );
}

// The estimates against N on a logarithmic axis, one line for each sample
// (with its 95% interval when there is one sample), inside the funnel where
// 95% of the estimates of N points fall around the grid expectation, and the
// exact area. The axis shows the rows from N = 100 on, as mcarea-cli's chart
// does: the first rows' intervals would flatten the rest.
function ConvergenceChart(Plot, plan, rows, end) {
  const grid = plan.gridExpectation;
  const funnel = end.funnel.map(([n, half]) => ({ n, low: grid - half, high: grid + half }));
  const points = rows.map(([sample, n, estimate, low, high]) => ({
    sample,
    n,
    estimate,
    low,
    high,
  }));
  const first = Math.min(100, plan.points);
  const shown = points.filter((row) => row.n >= first);
  const single = rows.length > 0 && rows.every((row) => row[0] === 0);
  const values = [
    plan.exactArea,
    ...shown.map((row) => row.estimate),
    ...funnel.filter((row) => row.n >= first).flatMap((row) => [row.low, row.high]),
    ...(single ? shown.flatMap((row) => [row.low, row.high]) : []),
  ];
  return Plot.plot({
    width: kChartWidth,
    height: kChartHeight,
    marginLeft: 56,
    style: { background: '#fff', color: '#000', fontSize: '12px' },
    x: {
      type: 'log',
      domain: [first, plan.points > first ? plan.points : first * 10],
      label: Say('axisPoints'),
    },
    y: {
      domain: [Math.min(...values), Math.max(...values)],
      label: Say('axisEstimate'),
      grid: true,
    },
    clip: true,
    marks: [
      Plot.areaY(funnel, { x: 'n', y1: 'low', y2: 'high', fill: kColours.grid, fillOpacity: 0.12 }),
      single
        ? Plot.areaY(points, {
            x: 'n',
            y1: 'low',
            y2: 'high',
            fill: kColours.estimate,
            fillOpacity: 0.15,
          })
        : null,
      Plot.ruleY([plan.exactArea], { stroke: kColours.exact, strokeDasharray: '6 3' }),
      Plot.ruleY([grid], { stroke: kColours.grid, strokeDasharray: '2 3' }),
      Plot.line(points, {
        x: 'n',
        y: 'estimate',
        z: 'sample',
        stroke: kColours.estimate,
        strokeOpacity: single ? 1 : 0.45,
      }),
      single ? Plot.dot(points, { x: 'n', y: 'estimate', fill: kColours.estimate, r: 2 }) : null,
      ...Legend(Plot, [
        [single ? Say('oneSample') : Say('samplesLine'), kColours.estimate],
        [Say('exactArea'), kColours.exact],
        [Say('funnel'), kColours.grid],
      ]),
    ],
  });
}

// The 1/√N law: the errors against N on log–log axes, from the grid
// expectation and from the exact area (for one sample its distance, for
// many their root mean square), the 95% interval's (mean) half-width, and
// the funnel's half-width, a line of slope −1/2 through them: four times
// the points, half the error. Zero errors have no place on a log axis.
function ErrorChart(Plot, errors, single) {
  const rows = errors.map(([n, grid, exact, half, law]) => ({ n, grid, exact, half, law }));
  const lines = [
    ['grid', single ? Say('errorGrid') : Say('rmsGrid'), kColours.estimate, null],
    ['exact', single ? Say('errorExact') : Say('rmsExact'), kColours.exact, null],
    ['half', single ? Say('halfWidth') : Say('meanHalfWidth'), kColours.grid, '6 3'],
    ['law', Say('law'), '#000', '2 3'],
  ];
  const values = rows.flatMap((row) => lines.map(([key]) => row[key])).filter((v) => v > 0);
  return Plot.plot({
    width: kChartWidth,
    height: kChartHeight,
    marginLeft: 56,
    style: { background: '#fff', color: '#000', fontSize: '12px' },
    x: { type: 'log', label: Say('axisPoints') },
    y: {
      type: 'log',
      domain: [Math.min(...values) / 1.5, Math.max(...values) * 1.5],
      label: Say('errorAxis'),
      tickFormat: '~g',
      grid: true,
    },
    marks: [
      ...lines.map(([key, , colour, dashes]) =>
        Plot.line(
          rows.filter((row) => row[key] > 0),
          { x: 'n', y: key, stroke: colour, strokeDasharray: dashes ?? undefined },
        ),
      ),
      ...Legend(
        Plot,
        lines.map(([, text, colour]) => [text, colour]),
      ),
    ],
  });
}

// The errors' chart as a table, its text: N and the four lines' values, to
// six significant digits.
function ErrorTable(errors, single) {
  const headings = [
    'N',
    single ? Say('errorGrid') : Say('rmsGrid'),
    single ? Say('errorExact') : Say('rmsExact'),
    single ? Say('halfWidth') : Say('meanHalfWidth'),
    Say('law'),
  ];
  const Row = (tag, cells) => Element('tr', {}, ...cells.map((cell) => Element(tag, {}, cell)));
  return Element(
    'details',
    {},
    Element('summary', {}, Say('errorTable')),
    Element(
      'table',
      { id: 'StudyErrorTable' },
      Element('thead', {}, Row('th', headings)),
      Element(
        'tbody',
        {},
        ...errors.map(([n, ...values]) =>
          Row('td', [String(n), ...values.map((value) => value.toPrecision(6))]),
        ),
      ),
    ),
  );
}

// The presses' estimates as a histogram, with the normal curve of the
// binomial model (around the grid expectation, its standard deviation) scaled
// to the bars, and the exact area and the grid expectation as lines.
function SpreadChart(Plot, plan, end) {
  const { counts, width, presses } = end;
  const lowest = counts[0][0];
  const span = counts[counts.length - 1][0] + width - lowest;
  // A bar holds a whole number of the C++'s bunches.
  const bunches = Math.max(1, Math.ceil(span / width / kBars));
  const barWidth = bunches * width;
  const bars = new Map();
  for (const [estimate, number] of counts) {
    const bar = Math.floor((estimate - lowest) / barWidth + 1e-9);
    bars.set(bar, (bars.get(bar) ?? 0) + number);
  }
  const rects = [...bars].map(([bar, number]) => ({
    x1: lowest + bar * barWidth,
    x2: lowest + (bar + 1) * barWidth,
    presses: number,
  }));
  const grid = plan.gridExpectation;
  const deviation = end.binomialDeviation;
  const from = Math.min(lowest, grid - 4 * deviation, plan.exactArea);
  const to = Math.max(lowest + span, grid + 4 * deviation, plan.exactArea);
  const curve = [];
  for (let k = 0; k <= 200; ++k) {
    const x = from + ((to - from) * k) / 200;
    const z = (x - grid) / deviation;
    const density =
      deviation > 0 ? Math.exp((-z * z) / 2) / (deviation * Math.sqrt(2 * Math.PI)) : 0;
    curve.push({ x, presses: presses * barWidth * density });
  }
  return Plot.plot({
    width: kChartWidth,
    height: kChartHeight,
    marginLeft: 56,
    style: { background: '#fff', color: '#000', fontSize: '12px' },
    x: { domain: [from, to], label: Say('axisEstimate') },
    y: { label: Say('axisPresses'), grid: true },
    marks: [
      Plot.rectY(rects, {
        x1: 'x1',
        x2: 'x2',
        y: 'presses',
        fill: kColours.estimate,
        fillOpacity: 0.6,
        inset: 0.5,
      }),
      deviation > 0 ? Plot.line(curve, { x: 'x', y: 'presses', stroke: '#000' }) : null,
      Plot.ruleX([plan.exactArea], { stroke: kColours.exact, strokeDasharray: '6 3' }),
      Plot.ruleX([grid], { stroke: kColours.grid, strokeDasharray: '2 3' }),
      Plot.ruleY([0]),
      ...Legend(Plot, [
        [Say('pressesBars'), kColours.estimate],
        [Say('normalCurve'), '#000'],
        [Say('exactArea'), kColours.exact],
        [Say('gridExpectation'), kColours.grid],
      ]),
    ],
  });
}

// --- Downloads ---------------------------------------------------------------

function Offer(link, blob, name) {
  Withdraw(link);
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.hidden = false;
}

function Withdraw(link) {
  if (link.href) URL.revokeObjectURL(link.href);
  link.removeAttribute('href');
  link.hidden = true;
}

// The chart as a file of its own: the SVG as the page shows it, with its
// style sheet, and that drawn onto a canvas at twice its size for the PNG.
function SvgText(svg) {
  const copy = svg.cloneNode(true);
  copy.setAttribute('xmlns', 'http://www.w3.org/2000/svg');
  return new XMLSerializer().serializeToString(copy);
}

async function PngOf(svgText, width, height) {
  const image = new Image();
  const url = URL.createObjectURL(new Blob([svgText], { type: 'image/svg+xml' }));
  try {
    image.src = url;
    await image.decode();
    const scale = 2;
    const canvas = document.createElement('canvas');
    canvas.width = width * scale;
    canvas.height = height * scale;
    const context = canvas.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    return await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  } finally {
    URL.revokeObjectURL(url);
  }
}

// The press as a video: the window's plot canvas recorded while the next
// press draws, as WebM by the browser's own MediaRecorder.
function VideoType() {
  if (typeof MediaRecorder === 'undefined') return null;
  return ['video/webm;codecs=vp9', 'video/webm;codecs=vp8', 'video/webm'].find((type) =>
    MediaRecorder.isTypeSupported(type),
  );
}

export function WatchPresses(button, link, status) {
  const busy = document.getElementById('Busy');
  const type = VideoType();
  if (!type) {
    button.hidden = true;
    return () => {};
  }
  let recorder = null;
  const Start = () => {
    const canvas = document.getElementById('PlotLayer');
    if (!canvas) return;
    const chunks = [];
    recorder = new MediaRecorder(canvas.captureStream(25), { mimeType: type });
    recorder.addEventListener('dataavailable', (event) => chunks.push(event.data));
    recorder.addEventListener('stop', () => {
      Offer(link, new Blob(chunks, { type: 'video/webm' }), 'mcarea-press.webm');
      status.textContent = Say('recorded');
    });
    recorder.start();
  };
  const Stop = () => {
    const ending = recorder;
    recorder = null;
    button.setAttribute('aria-pressed', 'false');
    // The press's last picture is on the canvas by the next frame.
    requestAnimationFrame(() => setTimeout(() => ending.stop(), 100));
  };
  const observer = new MutationObserver(() => {
    const pressing = !busy.hidden;
    if (pressing && !recorder && button.getAttribute('aria-pressed') === 'true') Start();
    else if (!pressing && recorder) Stop();
  });
  observer.observe(busy, { attributes: true, attributeFilter: ['hidden'] });
  return () => {
    observer.disconnect();
    if (recorder) recorder.stop();
    recorder = null;
  };
}

// --- A study ----------------------------------------------------------------

// Marked rather than disabled, so that the focus stays where it is.
export function SetRunning(part, on) {
  part.convergence.setAttribute('aria-disabled', String(on));
  part.spread.setAttribute('aria-disabled', String(on));
  part.stop.setAttribute('aria-disabled', String(!on));
}

function ProblemText(plan) {
  return {
    seed: Say('badSeed', plan.limit),
    samples: Say('badSamples', plan.limit),
    presses: Say('badPresses', plan.limit),
  }[plan.problem];
}

function Clear(part) {
  for (const link of [part.csv, part.png, part.svg]) Withdraw(link);
  part.heading.replaceChildren();
  part.warning.textContent = '';
  part.chart.replaceChildren();
  part.errors.replaceChildren();
  part.table.replaceChildren();
  part.note.textContent = '';
  part.summary.replaceChildren();
}

async function Draw(part, study, plan, rows, end) {
  const { Plot } = await part.loadCharts();
  const drawn =
    study === 'spread' ? SpreadChart(Plot, plan, end) : ConvergenceChart(Plot, plan, rows, end);
  drawn.setAttribute('role', 'img');
  drawn.setAttribute('aria-label', plan.heading[0]);
  // The table below is the chart's text.
  drawn.setAttribute('aria-describedby', 'StudyTable');
  part.chart.replaceChildren(drawn);
  if (study !== 'spread' && end.errors?.length) {
    const single = rows.every((row) => row[0] === 0);
    const errors = ErrorChart(Plot, end.errors, single);
    errors.setAttribute('role', 'img');
    errors.setAttribute('aria-label', Say('law'));
    errors.setAttribute('aria-describedby', 'StudyErrorTable');
    part.errors.replaceChildren(errors, ErrorTable(end.errors, single));
  }
  const text = SvgText(drawn);
  const name = `mcarea-${study}-seed${plan.seed}`;
  Offer(part.svg, new Blob([text], { type: 'image/svg+xml' }), `${name}.svg`);
  // The PNG follows once the browser has drawn it, unless another study has
  // begun meanwhile; the study is done without it.
  PngOf(text, kChartWidth, kChartHeight).then((blob) => {
    if (part.chart.firstChild === drawn) Offer(part.png, blob, `${name}.png`);
  });
}

// Runs the study of the window's fields and the part's on the pool, and
// shows it in the part as it comes; part.running is the run meanwhile.
export async function RunStudy(part, study) {
  if (part.running) return;
  const run = { stopped: false };
  part.running = run;
  SetRunning(part, true);
  Clear(part);
  const { status, heading, warning, table, note, summary } = part;
  status.textContent = Say('counting');
  const fields = [];
  for (let k = 1; k <= 10; ++k) fields.push(document.getElementById(`Edit${k}`).value);
  const workers = Pool();
  const request = {
    fields,
    and: document.getElementById('RadioButton1').checked,
    or: document.getElementById('RadioButton2').checked,
    study,
    seed: part.seed.value,
    samples: part.samples.value,
    presses: part.presses.value,
    jobs: workers.length,
  };
  try {
    const plans = await Promise.all(workers.map((worker) => worker.Ask({ begin: request })));
    const plan = plans[0];
    if (plan.problem || plan.failure) {
      status.textContent = plan.failure ?? ProblemText(plan);
      return;
    }
    heading.replaceChildren(...plan.heading.map((line) => Element('div', { textContent: line })));
    if (plan.warning) warning.textContent = Say('warning', plan.warning);
    const body = Element('tbody');
    table.replaceChildren(
      Element(
        'thead',
        {},
        Element(
          'tr',
          {},
          ...plan.headings.map((text) => Element('th', { scope: 'col', textContent: text })),
        ),
      ),
      body,
    );
    const csvParts = [plan.csv];
    const rows = [];
    let shownRows = 0;
    const show = (written) => {
      if (written.csv) csvParts.push(written.csv);
      const drawn = written.rows ?? [];
      for (let k = 0; k < drawn.length; k += 5) rows.push(drawn.subarray(k, k + 5));
      for (const line of (written.cells ?? '').split('\n').slice(0, -1)) {
        const cells = line.split('\t');
        body.append(
          Element('tr', {}, ...cells.map((text) => Element('td', { textContent: text }))),
        );
        ++shownRows;
      }
    };
    const progress = (share) => {
      if (!run.stopped) status.textContent = Say('counted', Math.floor(100 * share));
    };
    const end = await Count(workers, plan, show, progress);
    if (end.rowCount > shownRows) note.textContent = Say('shown', shownRows, end.rowCount);
    if (end.summary)
      summary.replaceChildren(...end.summary.map((line) => Element('div', { textContent: line })));
    Offer(
      part.csv,
      new Blob(csvParts, { type: 'text/csv' }),
      `mcarea-${study}-seed${plan.seed}.csv`,
    );
    await Draw(part, study, plan, rows, end);
    status.textContent = Say('done');
  } catch {
    status.textContent = run.stopped ? Say('stopped') : Say('failed');
  } finally {
    if (part.running === run) {
      part.running = null;
      SetRunning(part, false);
    }
  }
}

// Stops the part's study, if one runs, at once.
export function StopStudy(part) {
  if (!part.running) return;
  part.running.stopped = true;
  EndPool();
}
