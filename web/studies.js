// The studies beside the window: the convergence study (a funnel of K
// samples) and the spread study (K presses), each of the window's fields, its
// mode and N and the panel's seed, exactly as mcarea-cli --study gives them;
// their table, chart and downloads. The counting runs in a pool of workers,
// one for each processor the browser offers, each a worker of the core
// (worker.js) that counts batches of the study by the generator's jump-ahead;
// one of them adds the counts up in order. Every number, text and CSV byte
// comes from the C++; this module only hands batches out and shows.

// Bunches of work each worker has in hand, so that none waits for its next.
const kInHand = 2;

// The panel's own words, English as written here unless the catalogue has
// them in the page's language (see UseCatalogue).
const translations = new Map();

export function Text(source, ...values) {
  const text = translations.get(source) ?? source;
  return text.replace(/%(\d)/g, (all, k) => String(values[Number(k) - 1] ?? all));
}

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

function Pool() {
  if (pool.length === 0 || pool.some((worker) => worker.failed)) {
    for (const worker of pool) worker.Terminate();
    const size = Math.max(1, navigator.hardwareConcurrency || 1);
    pool = Array.from({ length: size }, () => new PoolWorker());
  }
  return pool;
}

function EndPool() {
  for (const worker of pool) worker.Terminate();
  pool = [];
}

// --- A study ---------------------------------------------------------------

// What the study is asked of: the window's fields and mode as they stand,
// and the panel's fields.
function Request(study, panel) {
  const fields = [];
  for (let k = 1; k <= 10; ++k) fields.push(document.getElementById(`Edit${k}`).value);
  return {
    fields,
    and: document.getElementById('RadioButton1').checked,
    or: document.getElementById('RadioButton2').checked,
    study,
    seed: panel.seed.value,
    samples: panel.samples.value,
    presses: panel.presses.value,
  };
}

