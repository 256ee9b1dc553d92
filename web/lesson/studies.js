// The studies in the lesson panel: the convergence study (a funnel of K
// samples) and the spread study (K presses), each of the window's fields, its
// mode and N and the panel's seed, exactly as mcarea-cli --study gives them,
// with their table, chart and downloads. This module builds the part and its
// controls; what runs a study (studyrun.js) is loaded with the first one.
import { Element } from './shared.js';
import { LoadWords, Say, WordsLanguage } from './studywords.js';

// The part's engine, loaded once.
let engine = null;

function Engine() {
  engine ??= import('./studyrun.js');
  return engine;
}

function Field(id, label, value) {
  const input = Element('input', { type: 'text', id, value, autocomplete: 'off', size: 11 });
  input.spellcheck = false;
  input.inputMode = 'numeric';
  const caption = Element('label', { htmlFor: id, textContent: label });
  return { input, caption, box: Element('span', { className: 'studyfield' }, caption, ' ', input) };
}

function Button(id, text) {
  return Element('button', { type: 'button', id, textContent: text });
}

function DownloadLink(id, text) {
  const link = Element('a', { id, textContent: text });
  link.hidden = true;
  return link;
}

// A seed of the generator's 32 bits, at random.
function NewSeed() {
  return String(crypto.getRandomValues(new Uint32Array(1))[0]);
}

let endPart = () => {};

// Builds the studies' part of the panel in place; loadCharts() gives the
// charts' module. Built anew with each run of the program.
export function BuildStudies(place, loadCharts) {
  endPart();
  const seed = Field('StudySeed', Say('seed'), '0');
  const samples = Field('StudySamples', Say('samples'), '1');
  const presses = Field('StudyPresses', Say('presses'), '100');
  const newSeed = Button('NewSeed', Say('newSeed'));
  const status = Element('p', { id: 'StudyStatus', role: 'status' });
  const table = Element('table', { id: 'StudyTable' });
  // A box that scrolls is a tab stop, so that the keyboard can scroll it.
  const tableBox = Element(
    'div',
    {
      className: 'studytable',
      tabIndex: 0,
      role: 'region',
      'aria-label': Say('table'),
    },
    table,
  );
  const part = {
    loadCharts,
    seed: seed.input,
    samples: samples.input,
    presses: presses.input,
    convergence: Button('ConvergenceStudy', Say('convergence')),
    spread: Button('SpreadStudy', Say('spread')),
    stop: Button('StopStudy', Say('stop')),
    status,
    csv: DownloadLink('StudyCsv', Say('csv')),
    png: DownloadLink('StudyPng', Say('png')),
    svg: DownloadLink('StudySvg', Say('svg')),
    record: Button('RecordPress', Say('record')),
    video: DownloadLink('PressVideo', Say('video')),
    heading: Element('div', { id: 'StudyHeading' }),
    warning: Element('p', { id: 'StudyWarning' }),
    chart: Element('figure', { id: 'StudyChart' }),
    errors: Element('figure', { id: 'StudyErrorChart' }),
    table,
    note: Element('p', { id: 'StudyNote' }),
    summary: Element('div', { id: 'StudySummary' }),
    running: null, // the study that runs
  };
  part.record.setAttribute('aria-pressed', 'false');
  // Marked rather than disabled, so that the focus stays where it is.
  part.stop.setAttribute('aria-disabled', 'true');
  const title = Element('h2', { id: 'StudiesTitle', textContent: Say('studies') });
  const section = Element(
    'section',
    { id: 'Studies', className: 'part', 'aria-labelledby': 'StudiesTitle', lang: WordsLanguage() },
    title,
    Element(
      'div',
      { className: 'studyrow' },
      seed.box,
      newSeed,
      samples.box,
      part.convergence,
      presses.box,
      part.spread,
      part.stop,
    ),
    status,
    Element(
      'div',
      { id: 'StudyDownloads', className: 'studyrow' },
      part.csv,
      part.png,
      part.svg,
      part.record,
      part.video,
    ),
    part.warning,
    part.heading,
    part.chart,
    part.errors,
    tableBox,
    part.note,
    part.summary,
  );
  place.replaceChildren(section);

  // In another language than English, the words come once a worker has
  // read the catalogue; until then they are English.
  const labels = [
    [title, 'studies'],
    [seed.caption, 'seed'],
    [newSeed, 'newSeed'],
    [samples.caption, 'samples'],
    [presses.caption, 'presses'],
    [part.convergence, 'convergence'],
    [part.spread, 'spread'],
    [part.stop, 'stop'],
    [part.csv, 'csv'],
    [part.png, 'png'],
    [part.svg, 'svg'],
    [part.record, 'record'],
    [part.video, 'video'],
  ];
  LoadWords().then((language) => {
    if (ended || language === section.lang) return;
    for (const [element, name] of labels) element.textContent = Say(name);
    tableBox.setAttribute('aria-label', Say('table'));
    section.lang = language;
  });

  // Marks the part as running at once, while the engine may still load.
  const Mark = (on) => {
    part.convergence.setAttribute('aria-disabled', String(on));
    part.spread.setAttribute('aria-disabled', String(on));
    part.stop.setAttribute('aria-disabled', String(!on));
  };
  let ended = false;
  let loading = null; // a study asked for while the engine loads: { stopped }
  let endVideo = null;
  newSeed.addEventListener('click', () => {
    seed.input.value = NewSeed();
  });
  for (const [button, study] of [
    [part.convergence, 'convergence'],
    [part.spread, 'spread'],
  ]) {
    button.addEventListener('click', async () => {
      if (part.running || loading) return;
      const asked = { stopped: false };
      loading = asked;
      Mark(true);
      const { RunStudy } = await Engine();
      loading = null;
      if (ended) return;
      if (asked.stopped) {
        Mark(false);
        status.textContent = Say('stopped');
        return;
      }
      RunStudy(part, study);
    });
  }
  part.stop.addEventListener('click', async () => {
    if (loading) loading.stopped = true;
    else if (part.running) (await Engine()).StopStudy(part);
  });
  part.record.addEventListener('click', async () => {
    const on = part.record.getAttribute('aria-pressed') !== 'true';
    part.record.setAttribute('aria-pressed', String(on));
    status.textContent = on ? Say('willRecord') : '';
    const { WatchPresses } = await Engine();
    if (!ended && !endVideo) endVideo = WatchPresses(part.record, part.video, status);
  });
  endPart = () => {
    ended = true;
    endVideo?.();
    engine?.then((loaded) => loaded.EndPool());
  };
}

// Ends the part with the run of the program (Exit): its study stops.
export function EndStudies() {
  endPart();
  endPart = () => {};
}
