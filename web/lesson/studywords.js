// The words of the panel's studies, each written once here in English, the
// catalogue's source text (context panel), and marked with Translate so that
// scripts/translations finds it. Say gives a word in the page's language once
// LoadWords has had a worker read the catalogue, English until then and for
// an English browser, which needs no catalogue.
const Translate = (context, source) => ({ context, source });

// prettier-ignore
const kWords = {
  studies: Translate('panel', 'Studies'),
  seed: Translate('panel', 'Seed'),
  newSeed: Translate('panel', 'New seed'),
  samples: Translate('panel', 'Samples K'),
  presses: Translate('panel', 'Presses K'),
  convergence: Translate('panel', 'Convergence study'),
  spread: Translate('panel', 'Spread study'),
  stop: Translate('panel', 'Stop'),
  csv: Translate('panel', 'Table as CSV'),
  png: Translate('panel', 'Chart as PNG'),
  svg: Translate('panel', 'Chart as SVG'),
  record: Translate('panel', 'Record the next press'),
  video: Translate('panel', 'The press as WebM'),
  table: Translate('panel', 'The study’s table'),
  badSeed: Translate('panel', 'The seed is a number from 0 to %1, in decimal or with 0x in hex.'),
  badSamples: Translate('panel', 'The samples K are a count from 1 to %1.'),
  badPresses: Translate('panel', 'The presses K are a count from 1 to %1.'),
  counting: Translate('panel', 'Counting…'),
  counted: Translate('panel', 'Counting… %1%'),
  done: Translate('panel', 'The study is done.'),
  stopped: Translate('panel', 'The study was stopped.'),
  failed: Translate('panel', 'The study could not be counted.'),
  warning: Translate('panel', 'Warning: %1'),
  shown: Translate('panel', 'The table shows the first %1 of the %2 rows; the CSV has them all.'),
  willRecord: Translate('panel', 'The next press will be recorded.'),
  recorded: Translate('panel', 'The press is recorded.'),
  axisPoints: Translate('panel', 'N (points)'),
  axisEstimate: Translate('panel', 'estimate'),
  axisPresses: Translate('panel', 'presses'),
  oneSample: Translate('panel', 'the estimate and its 95% interval'),
  samplesLine: Translate('panel', 'the samples’ estimates'),
  pressesBars: Translate('panel', 'the presses’ estimates'),
  normalCurve: Translate('panel', 'normal curve of the binomial model'),
  exactArea: Translate('panel', 'exact area'),
  gridExpectation: Translate('panel', 'grid expectation'),
  funnel: Translate('panel', 'grid expectation, and where 95% of the estimates fall'),
  // The errors' chart, worded as mcarea-cli's chart words it.
  errorAxis: Translate('chart', 'error (square units, logarithmic)'),
  errorGrid: Translate('chart', '|estimate − grid expectation|'),
  errorExact: Translate('chart', '|estimate − exact area|'),
  halfWidth: Translate('chart', 'half-width of the 95% interval (Wilson)'),
  rmsGrid: Translate('chart', 'root mean square of the errors from the grid expectation'),
  rmsExact: Translate('chart', 'root mean square of the errors from the exact area'),
  meanHalfWidth: Translate('chart', 'mean half-width of the 95% intervals (Wilson)'),
  law: Translate('chart', 'the error falls like 1/√N'),
  errorTable: Translate('panel', 'The errors as a table'),
};

const translated = new Map(); // name -> the word in the page's language
let language = 'en';

// The word, its %1, %2, … filled with the values.
export function Say(name, ...values) {
  const text = translated.get(name) ?? kWords[name].source;
  return text.replace(/%(\d)/g, (all, k) => String(values[Number(k) - 1] ?? all));
}

// The language that Say speaks: "en", or the catalogue's.
export function WordsLanguage() {
  return language;
}

let loading = null;

// Resolves once Say speaks the browser's language, to that language; for an
// English browser at once, for another after a worker of the studies'
// module, which reads the catalogue, has translated every word (English
// where it has no catalogue for the language).
export function LoadWords() {
  loading ??= /^en\b/i.test(navigator.language)
    ? Promise.resolve(language)
    : new Promise((resolve) => {
        const names = Object.keys(kWords);
        let worker;
        try {
          worker = new Worker('studyworker.js');
        } catch {
          resolve(language);
          return;
        }
        const end = () => {
          worker.terminate();
          resolve(language);
        };
        worker.addEventListener('message', (event) => {
          const answer = event.data.words;
          if (answer) {
            names.forEach((name, k) => translated.set(name, answer.texts[k]));
            language = answer.language;
          }
          end();
        });
        worker.addEventListener('error', (event) => {
          event.preventDefault();
          end();
        });
        worker.postMessage({
          words: names.map((name) => [kWords[name].context, kWords[name].source]),
        });
      });
  return loading;
}