// Counts the study's batches on every worker of the pool and adds them up
// in order on the first; calls show(taken) with the rows of each run of
// batches as they are added, progress(share) as batches are counted, and
// resolves to the end's summary. Rejects when the pool is ended (Stop).
async function Count(workers, plan, show, progress) {
  const { bounds } = plan;
  const batches = bounds.length - 1;
  const counted = new Map();
  let next = 0;
  let nextTake = 0;
  const takes = [];
  const TakeCounted = () => {
    while (counted.has(nextTake)) {
      const counts = counted.get(nextTake);
      counted.delete(nextTake);
      takes.push(workers[0].Ask({ take: [bounds[nextTake], counts] }).then(show));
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

// --- The panel -------------------------------------------------------------

function Element(tag, properties = {}, ...children) {
  const element = document.createElement(tag);
  Object.assign(element, properties);
  element.append(...children);
  return element;
}

function Field(id, label, value) {
  const input = Element('input', { type: 'text', id, value, autocomplete: 'off' });
  input.spellcheck = false;
  input.inputMode = 'numeric';
  const caption = Element('label', { htmlFor: id, textContent: label });
  return { input, box: Element('span', { className: 'studyfield' }, caption, ' ', input) };
}

function Button(id, text) {
  return Element('button', { type: 'button', id, textContent: text });
}

// A random seed of the generator's 32 bits.
function NewSeed() {
  return String(crypto.getRandomValues(new Uint32Array(1))[0]);
}

function DownloadLink(id, text) {
  const link = Element('a', { id, textContent: text });
  link.hidden = true;
  return link;
}

function Offer(link, blob, name) {
  if (link.href) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.hidden = false;
}

function Withdraw(link) {
  if (link.href) URL.revokeObjectURL(link.href);
  link.removeAttribute('href');
  link.hidden = true;
}

export function BuildStudies(place) {
  const seed = Field('StudySeed', Text('Seed'), '0');
  const samples = Field('StudySamples', Text('Samples K'), '1');
  const presses = Field('StudyPresses', Text('Presses K'), '100');
  const newSeed = Button('NewSeed', Text('New seed'));
  const convergence = Button('ConvergenceStudy', Text('Convergence study'));
  const spread = Button('SpreadStudy', Text('Spread study'));
  const stop = Button('StopStudy', Text('Stop'));
  const status = Element('p', { id: 'StudyStatus' });
  status.setAttribute('role', 'status');
  const csv = DownloadLink('StudyCsv', Text('CSV'));
  const downloads = Element('p', { id: 'StudyDownloads' }, csv);
  const heading = Element('div', { id: 'StudyHeading' });
  const table = Element('table', { id: 'StudyTable' });
  const note = Element('p', { id: 'StudyNote' });
  const summary = Element('div', { id: 'StudySummary' });
  const output = Element('div', { id: 'StudyOutput' }, heading, table, note, summary);
  const section = Element(
    'section',
    { id: 'Studies' },
    Element('h2', { id: 'StudiesTitle', textContent: Text('Studies') }),
    Element(
      'div',
      { className: 'studyrow' },
      seed.box,
      newSeed,
      samples.box,
      convergence,
      presses.box,
      spread,
      stop,
    ),
    status,
    downloads,
    output,
  );
  section.setAttribute('aria-labelledby', 'StudiesTitle');
  section.lang = 'en';
  place.append(section);

  const panel = { seed: seed.input, samples: samples.input, presses: presses.input };
  let running = null; // the study that runs: { stopped }

  // Marked rather than disabled, so that the focus stays where it is.
  const SetRunning = (on) => {
    convergence.setAttribute('aria-disabled', String(on));
    spread.setAttribute('aria-disabled', String(on));
    stop.setAttribute('aria-disabled', String(!on));
  };
  SetRunning(false);

  const ProblemText = (plan) =>
    ({
      seed: Text('The seed is a number from 0 to %1, in decimal or with 0x in hex.', plan.limit),
      samples: Text('The samples are a count from 1 to %1.', plan.limit),
      presses: Text('The presses are a count from 1 to %1.', plan.limit),
    })[plan.problem];

  const Run = async (study) => {
    if (running) return;
    const run = { stopped: false };
    running = run;
    SetRunning(true);
    Withdraw(csv);
    heading.replaceChildren();
    table.replaceChildren();
    note.textContent = '';
    summary.replaceChildren();
    status.textContent = Text('Counting…');
    const workers = Pool();
    const request = { ...Request(study, panel), jobs: workers.length };
    const csvParts = [];
    const body = Element('tbody');
    let shownRows = 0;
    try {
      const plans = await Promise.all(workers.map((worker) => worker.Ask({ begin: request })));
      const plan = plans[0];
      if (plan.problem || plan.failure) {
        status.textContent = plan.failure ?? ProblemText(plan);
        return;
      }
      heading.replaceChildren(...plan.heading.map((line) => Element('div', { textContent: line })));
      const head = Element(
        'tr',
        {},
        ...plan.headings.map((text) => Element('th', { scope: 'col', textContent: text })),
      );
      table.replaceChildren(Element('thead', {}, head), body);
      csvParts.push(plan.csv);
      const show = (taken) => {
        csvParts.push(taken.csv);
        for (const cells of taken.cells) {
          body.append(
            Element('tr', {}, ...cells.map((text) => Element('td', { textContent: text }))),
          );
          ++shownRows;
        }
      };
      const progress = (share) => {
        if (!run.stopped) status.textContent = Text('Counting… %1%', Math.floor(100 * share));
      };
      const end = await Count(workers, plan, show, progress);
      if (end.rowCount > shownRows)
        note.textContent = Text(
          'The table shows the first %1 of the %2 rows; the CSV has them all.',
          shownRows,
          end.rowCount,
        );
      if (end.summary)
        summary.replaceChildren(
          ...end.summary.map((line) => Element('div', { textContent: line })),
        );
      Offer(csv, new Blob(csvParts, { type: 'text/csv' }), `mcarea-${study}-seed${plan.seed}.csv`);
      status.textContent = Text('Done.');
    } catch {
      status.textContent = run.stopped ? Text('Stopped.') : Text('The study could not be counted.');
    } finally {
      if (running === run) {
        running = null;
        SetRunning(false);
      }
    }
  };

  newSeed.addEventListener('click', () => {
    seed.input.value = NewSeed();
  });
  convergence.addEventListener('click', () => Run('convergence'));
  spread.addEventListener('click', () => Run('spread'));
  stop.addEventListener('click', () => {
    if (!running) return;
    running.stopped = true;
    EndPool();
  });
  return section;
}
